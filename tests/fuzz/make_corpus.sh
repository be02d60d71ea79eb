#!/usr/bin/env bash
# Makes the seed pictures of the picture fuzzer with ImageMagick; the results are committed.
set -euo pipefail
cd "$(dirname "$0")/corpus"
convert -size 16x12 gradient:red-blue -quality 80 jpeg_baseline.jpg
convert -size 16x12 gradient:white-black -colorspace Gray -quality 70 jpeg_grey.jpg
convert -size 24x16 plasma:fractal -seed 1 -interlace JPEG -quality 60 jpeg_progressive.jpg
convert -size 8x8 xc:none -fill 'rgba(255,0,0,0.5)' -draw 'rectangle 2,2 5,5' png_rgba.png
convert -size 8x8 gradient:red-blue -colors 4 PNG8:png_palette.png
convert -size 10x6 -delay 50 xc:red \( -size 10x6 xc:none -fill lime -draw 'rectangle 2,1 7,4' \
  -set dispose Background \) -loop 0 gif_two_frames.gif
convert -size 9x9 gradient:yellow-navy -colors 8 -interlace GIF gif_interlaced.gif
convert -size 4x4 xc:blue bmp_small.bmp
# A 1 x 1 PNG whose image data inflates to 900 MiB of zeros behind its one row (under 1 MB).
python3 - <<'PY'
import struct, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
deflate = zlib.compressobj(9)
data = deflate.compress(bytes([0, 255, 0, 0, 255]))
zeros = bytes(1 << 20)
for _ in range(900):
    data += deflate.compress(zeros)
data += deflate.flush()
with open("png_inflate_bomb.png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", data) + chunk(b"IEND", b""))
PY
