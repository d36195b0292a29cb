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
  rm -rf "$WORK"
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

# A package whose script bundle throws at top level, served on a free port.
mkdir -p "$WORK/pkg/assets" "$WORK/server/StreamingAssets/brava/DefaultPackage"
echo 'throw new Error("thrown at top level");' > "$WORK/pkg/assets/main.js"
cat > "$WORK/pkg/recipe.json" <<'JSON'
{"package": "DefaultPackage", "version": "1.0.0",
 "bundles": [{"name": "scripts.bundle", "assets": [{"address": "main", "file": "main.js", "type": "text"}]}]}
JSON
"$BUILD/tools/pack/tavrin-pack" --recipe "$WORK/pkg/recipe.json" --assets "$WORK/pkg/assets" \
  --out "$WORK/server/StreamingAssets/brava/DefaultPackage" > /dev/null
"$BUILD/tools/content-server/tavrin-content-server" --root "$WORK/server" --port-file "$WORK/port" --quiet \
  > "$WORK/server.txt" 2>&1 &
SERVER_PID=$!
for _ in $(seq 1 200); do [ -s "$WORK/port" ] && break; sleep 0.05; done
[ -s "$WORK/port" ] || fail "the content server did not start"
PORT="$(tr -d '[:space:]' < "$WORK/port")"
start_dirs throws "{\"HostServer\":\"http://127.0.0.1:$PORT\",\"DefaultPackageName\":\"DefaultPackage\",\"Version\":\"1.0.0\"}"
run script-throws 0 "thrown at top level" \
  --scene "$SCENE" --streaming "$WORK/throws/sa" --persistent "$WORK/throws/pd" --confirm-download \
  --debugger-port -1 --seconds 20 --frames 400
echo "failing starts ok"
