#!/usr/bin/env bash
# Makes resources/daymap.png and resources/nightmap.png, the two 630 x 315 world maps
# that every map tab draws on, from the NASA Blue Marble images of Debian's xplanet-images
# package (public domain): /usr/share/xplanet/images/earth.jpg (day) and night.jpg (city lights).
#
# Both sources are 2048 x 1024 equirectangular images from 180 W (left edge) to 180 E and
# 90 N to 90 S, with Greenwich on the centre line. The program's projection puts longitude
# 180 W on column 0 and 0 on column 315 (1.75 pixels a degree), latitude 90 N on row 0, 0 on
# row 157 and 90 S on row 314 (157/90 pixels a degree), so the maps are resampled with that
# exact affine transform rather than a plain resize, which would be off by half a pixel.
#
#   daymap.png    24-bit RGB, the Blue Marble as it is.
#   nightmap.png  8-bit, 256-colour palette: the day map's brightness in dark blue tones, so
#                 that coastlines stay visible under the labels, with the city lights added.
#
# Output is deterministic: no time stamps or other ancillary chunks are written.
# Usage: tools/make-maps.sh   (from anywhere; writes into resources/ of this work tree)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out="$here/../resources"
src=/usr/share/xplanet/images
bash "$here/setup.sh" imagemagick xplanet-images

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Resample one 2048 x 1024 source onto the map grid. The source is first widened by
# 32 columns copied from the opposite edge, so the filter wraps across the date line,
# while rows beyond the poles repeat the edge row.
# Destination pixel centre (x + 0.5, y + 0.5) shows longitude -180 + x / 1.75 and
# latitude 90 - y x 90 / 157; in source pixels (after the 32-column shift) that is
# u = 32 + x x 2048 / 630 and v = y x 1024 / 314.
resample() {
  convert "$1" -depth 8 \
    \( +clone -gravity east -crop 32x1024+0+0 +repage \) +swap \
    \( "$1" -gravity west -crop 32x1024+0+0 +repage \) \
    -gravity northwest +append +repage \
    -virtual-pixel edge -filter Lanczos \
    -define distort:viewport=630x315+0+0 \
    -distort Affine '32,0 0.5,0.5  2080,0 630.5,0.5  32,1024 0.5,314.5' \
    +repage "$2"
}

resample "$src/earth.jpg" "$tmp/day.miff"
resample "$src/night.jpg" "$tmp/lights.miff"

png_opts=(-strip -define png:exclude-chunks=all)

convert "$tmp/day.miff" -type TrueColor "${png_opts[@]}" "PNG24:$out/daymap.png"

# Night side: brightness (Rec. 601 weights) scaled into dark blues, then the lights added.
convert "$tmp/day.miff" \
  -color-matrix '0.072 0.141 0.027
                 0.084 0.164 0.032
                 0.132 0.258 0.050' \
  \( "$tmp/lights.miff" -evaluate multiply 1.6 \) \
  -compose Plus -composite \
  +dither -colors 256 "${png_opts[@]}" "PNG8:$out/nightmap.png"
