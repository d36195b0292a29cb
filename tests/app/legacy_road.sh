#!/usr/bin/env bash
# The demo game through the older asset-check updater, headless, as
# examples/run-legacy-demo.sh walks it: a first start that downloads the
# looked-after bundles and switches to the game scene, whose start-up road
# runs the scripts until they quit; then a second start that downloads nothing.
set -euo pipefail
BUILD="$1"; DEMO="$2"
WORK="$(mktemp -d)"; trap 'rm -rf "$WORK"' EXIT

expect_lines() {  # file, then the lines that must appear in it
  local file="$1"; shift
  for line in "$@"; do
    grep -qF -- "$line" "$file" || { echo "missing: $line"; exit 1; }
  done
}
expect_order() {
  local file="$1" a b
  a=$(grep -nF -- "$2" "$file" | head -n1 | cut -d: -f1)
  b=$(grep -nF -- "$3" "$file" | head -n1 | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ] || { echo "out of order: '$2' before '$3'"; exit 1; }
}

export DEMO_SHOTS="$WORK/shots"  # the screenshots stay out of the source tree
bash "$DEMO" "$BUILD" "$WORK/run" > "$WORK/first.txt" 2>&1 || { cat "$WORK/first.txt"; echo "first run failed"; exit 1; }
cat "$WORK/first.txt"
expect_lines "$WORK/first.txt" \
  "appversion:5.3.4" \
  "当前随包资源版本：5.3.4  需要随包资源版本：5.3.4" \
  "服务器资源-需要更新的资源个数为：2" \
  "替换资源:$WORK/run/PersistentData/js.bundle" \
  "下载资源完毕。。。" \
  "[demo] loading panel: the player confirmed \"发现新资源" \
  "[demo] main starts as an ES module" \
  "[demo] the game is over: quitting through the scripts" \
  "[run-legacy-demo] host exited with 0"
expect_order "$WORK/first.txt" "下载资源完毕。。。" "Boot.LoadLocalConfigs"
# (On a first start the language's text table and font are asked for before the package is downloaded.)
if grep -E "^\[(error|exception)\]" "$WORK/first.txt" |
    grep -vqE "开始执行更新远端资源版本|LoadImage: not a PNG image|loading 'lang/zh_CN' failed|the text table \"lang/zh_CN\"|loading 'fonts/cjk' failed"; then
  echo "unexpected errors:"; grep -E "^\[(error|exception)\]" "$WORK/first.txt"; exit 1
fi
cmp -s "$WORK/run/PersistentData/js.bundle" "$(dirname "$DEMO")/legacy/bundles/js.bundle" || { echo "js.bundle differs"; exit 1; }

bash "$DEMO" "$BUILD" "$WORK/run" > "$WORK/second.txt" 2>&1 || { cat "$WORK/second.txt"; echo "second run failed"; exit 1; }
expect_lines "$WORK/second.txt" "服务器下载资源列表文件完成" "[demo] the game is over: quitting through the scripts"
if grep -qF "下载资源:" "$WORK/second.txt"; then echo "current bundles were downloaded again"; exit 1; fi
echo "legacy road ok"
