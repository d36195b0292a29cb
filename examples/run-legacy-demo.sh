#!/usr/bin/env bash
# Runs the demo game through the older asset-check updater: the first scene is
# the asset-check scene (examples/legacy/scenes/AssetCheck.json), whose panel
# reaches the updater; the updater reads the resource-URL document, the local,
# packaged and remote version lists, downloads the looked-after bundles
# (examples/legacy/bundles) and the panel then switches to the game scene
# "GameEntry" (the demo game's first scene, examples/demo/scenes/boot.scene.json),
# whose start-up object walks the package road of the demo game
# (examples/run-demo.sh) and runs its scripts until they quit. When the game
# scene comes up is not known in advance, so the input file presses the
# loading panel's confirm button every half second; once the dialog is gone
# the presses meet nothing.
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
cp "$HERE/demo/scenes/boot.scene.json" "$WORK/scenes/GameEntry.json"
{
  echo '{"events": ['
  for tenth in $(seq 10 5 295); do
    at="$((tenth / 10)).$((tenth % 10))"
    echo "  {\"seconds\": $at, \"pointer\": -1, \"action\": \"down\", \"position\": [1110, 330]},"
    echo "  {\"seconds\": $at""5, \"pointer\": -1, \"action\": \"up\", \"position\": [1110, 330]},"
  done | sed '$ s/,$//'
  echo ']}'
} > "$WORK/confirm-presses.json"

echo >&2 "[run-legacy-demo] tavrin-host, first scene examples/legacy/scenes/AssetCheck.json"
demo_run_host --scene "$WORK/scenes/AssetCheck.json" --input "$WORK/confirm-presses.json"
