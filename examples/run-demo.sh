#!/usr/bin/env bash
# Runs the demo game end to end: packs examples/demo into a package, serves it
# from a content server on 127.0.0.1 (a free port), points the start-up
# configuration at it, and runs the host from the first scene: configuration,
# package download, GameStart, the script bundle "main", a few seconds of game,
# and a quit through the scripts. The server is stopped on the way out and the
# host's log tells the story.
#
#   examples/run-demo.sh BUILD_DIR [WORK_DIR]
#
# With WORK_DIR the run's files (package, server and host logs, persistent
# data) are kept there, and a second run over the same folder is a second
# start: the package is current, nothing is downloaded. Without it they go to
# a temporary folder removed at the end.
# The exit code is the host's.
set -euo pipefail
BUILD="$(cd "${1:?usage: run-demo.sh BUILD_DIR [WORK_DIR]}" && pwd)"
HERE="$(cd "$(dirname "$0")" && pwd)"
if [ -n "${2:-}" ]; then
  mkdir -p "$2"; WORK="$(cd "$2" && pwd)"; KEEP=1
else
  WORK="$(mktemp -d)"; KEEP=0
fi
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
    echo >&2 "[run-demo] content server stopped"
  fi
  [ "$KEEP" = 1 ] || rm -rf "$WORK"
}
trap cleanup EXIT

PACKAGE=DefaultPackage
SERVED="$WORK/server/StreamingAssets/brava/$PACKAGE"
mkdir -p "$SERVED" "$WORK/StreamingAssets" "$WORK/PersistentData"

echo >&2 "[run-demo] packing examples/demo"
"$BUILD/tools/pack/tavrin-pack" --recipe "$HERE/demo/recipe.json" --assets "$HERE/demo/assets" --out "$SERVED" \
  > "$WORK/pack.txt"
tail -n 1 "$WORK/pack.txt" >&2

rm -f "$WORK/port"
"$BUILD/tools/content-server/tavrin-content-server" --root "$WORK/server" --host 127.0.0.1 --port 0 \
  --port-file "$WORK/port" --quiet > "$WORK/server.txt" 2>&1 &
SERVER_PID=$!
for _ in $(seq 1 100); do
  [ -s "$WORK/port" ] && break
  kill -0 "$SERVER_PID" 2>/dev/null || { cat "$WORK/server.txt" >&2; echo >&2 "[run-demo] the content server did not start"; exit 1; }
  sleep 0.05
done
[ -s "$WORK/port" ] || { echo >&2 "[run-demo] no port from the content server"; exit 1; }
PORT="$(tr -d '[:space:]' < "$WORK/port")"
echo >&2 "[run-demo] content server on http://127.0.0.1:$PORT"

cat > "$WORK/StreamingAssets/config.versioncfg" <<CFG
{"HostServer":"http://127.0.0.1:$PORT","DefaultPackageName":"$PACKAGE","Version":"1.0.0"}
CFG

echo >&2 "[run-demo] tavrin-host, first scene examples/demo/scenes/boot.scene.json"
# --confirm-download stands in for the loading panel's confirm button (not
# built yet); --input stands in for the touch screen (demo/input.json taps the
# screen's centre, where the stage's crate lies, and presses the menu screen's
# widgets as a player would);
# --seconds only bounds a run that would not end by itself.
set +e
"$BUILD/app/tavrin-host" \
  --scene "$HERE/demo/scenes/boot.scene.json" \
  --streaming "$WORK/StreamingAssets" \
  --persistent "$WORK/PersistentData" \
  --builtin "$HERE/demo/Builtin" \
  --sdk-answers "$HERE/demo/sdk-answers.json" \
  --module-kind extension \
  --confirm-download \
  --input "$HERE/demo/input.json" \
  --debugger-port -1 \
  --seconds 30 2>&1 | tee "$WORK/host.txt"
STATUS=${PIPESTATUS[0]}
set -e
echo >&2 "[run-demo] host exited with $STATUS"
exit "$STATUS"
