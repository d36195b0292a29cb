#!/usr/bin/env bash
# Runs the host executable on the demo's first scene with a local
# configuration, and checks that the start-up road is walked and that the
# preferences are saved on the way out.
set -euo pipefail
HOST="$1"; SCENE="$2"
WORK="$(mktemp -d)"; trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/sa"
printf '\xEF\xBB\xBF{"HostServer":"http://127.0.0.1:9","DefaultPackageName":"Demo","Version":"7.1"}' > "$WORK/sa/config.versioncfg"
"$HOST" --scene "$SCENE" --streaming "$WORK/sa" --persistent "$WORK/pd" --frames 30 > "$WORK/out.txt" 2>&1
cat "$WORK/out.txt"
for line in "resource system" "After trim, length: 79" \
    "[Debug.Info] ------------------------------(Url: http://127.0.0.1:9)" \
    "PlayMode: HostPlayMode | IsDebug: False | IsJeskDebug: False | Config.Version7.1" \
    "host stopped after 30 frames"; do
  grep -qF -- "$line" "$WORK/out.txt" || { echo "missing: $line"; exit 1; }
done
[ -f "$WORK/pd/prefs.json" ] || { echo "preferences were not saved at quit"; exit 1; }
# A broken first scene is refused with a clear error and a failing exit code.
echo '{"objects": [' > "$WORK/bad.json"
if "$HOST" --scene "$WORK/bad.json" --frames 1 > "$WORK/bad.txt" 2>&1; then echo "bad scene accepted"; exit 1; fi
grep -q "error" "$WORK/bad.txt" || { echo "no error for the bad scene"; exit 1; }
# A faulty input file is refused before anything runs, naming the place.
echo '{"events": [{"frame": 1, "action": "tap", "position": [1, 2]}]}' > "$WORK/input.json"
if "$HOST" --scene "$SCENE" --input "$WORK/input.json" --frames 1 > "$WORK/input.txt" 2>&1; then
  echo "bad input file accepted"; exit 1
fi
grep -qF "events[0].action" "$WORK/input.txt" || { echo "no place named for the bad input file"; cat "$WORK/input.txt"; exit 1; }
echo "host road ok"
