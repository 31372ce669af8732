#!/bin/sh
# Renders the application icon assets/app/choralink.svg (the brand emblem, white on the theme's
# blue) into the PNG sizes the desktop's icon theme wants. Needs rsvg-convert (Debian:
# apt-get install librsvg2-bin).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for size in 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$here/choralink.svg" -o "$here/choralink-$size.png"
done
echo "wrote $here/choralink-{48,64,128,256}.png"
