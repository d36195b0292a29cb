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
TAG=run-demo
source "$(dirname "${BASH_SOURCE[0]}")/demo-server.sh"
demo_begin "$@"
demo_serve

echo >&2 "[run-demo] tavrin-host, first scene examples/demo/scenes/boot.scene.json"
# --input stands in for the touch screen (demo/input.json taps the screen's
# centre, where the stage's crate lies, and presses the menu screen's widgets
# as a player would).
demo_run_host --scene "$HERE/demo/scenes/boot.scene.json" --input "$HERE/demo/input.json"
