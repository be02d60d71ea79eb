#!/usr/bin/env bash
# Makes the benchmark's 500 x 200 two-frame GIF with ImageMagick: rainbow lettering with a dark
# outline on the first frame and without it on the second, 0.5 s each, endless.
set -euo pipefail
cd "$(dirname "$0")"
font=$(fc-match -f '%{file}' 'Noto Sans CJK SC:bold')
letters() {
  convert -size 500x200 xc:'#fdf6e3' \( -size 500x200 gradient:'#ff3b30-#5856d6' -rotate 90 -resize 500x200! \) \
    \( -size 500x200 xc:black -font "$font" -pointsize 96 -fill white -gravity center -annotate 0 '岚栖工作室' \) \
    -compose over -composite "$@"
}
letters -stroke '#202020' -strokewidth 4 -font "$font" -pointsize 96 -fill none -gravity center \
  -annotate 0 '岚栖工作室' /tmp/frame1.png
letters /tmp/frame2.png
convert -delay 50 /tmp/frame1.png /tmp/frame2.png -loop 0 -colors 128 studio_500x200.gif
rm -f /tmp/frame1.png /tmp/frame2.png
