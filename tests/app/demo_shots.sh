#!/usr/bin/env bash
# The demo game headless, as examples/run-demo.sh runs it, and the screenshots
# its scripts save: the loading panel, the menu, the stage and the walk yard
# setting out and arrived, checked at a few
# pixels, so a painter that paints wrong fails here.
set -euo pipefail
BUILD="$1"; DEMO="$2"; HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WORK="$(mktemp -d)"; trap 'rm -rf "$WORK"' EXIT

DEMO_SHOTS="$WORK/shots" bash "$DEMO" "$BUILD" "$WORK/run" > "$WORK/run.txt" 2>&1 ||
  { cat "$WORK/run.txt"; echo "the demo failed"; exit 1; }
for line in '[demo] screen "loading panel" captured and saved in the gallery' \
            '[demo] screen "menu" captured and saved in the gallery' \
            '[demo] the stage shows its sprites: sun, ground, crate' \
            '[demo] screen "stage" captured and saved in the gallery' \
            '[demo] screen "yard" captured and saved in the gallery' \
            '[demo] screen "yard, arrived" captured and saved in the gallery' \
            "[run-demo] screenshot $WORK/shots/TavrinShot_"; do
  grep -qF -- "$line" "$WORK/run.txt" || { cat "$WORK/run.txt"; echo "missing: $line"; exit 1; }
done
[ "$(ls "$WORK/shots"/*.png | wc -l)" = 5 ] || { ls -l "$WORK/shots"; echo "not five screenshots"; exit 1; }
python3 "$HERE/check_demo_shots.py" "$WORK/shots"
