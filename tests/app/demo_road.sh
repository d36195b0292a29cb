#!/usr/bin/env bash
# The demo game's road, headless, as examples/run-demo.sh walks it: a first
# start that downloads the package and plays until the scripts quit, then a
# second start over the same folders that finds the package current.
set -euo pipefail
BUILD="$1"; DEMO="$2"
WORK="$(mktemp -d)"; trap 'rm -rf "$WORK"' EXIT

# In the sanitizer build (DEMO_TIMED_CHECKS=off) the game runs several times
# slower, so where the timed presses of the --input file land differs from run
# to run: only the lines outside the game's own ("[demo] ...") are checked,
# their order is not, and any sanitizer report fails the run.
TIMED="${DEMO_TIMED_CHECKS:-on}"
expect_lines() {  # file, then the lines that must appear in it
  local file="$1"; shift
  for line in "$@"; do
    [ "$TIMED" = off ] && [[ "$line" == "[demo]"* ]] && continue
    grep -qF -- "$line" "$file" || { echo "missing: $line"; exit 1; }
  done
  if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$file"; then
    echo "a sanitizer report:"; grep -E -A20 "ERROR: (Address|Leak)Sanitizer|runtime error:" "$file"; exit 1
  fi
}
# The first line must come before the second.
expect_order() {
  [ "$TIMED" = off ] && return 0
  local file="$1" a b
  a=$(grep -nF -- "$2" "$file" | head -n1 | cut -d: -f1)
  b=$(grep -nF -- "$3" "$file" | head -n1 | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ] || { echo "out of order: '$2' before '$3'"; exit 1; }
}

export DEMO_SHOTS="$WORK/shots"
bash "$DEMO" "$BUILD" "$WORK/run" > "$WORK/first.txt" 2>&1 || { cat "$WORK/first.txt"; echo "first run failed"; exit 1; }
cat "$WORK/first.txt"
expect_lines "$WORK/first.txt" \
  "packed DefaultPackage 1.0.0: 4 bundles, 20 assets" \
  "PlayMode: HostPlayMode | IsDebug: False | IsJeskDebug: False | Config.Version1.0.0" \
  "[demo] loading panel: the player confirmed \"发现新资源" \
  "[demo] loading panel: the closing bar is full (1) at \"正在加载场景…\"; the panel hides" \
  "开始初始化ts代码集" \
  "开始执行MainTs" \
  "[demo] main starts as an ES module" \
  "[demo] main imported hero.cjs: motto \"one step at a time\"" \
  "[demo] preferences written and read back: runs 1, player Ada" \
  "[demo] caught: invalid arguments to SetInt" \
  "[demo] SDK Msg_SDK_GetPlatform answered 0: no event handler be registered" \
  "[demo] login answered 100: uid u-demo-7" \
  "[demo] levels from an awaited load: meadow (3 coins), cave (5 coins)" \
  "[demo] hero.cjs binds the JsBehaviour of hero" \
  "[demo] template prefabs/hero instantiated as hero, parked at x 99999" \
  "[demo] the hero answers: hero heard hello" \
  "[demo] out parameters: the hero stands at 0,0,0" \
  "CSCodeTag:[demo] the hero in the log: hero (SceneObject)" \
  "[demo] caught: tween value is not a finite number: nan" \
  "[demo] save bytes of a list: " \
  "[demo] a sidekick instantiated under hero; the template has 2 owners" \
  "[demo] texture media/banner: 8 x 4, bottom-left pixel 255,0,0" \
  "[demo] a texture drawn by the scripts comes back from PNG as 2 x 2 with green 1 at its top-right" \
  "[demo] three bytes that are no PNG load as false; the texture stays 2 x 2" \
  "[demo] atlas media/icons: coin, sky; sky at 4,1,4,3" \
  "[demo] default font DejaVu Sans: \"Tavrin\" is" \
  "[demo] curve media/pop lasts 1 s and ends at 1" \
  "[demo] the hero's skeleton has no state before its data" \
  "[demo] skeleton hero (idle, run, wave) plays run, loop true" \
  "[demo] caught: the skeleton \"hero\" has no clip \"fly\"" \
  "[demo] the skeleton advanced on the frames: true; after ClearState it plays [] in its setup pose: true, visible false" \
  "[demo] hero starts at x 0" \
  "[demo] a half-second timer fired" \
  "[demo] the stage's variables: wooden crate, reward 5, object crate; its JsBehaviour has 2 args: crate and camera" \
  "[demo] the wooden crate was tapped: thud, +5 coins" \
  "[demo] pause" \
  "[demo] the hero resumes the game after 30 paused frames" \
  "[demo] the game is over: quitting through the scripts" \
  "[demo] the coin is at 4, 2, 0, scaled 2, same as the static form: true" \
  "[demo] the label reads \"coins: 20\" in gold; the button has 0 listeners" \
  "[demo] after its destruction the coin is null: true, the panel: false" \
  "[demo] menu: red dot on mail shows 2" \
  "[demo] screen \"loading panel\" captured and saved in the gallery" \
  "[demo] screen \"menu\" captured and saved in the gallery" \
  "[demo] the stage shows its sprites: sun, ground, crate" \
  "[demo] screen \"stage\" captured and saved in the gallery" \
  "[demo] menu: 3 tabs, 3 speeds, 3 sound toggles, 2 levels" \
  "[demo] menu: tab shop chosen (1)" \
  "[demo] menu: speed fast chosen, caption fast" \
  "[demo] menu: sound high on, 1 of 3" \
  "[demo] menu: level cave picked from the pooled list" \
  "[demo] menu: mail opened, red dot hidden by hand (true)" \
  "[demo] menu: long press started (press true)" \
  "[demo] menu: long press ended after several repeats, done mark shown by the authored listener" \
  "[demo] menu: double-click button clicked (selected)" \
  "[demo] menu: double click inside 0.5 s" \
  "start m_EnableImageGray :False" \
  "[demo] menu: the title Tavrin has a 72-vertex gradient mesh, the 5-sided value polygon 45 vertices" \
  "[demo] menu: the story is told: a <color=#FFD040>golden</color> crate waits" \
  "[demo] menu: the link \"rules\" was tapped" \
  "[demo] greeting in language 2: Welcome to the village (font fonts/sans)" \
  "[demo] walk: from (107, 1) to (101, 7) at speed 4" \
  "[demo] walk: in region lane (order 3), drawn at order 300" \
  "[demo] walk: in region hill (order 6), drawn at order 600" \
  "[demo] walk: arrived (0) near (" \
  "[demo] tip: \"+1 step\" shows at y 40" \
  "[demo] tip: floated up to y 100" \
  "[demo] tip: back in the cache after its show time: true" \
  "[demo] the coin counter rolls from 10 to 15" \
  "[demo] the coin counter showed 10 1" \
  ", ending at 15" \
  "[demo] a gem flies to the bag over a pop and a flight" \
  "[demo] the gem reached the bag: true, scaled 0.6" \
  "[demo] the shop button pressed in to " \
  "[demo] the shop button popped back to 1.00" \
  "[demo] widgets: level list of 40 shows cells 0,1,2,3,4 (5 objects)" \
  "[demo] widgets: group 2 closed: 0,0-0,0-1,1" \
  "[demo] widgets: group 2 opened again: 0,0-0,0-1,1,1-0,1-1" \
  "[demo] widgets: the guide's click reached the start button" \
  "[demo] widgets: the coin count rolled to 250" \
  "[demo] widgets: the drag scrolled the list to " \
  "[demo] widgets: the drag erased " \
  "[demo] widgets: the player typed their name \"Ada\" (label \"Ada\")" \
  "[demo] quit hook: " \
  "[run-demo] host exited with 0" \
  "[run-demo] content server stopped"
