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
TAG=run-legacy-demo
source "$(dirname "${BASH_SOURCE[0]}")/demo-server.sh"
demo_begin "$@"
mkdir -p "$WORK/scenes"
demo_serve --legacy-bundles "$HERE/legacy/bundles"
echo >&2 "[run-legacy-demo] it publishes resurl.html and legacy/5.3.4/"
# The packaged version list: this build's version, no bundles in the package.
cat > "$WORK/StreamingAssets/abversion.txt" <<LIST
{"AppVersion":"5.3.4","SupportAppVersions":["5.3.4"],"AssetBundleMD5Infoes":[]}
LIST
sed "s|@RESURL@|http://127.0.0.1:$PORT/resurl.html|" "$HERE/legacy/scenes/AssetCheck.json" > "$WORK/scenes/AssetCheck.json"
cp "$HERE/legacy/scenes/GameEntry.json" "$WORK/scenes/GameEntry.json"

echo >&2 "[run-legacy-demo] tavrin-host, first scene examples/legacy/scenes/AssetCheck.json"
demo_run_host --scene "$WORK/scenes/AssetCheck.json"
