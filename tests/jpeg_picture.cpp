// The JPEG pictures of the tests, encoded with libjpeg.
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs FILE declared before it.
#include <jpeglib.h>

#include "pictures.h"

namespace guild::test {

// Builds a one-colour picture in memory and returns the encoded bytes; width and height must be
// positive for libjpeg to accept them.
Bytes jpeg(int width, int height, bool grey, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
           bool progressive) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The standard error manager handles failures through libjpeg's default handler, which ends the
  // process instead of returning here.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer itself and stores its address and length in out and size
  // when compression finishes, which is why they are read only after jpeg_finish_compress.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  // Forcing baseline keeps the quantisation tables within 8-bit values.
  jpeg_set_quality(&info, 95, TRUE);
  // Must follow jpeg_set_defaults, which would otherwise reset the scan script.
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  // One row serves every scanline because all rows hold the same colour: one byte per pixel for
  // grey, three for RGB.
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * (grey ? 1 : 3));
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x) {
      if (grey) {
        row[static_cast<std::size_t>(x)] = 128;
      } else {
        row[static_cast<std::size_t>(x) * 3] = red;
        row[static_cast<std::size_t>(x) * 3 + 1] = green;
        row[static_cast<std::size_t>(x) * 3 + 2] = blue;
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(out, out + size);
  // The buffer came from libjpeg's allocation, so it is released with free once it has been copied
  // into bytes.
  std::free(out);
  return bytes;
}

}  // namespace guild::test