# The first start waited on the loading panel's confirm button, pressed by the
# --input file: the message names the download's size, and the progress line
# was full by the time the scripts ran.
grep -qE '^\[log\] \[demo\] loading panel: the player confirmed "发现新资源[0-9]+\.[0-9]{2}Mb，是否下载？"; 正在下载 ([0-9]+\.[0-9]Mb/)\1$' \
  "$WORK/first.txt" || { echo "the loading panel's confirmation or progress line is wrong"; exit 1; }
expect_order "$WORK/first.txt" "[demo] loading panel: the player confirmed" "[demo] loading panel: the closing bar is full"
expect_order "$WORK/first.txt" "[demo] pause" "[demo] the hero resumes the game"
expect_order "$WORK/first.txt" "[demo] the hero resumes the game" "[demo] tick 3"
# The game ends once the --input file has pressed every widget of the menu.
expect_order "$WORK/first.txt" "[demo] menu: mail opened" "[demo] the game is over"
expect_order "$WORK/first.txt" "[demo] menu: long press started" "[demo] menu: long press ended"
expect_order "$WORK/first.txt" "[demo] menu: double click inside" "[demo] the game is over"
# The walker's depth order follows the regions it crosses, then the tip floats.
expect_order "$WORK/first.txt" "[demo] walk: in region lane" "[demo] walk: in region hill"
expect_order "$WORK/first.txt" "[demo] walk: arrived (0)" "[demo] tip: floated up"
expect_order "$WORK/first.txt" "[demo] tip: back in the cache" "[demo] the game is over"
expect_order "$WORK/first.txt" "[demo] menu: the link \"rules\" was tapped" "[demo] the game is over"
# Nothing failed on the way (the remote version step logs its start at the
# error level, the scripts' load of three bytes as a PNG is refused on
# purpose, and on a first start the language's text table and font are asked
# for before the package is downloaded).
if grep -E "^\[(error|exception)\]" "$WORK/first.txt" |
    grep -vqF -e "开始执行更新远端资源版本" -e "LoadImage: " -e "loading 'lang/zh_CN' failed" -e "the text table \"lang/zh_CN\"" \
      -e "loading 'fonts/cjk' failed"; then
  echo "unexpected errors:"; grep -E "^\[(error|exception)\]" "$WORK/first.txt"; exit 1
fi
[ -f "$WORK/run/PersistentData/prefs.json" ] || { echo "preferences were not saved"; exit 1; }

# A second start: the package is current, nothing to confirm, the preferences remembered.
bash "$DEMO" "$BUILD" "$WORK/run" > "$WORK/second.txt" 2>&1 || { cat "$WORK/second.txt"; echo "second run failed"; exit 1; }
expect_lines "$WORK/second.txt" \
  "Not found any download files" \
  "[demo] loading panel: nothing to download; " \
  "[demo] loading panel: the closing bar is full (1) at \"正在加载场景…\"; the panel hides" \
  "[demo] preferences written and read back: runs 2, player Ada" \
  "[demo] menu: mail opened, red dot hidden by hand (true)" \
  "[demo] the game is over: quitting through the scripts"
if grep -qF "the player confirmed" "$WORK/second.txt"; then echo "a current package was downloaded again"; exit 1; fi
# With the package on the device the language's table loads at start.
if grep -qF "the text table" "$WORK/second.txt"; then echo "the text table did not load on a second start"; exit 1; fi
echo "demo road ok"
