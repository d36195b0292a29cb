#!/usr/bin/env bash
# The host executable on start-ups that end early or go wrong: no
# configuration, an empty one, one that is not JSON, a refused first scene,
# and a script bundle whose "main" throws at top level. Each must end the way
# it should with a clear line in the log, and never with a memory or
# undefined-behaviour report: run from the sanitizer build, this is where
# faults of the shutdown order show.
set -euo pipefail
BUILD="$1"; SCENE="$2"
HOST="$BUILD/app/tavrin-host"
WORK="$(mktemp -d)"
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAILED: $*"; exit 1; }

# run NAME EXPECTED_STATUS LINE [HOST ARGS...]: the host's output must hold LINE
# and no sanitizer report, and the host must exit with EXPECTED_STATUS.
run() {
  local name="$1" expected="$2" line="$3"; shift 3
  local out="$WORK/$name.txt" status=0
  "$HOST" "$@" > "$out" 2>&1 || status=$?
  echo "--- $name: exit $status"
  if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$out"; then cat "$out"; fail "$name: sanitizer report"; fi
  [ "$status" = "$expected" ] || { cat "$out"; fail "$name: exit status $status, expected $expected"; }
  grep -qF -- "$line" "$out" || { cat "$out"; fail "$name: missing line: $line"; }
}

# start NAME CONFIG_TEXT: streaming and persistent folders with that configuration.
start_dirs() {
  mkdir -p "$WORK/$1/sa" "$WORK/$1/pd"
  if [ -n "${2-}" ] || [ "${3-}" = empty ]; then printf '%s' "$2" > "$WORK/$1/sa/config.versioncfg"; fi
}

start_dirs none
run no-config 0 "miss local stream asset config file => config.versioncfg" \
  --scene "$SCENE" --streaming "$WORK/none/sa" --persistent "$WORK/none/pd" --frames 20

start_dirs empty "" empty
run empty-config 0 "Failed to parse JSON" \
  --scene "$SCENE" --streaming "$WORK/empty/sa" --persistent "$WORK/empty/pd" --frames 20

start_dirs damaged '{"HostServer": "http://127.0.0.1:9", "Default'
run damaged-config 0 "JSON parse error" \
  --scene "$SCENE" --streaming "$WORK/damaged/sa" --persistent "$WORK/damaged/pd" --frames 20

echo '{"objects": [' > "$WORK/refused.scene.json"
run refused-scene 1 "[error]" --scene "$WORK/refused.scene.json" --frames 5
echo '{"objects": [{"name": "Boot", "components": [{"type": "NoSuchComponent"}]}]}' > "$WORK/unknown.scene.json"
run unknown-component 0 'unknown component type "NoSuchComponent"' --scene "$WORK/unknown.scene.json" --frames 5

# Packages of one script bundle each, served together on a free port.
SERVED="$WORK/server/StreamingAssets/brava"
make_package() {  # NAME, then the text of its "main"
  mkdir -p "$WORK/pkg-$1/assets" "$SERVED/$1"
  printf '%s\n' "$2" > "$WORK/pkg-$1/assets/main.js"
  printf '{"package": "%s", "version": "1.0.0", "bundles": [{"name": "scripts.bundle", "assets": [{"address": "main", "file": "main.js", "type": "text"}]}]}' \
    "$1" > "$WORK/pkg-$1/recipe.json"
  "$BUILD/tools/pack/tavrin-pack" --recipe "$WORK/pkg-$1/recipe.json" --assets "$WORK/pkg-$1/assets" \
    --out "$SERVED/$1" > /dev/null
}
QUIT_HOOK='CS.AppController.Singleton.jsOnApplicationQuit = () => console.log("quit hook ran");'
make_package Throws 'throw new Error("thrown at top level");'
make_package Heap "$QUIT_HOOK"' const kept = []; for (;;) kept.push(new Array(100000).fill(1.5));'
make_package Endless "$QUIT_HOOK"' console.log("looping for ever"); for (;;) {}'
"$BUILD/tools/content-server/tavrin-content-server" --root "$WORK/server" --port-file "$WORK/port" --quiet \
  > "$WORK/server.txt" 2>&1 &
SERVER_PID=$!
for _ in $(seq 1 200); do [ -s "$WORK/port" ] && break; sleep 0.05; done
[ -s "$WORK/port" ] || fail "the content server did not start"
PORT="$(tr -d '[:space:]' < "$WORK/port")"
config() { echo "{\"HostServer\":\"http://127.0.0.1:$PORT\",\"DefaultPackageName\":\"$1\",\"Version\":\"1.0.0\"}"; }
# The loading panel's confirm button, pressed every half second: its dialog
# comes up once the package's downloader is prepared.
{
  echo '{"events": ['
  for tenth in $(seq 10 5 195); do
    at="$((tenth / 10)).$((tenth % 10))"
    echo "  {\"seconds\": $at, \"pointer\": -1, \"action\": \"down\", \"position\": [1110, 330]},"
    echo "  {\"seconds\": $at""5, \"pointer\": -1, \"action\": \"up\", \"position\": [1110, 330]},"
  done | sed '$ s/,$//'
  echo ']}'
} > "$WORK/confirm-presses.json"
game_args() {  # NAME: the host's arguments for a game run of that package
  echo --scene "$SCENE" --streaming "$WORK/$1/sa" --persistent "$WORK/$1/pd" --input "$WORK/confirm-presses.json" \
    --debugger-port -1
}

start_dirs throws "$(config Throws)"
run script-throws 0 "thrown at top level" $(game_args throws) --seconds 20 --frames 400

# A script that exhausts its heap: stopped, reported with the heap figures,
# quit hooks run, preferences saved, and a failing exit status.
start_dirs heap "$(config Heap)"
run script-heap 3 "script heap near its limit:" $(game_args heap) --script-heap-mb 48 --seconds 60
grep -qF "quit hook ran" "$WORK/script-heap.txt" || fail "script-heap: the quit hooks did not run"
[ -f "$WORK/heap/pd/prefs.json" ] || fail "script-heap: the preferences were not saved"

# A script that never returns, and SIGTERM: the host ends cleanly, without
# the stuck engine's quit hooks, with the preferences saved.
start_dirs endless "$(config Endless)"
"$HOST" $(game_args endless) --seconds 60 > "$WORK/endless.txt" 2>&1 &
HOST_PID=$!
for _ in $(seq 1 600); do grep -qF "looping for ever" "$WORK/endless.txt" && break; sleep 0.05; done
grep -qF "looping for ever" "$WORK/endless.txt" || { cat "$WORK/endless.txt"; fail "endless: the script did not start"; }
kill -TERM "$HOST_PID"
status=0; wait "$HOST_PID" || status=$?
echo "--- endless-sigterm: exit $status"
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$WORK/endless.txt"; then cat "$WORK/endless.txt"; fail "endless: sanitizer report"; fi
[ "$status" = 0 ] || { cat "$WORK/endless.txt"; fail "endless: exit status $status"; }
grep -qF "did not return after the signal and was stopped" "$WORK/endless.txt" || { cat "$WORK/endless.txt"; fail "endless: no stop line"; }
! grep -qF "quit hook ran" "$WORK/endless.txt" || fail "endless: the stuck engine's quit hook ran"
[ -f "$WORK/endless/pd/prefs.json" ] || fail "endless: the preferences were not saved"
echo "failing starts ok"
