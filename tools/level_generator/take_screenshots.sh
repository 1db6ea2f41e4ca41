#!/bin/sh
# Writes docs/screenshots/level{1,10,14,16,20,25,50}.png (14: crates, 16: rollers, 20: a spring pad): the
# bot plays each level for a few seconds in an
# offscreen window, then the frame is saved. Usage: take_screenshots.sh [path/to/railroller]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$here/build/app/railroller}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for shot in 1:4 10:10 14:11.9 16:10.6 20:13.5 25:8.5 50:13; do
  level=${shot%:*}
  seconds=${shot#*:}
  cat > "$work/shot.qa" <<QA
store st_key_privacy_panel 1
set play.OutLevel $level
playscene
autoplay for $seconds
screenshot $here/docs/screenshots/level$level.png
QA
  SDL_VIDEODRIVER=offscreen "$game" --script "$work/shot.qa" --save-dir "$work/save$level" --data "$here/data"
done
