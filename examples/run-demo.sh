#!/usr/bin/env bash
# Runs the demo: the host starts from the first scene and walks its start-up
# road (configuration read and applied, framework root created, events
# registered, the package start reached) headless, then quits.
set -euo pipefail
BUILD="${1:?usage: run-demo.sh BUILD_DIR}"
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

mkdir -p "$WORK/StreamingAssets" "$WORK/PersistentData"
cat > "$WORK/StreamingAssets/config.versioncfg" <<CFG
{"HostServer":"http://127.0.0.1:8080","DefaultPackageName":"DefaultPackage","Version":"1.0.0"}
CFG

echo >&2 "[demo] tavrin-host, first scene examples/demo/scenes/boot.scene.json"
"$BUILD/app/tavrin-host" \
  --scene "$HERE/demo/scenes/boot.scene.json" \
  --streaming "$WORK/StreamingAssets" \
  --persistent "$WORK/PersistentData" \
  --builtin "$HERE/demo/Builtin" \
  --debugger-port -1 \
  --seconds 3
echo >&2 "[demo] done"
