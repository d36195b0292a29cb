# Sourced by run-demo.sh and run-legacy-demo.sh: the run's work folder, the
# demo package packed and served from a content server on 127.0.0.1 (a free
# port), the start-up configuration pointing at it, the host run over that
# folder, and the server stopped on the way out. Set TAG (the log prefix)
# before sourcing.

# demo_begin BUILD_DIR [WORK_DIR]: sets BUILD, HERE, WORK and the folders.
demo_begin() {
  BUILD="$(cd "${1:?usage: $TAG.sh BUILD_DIR [WORK_DIR]}" && pwd)"
  HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  if [ -n "${2:-}" ]; then
    mkdir -p "$2"; WORK="$(cd "$2" && pwd)"; KEEP=1
  else
    WORK="$(mktemp -d)"; KEEP=0
  fi
  SERVER_PID=""
  trap demo_cleanup EXIT
  # The screenshots the scripts save (the device's photo gallery).
  SHOTS="${DEMO_SHOTS:-$HERE/out/shots}"
  mkdir -p "$SHOTS"; SHOTS="$(cd "$SHOTS" && pwd)"
  rm -f "$SHOTS"/*.png
  PACKAGE=DefaultPackage
  SERVED="$WORK/server/StreamingAssets/brava/$PACKAGE"
  mkdir -p "$SERVED" "$WORK/StreamingAssets" "$WORK/PersistentData"
}

demo_cleanup() {
  if [ -n "$SERVER_PID" ]; then
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
    echo >&2 "[$TAG] content server stopped"
  fi
  [ "$KEEP" = 1 ] || rm -rf "$WORK"
}

# demo_serve [SERVER_ARGS...]: packs examples/demo, starts the server with the
# extra arguments, sets PORT and writes config.versioncfg.
demo_serve() {
  echo >&2 "[$TAG] packing examples/demo"
  "$BUILD/tools/pack/tavrin-pack" --recipe "$HERE/demo/recipe.json" --assets "$HERE/demo/assets" --out "$SERVED" \
    > "$WORK/pack.txt"
  tail -n 1 "$WORK/pack.txt" >&2

  rm -f "$WORK/port"
  "$BUILD/tools/content-server/tavrin-content-server" --root "$WORK/server" --host 127.0.0.1 --port 0 \
    --port-file "$WORK/port" "$@" --quiet > "$WORK/server.txt" 2>&1 &
  SERVER_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$WORK/port" ] && break
    kill -0 "$SERVER_PID" 2>/dev/null || { cat "$WORK/server.txt" >&2; echo >&2 "[$TAG] the content server did not start"; exit 1; }
    sleep 0.05
  done
  [ -s "$WORK/port" ] || { echo >&2 "[$TAG] no port from the content server"; exit 1; }
  PORT="$(tr -d '[:space:]' < "$WORK/port")"
  echo >&2 "[$TAG] content server on http://127.0.0.1:$PORT"

  cat > "$WORK/StreamingAssets/config.versioncfg" <<CFG
{"HostServer":"http://127.0.0.1:$PORT","DefaultPackageName":"$PACKAGE","Version":"1.0.0"}
CFG
}

# demo_run_host [HOST_ARGS...]: runs tavrin-host over the work folder with the
# demo's device files and the extra arguments, and exits with its status.
# --seconds only bounds a run that would not end by itself.
demo_run_host() {
  set +e
  "$BUILD/app/tavrin-host" \
    --streaming "$WORK/StreamingAssets" \
    --persistent "$WORK/PersistentData" \
    --builtin "$HERE/demo/Builtin" \
    --sdk-answers "$HERE/demo/sdk-answers.json" \
    --module-kind extension \
    --debugger-port -1 \
    --gallery "$SHOTS/" \
    --seconds 30 \
    "$@" 2>&1 | tee "$WORK/host.txt"
  local status=${PIPESTATUS[0]}
  set -e
  echo >&2 "[$TAG] host exited with $status"
  local shot
  for shot in "$SHOTS"/*.png; do
    [ -e "$shot" ] && echo >&2 "[$TAG] screenshot $shot"
  done
  exit "$status"
}
