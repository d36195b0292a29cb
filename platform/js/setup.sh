#!/usr/bin/env bash
# Makes V8 (Debian's libnode, Node 18) available to the build without touching
# the machine's own Node. When libnode-dev is installed system-wide nothing is
# done; otherwise Debian's libnode108 and libnode-dev are fetched with
# `apt-get download` and unpacked under <repo-root>/build-deps/libnode/root,
# because installing them would remove a nodejs package from another source.
# Idempotent: a finished unpack is recognised by its stamp file.
#   usage: bash platform/js/setup.sh <repo-root>
set -euo pipefail

ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
DEST="$ROOT/build-deps/libnode"
DEBS="$DEST/debs"
UNPACKED="$DEST/root"
STAMP="$DEST/.unpacked"
PACKAGES=(libnode108 libnode-dev)
# Runtime libraries libnode108 links against, libuv's headers for the event
# loop calls, and the JavaScript parts libnode reads from /usr/share/nodejs
# when an environment starts (it aborts without them). None of these replaces
# or removes another Node.
LIB_DEPS=(libuv1 libuv1-dev libbrotli1 libc-ares2 libicu72 libnghttp2-14 libssl3 zlib1g
          node-acorn node-cjs-module-lexer node-undici)

log() { echo "[js-setup] $*"; }

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

if installed libnode-dev; then
  exit 0
fi

missing_libs() {
  local p
  for p in "${LIB_DEPS[@]}"; do installed "$p" || echo "$p"; done
}

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    log "run as root to install: $*" >&2
    exit 1
  fi
}

updated=0
apt_update_once() {
  if [ "$updated" -eq 0 ]; then
    apt-get update -qq
    updated=1
  fi
}

libs=$(missing_libs | tr '\n' ' ')
if [ -n "${libs// }" ]; then
  need_root "apt-get install -y $libs"
  log "installing $libs"
  apt_update_once
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $libs >/dev/null
fi

if [ -f "$STAMP" ] && [ -e "$UNPACKED/usr/include/node/node.h" ] \
   && [ -e "$UNPACKED/usr/lib/x86_64-linux-gnu/libnode.so" ]; then
  exit 0
fi

need_root "apt-get download ${PACKAGES[*]}"
mkdir -p "$DEBS"
rm -rf "$UNPACKED"
mkdir -p "$UNPACKED"
for p in "${PACKAGES[@]}"; do
  if ! ls "$DEBS/${p}_"*.deb >/dev/null 2>&1; then
    log "downloading $p"
    # apt-get download writes into the current folder; it may need fresh lists.
    if ! (cd "$DEBS" && apt-get download -qq "$p" 2>/dev/null); then
      apt_update_once
      (cd "$DEBS" && apt-get download -qq "$p")
    fi
    # apt's sandbox user may leave a partial file owned by root: keep it readable.
    chmod a+r "$DEBS"/*.deb
  fi
done
for deb in "$DEBS"/*.deb; do
  dpkg-deb -x "$deb" "$UNPACKED"
done

lib="$UNPACKED/usr/lib/x86_64-linux-gnu"
if [ ! -e "$lib/libnode.so" ]; then
  # libnode-dev normally carries this link; make it if the unpack lacks it.
  so=$(cd "$lib" && ls libnode.so.* | head -n1)
  ln -sf "$so" "$lib/libnode.so"
fi
[ -e "$UNPACKED/usr/include/node/node.h" ] || { log "node.h missing after unpack" >&2; exit 1; }
touch "$STAMP"
log "libnode unpacked into $UNPACKED"
