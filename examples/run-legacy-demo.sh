#!/usr/bin/env bash
# Runs the demo game through the older asset-check updater: the first scene is
# the asset-check scene (examples/legacy/scenes/AssetCheck.json), whose panel
# reaches the updater; the updater reads the resource-URL document, the local,
# packaged and remote version lists, downloads the looked-after bundles
# (examples/legacy/bundles) and the panel then switches to the game scene
# "GameEntry", whose start-up object walks the package road of the demo game
# (examples/run-demo.sh) and runs its scripts until they quit.
#
#   examples/run-legacy-demo.sh BUILD_DIR [WORK_DIR]
#
# With WORK_DIR the run's files are kept there, and a second run over the same
# folder is a second start: the bundles are current, nothing is downloaded.
# The exit code is the host's.
set -euo pipefail
BUILD="$(cd "${1:?usage: run-legacy-demo.sh BUILD_DIR [WORK_DIR]}" && pwd)"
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
    echo >&2 "[run-legacy-demo] content server stopped"
  fi
  [ "$KEEP" = 1 ] || rm -rf "$WORK"
}
trap cleanup EXIT

PACKAGE=DefaultPackage
SERVED="$WORK/server/StreamingAssets/brava/$PACKAGE"
mkdir -p "$SERVED" "$WORK/StreamingAssets" "$WORK/PersistentData" "$WORK/scenes"

echo >&2 "[run-legacy-demo] packing examples/demo"
"$BUILD/tools/pack/tavrin-pack" --recipe "$HERE/demo/recipe.json" --assets "$HERE/demo/assets" --out "$SERVED" \
  > "$WORK/pack.txt"
tail -n 1 "$WORK/pack.txt" >&2

rm -f "$WORK/port"
"$BUILD/tools/content-server/tavrin-content-server" --root "$WORK/server" --host 127.0.0.1 --port 0 \
  --port-file "$WORK/port" --legacy-bundles "$HERE/legacy/bundles" --quiet > "$WORK/server.txt" 2>&1 &
SERVER_PID=$!
for _ in $(seq 1 100); do
  [ -s "$WORK/port" ] && break
  kill -0 "$SERVER_PID" 2>/dev/null || { cat "$WORK/server.txt" >&2; echo >&2 "[run-legacy-demo] the content server did not start"; exit 1; }
  sleep 0.05
done
[ -s "$WORK/port" ] || { echo >&2 "[run-legacy-demo] no port from the content server"; exit 1; }
PORT="$(tr -d '[:space:]' < "$WORK/port")"
echo >&2 "[run-legacy-demo] content server on http://127.0.0.1:$PORT (resurl.html, legacy/5.3.4/)"

cat > "$WORK/StreamingAssets/config.versioncfg" <<CFG
{"HostServer":"http://127.0.0.1:$PORT","DefaultPackageName":"$PACKAGE","Version":"1.0.0"}
CFG
# The packaged version list: this build's version, no bundles in the package.
cat > "$WORK/StreamingAssets/abversion.txt" <<LIST
{"AppVersion":"5.3.4","SupportAppVersions":["5.3.4"],"AssetBundleMD5Infoes":[]}
LIST
sed "s|@RESURL@|http://127.0.0.1:$PORT/resurl.html|" "$HERE/legacy/scenes/AssetCheck.json" > "$WORK/scenes/AssetCheck.json"
cp "$HERE/legacy/scenes/GameEntry.json" "$WORK/scenes/GameEntry.json"

echo >&2 "[run-legacy-demo] tavrin-host, first scene examples/legacy/scenes/AssetCheck.json"
set +e
"$BUILD/app/tavrin-host" \
  --scene "$WORK/scenes/AssetCheck.json" \
  --streaming "$WORK/StreamingAssets" \
  --persistent "$WORK/PersistentData" \
  --builtin "$HERE/demo/Builtin" \
  --sdk-answers "$HERE/demo/sdk-answers.json" \
  --module-kind extension \
  --confirm-download \
  --debugger-port -1 \
  --seconds 30 2>&1 | tee "$WORK/host.txt"
STATUS=${PIPESTATUS[0]}
set -e
echo >&2 "[run-legacy-demo] host exited with $STATUS"
exit "$STATUS"
