#!/bin/sh
# Draws the brand image assets/TavikLumenoLogoNew.png: an emblem (a ring with a
# centre dot between two arcs, like light or sound spreading out) followed by
# the word mark, light on a transparent background. It is shown about 30 px
# high on black, so the shapes are kept bold and simple. The arcs are filled
# bands with round ends because ImageMagick closes stroked open paths.
#
# Needs ImageMagick 6 (Debian: apt-get install imagemagick) and the DejaVu fonts
# (fonts-dejavu-core). Set CONVERT to use another convert binary.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/TavikLumenoLogoNew.png"
CONVERT=${CONVERT:-convert}
fonts=/usr/share/fonts/truetype/dejavu

"$CONVERT" -size 600x120 xc:none \
    -fill none -stroke '#ffffff' -strokewidth 8 \
    -draw "circle 60,60 60,29" \
    -stroke none -fill '#ffffff' \
    -draw "circle 60,60 60,47" \
    -draw "path 'M 96.0,17.1 A 56,56 0 0,1 96.0,102.9 L 90.85,96.77 A 48,48 0 0,0 90.85,23.23 Z'" \
    -draw "path 'M 24.0,17.1 A 56,56 0 0,0 24.0,102.9 L 29.15,96.77 A 48,48 0 0,1 29.15,23.23 Z'" \
    -draw "circle 93.43,20.17 93.43,16.17" -draw "circle 93.43,99.83 93.43,95.83" \
    -draw "circle 26.57,20.17 26.57,16.17" -draw "circle 26.57,99.83 26.57,95.83" \
    -font "$fonts/DejaVuSans-Bold.ttf" -pointsize 50 -kerning 5 \
    -fill '#ffffff' -annotate +138+79 'TAVIK' \
    -font "$fonts/DejaVuSans.ttf" -pointsize 50 -kerning 5 \
    -fill '#c8d0d8' -annotate +340+79 'LUMENO' \
    -trim +repage -bordercolor none -border 6 \
    -strip -define png:exclude-chunks=date,time \
    "$out"
echo "wrote $out"
