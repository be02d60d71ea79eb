#include "pictures/picture_decode.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// jpeglib.h needs FILE declared before it.
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace guild {
namespace {

// A progressive JPEG with more scans than this is taken as hostile; so is one whose scans would
// pass over more pixels in all than this (every scan walks the whole picture, about two billion
// pixels a second), so that no picture takes much more than half a second.
constexpr int kMaxJpegScans = 256;
constexpr long long kMaxJpegScanPixels = 1'000'000'000;

std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 |
         b[at + 3];
}

// Whether a PNG's image data stream, inflated, ends near the size that its rows need. libpng
// inflates the whole stream, also what follows the last row, so that 1 MB of zeros behind a 1 x 1
// picture would take seconds; here inflating stops soon after the rows' size. A stream that ends
// early or breaks is left to libpng, which refuses it.
bool pngDataEndsInTime(std::span<const std::uint8_t> b) {
  constexpr std::size_t kSignature = 8;
  if (b.size() < kSignature + 8 + 13 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
  const std::uint64_t width = be32(b, 16);
  const std::uint64_t height = be32(b, 20);
  const int depth = b[24];
  const int channels = b[25] == 2 ? 3 : b[25] == 4 ? 2 : b[25] == 6 ? 4 : 1;
  // Each row has a filter byte; interlaced passes add at most two bytes per row and pass.
  const std::uint64_t limit = height * ((width * channels * depth + 7) / 8 + 1) + 16 * height + 65536;

  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  std::vector<Bytef> scratch(65536);
  std::uint64_t inflated = 0;
  int status = Z_OK;
  for (std::size_t at = kSignature; at + 12 <= b.size() && status == Z_OK && inflated <= limit;) {
    const std::uint32_t length = be32(b, at);
    if (length > b.size() - at - 12) break;
    if (std::memcmp(b.data() + at + 4, "IDAT", 4) == 0) {
      stream.next_in = const_cast<Bytef*>(b.data() + at + 8);
      stream.avail_in = length;
      while (stream.avail_in > 0 && status == Z_OK && inflated <= limit) {
        stream.next_out = scratch.data();
        stream.avail_out = static_cast<uInt>(scratch.size());
        status = inflate(&stream, Z_NO_FLUSH);
        inflated += scratch.size() - stream.avail_out;
      }
    }
    at += 12 + length;
  }
  inflateEnd(&stream);
  return inflated <= limit;
}

#if !defined(JCS_EXTENSIONS) || !defined(JCS_ALPHA_EXTENSIONS)
#error "libjpeg-turbo's colour space extensions are needed"
#endif

// Scan lines asked of libjpeg in one call; it hands out as many as its buffers hold.
constexpr JDIMENSION kJpegRowsPerRead = 16;

// libjpeg calls error_exit and expects it not to return: it jumps back to decodeJpegInto.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void jpegSilence(j_common_ptr, int) {}
void jpegNoMessage(j_common_ptr) {}

void jpegProgress(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  const long long pixels = static_cast<long long>(decompress->image_width) * decompress->image_height;
  if (decompress->input_scan_number > kMaxJpegScans ||
      decompress->input_scan_number * pixels > kMaxJpegScanPixels)
    jpegErrorExit(info);
}

// All libjpeg work happens here. Between the setjmp and any jump there are only plain C locals,
// so a jump skips no destructor; the output lives with the caller.
bool decodeJpegInto(const std::uint8_t* data, std::size_t size, Pixels* out) {
  jpeg_decompress_struct info;
  JpegError error;
  jpeg_progress_mgr progress;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegErrorExit;
  error.manager.emit_message = jpegSilence;
  error.manager.output_message = jpegNoMessage;
  progress.progress_monitor = jpegProgress;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
      !pictureSizeAllowed(info.image_width, info.image_height) ||
      (info.jpeg_color_space != JCS_GRAYSCALE && info.num_components != 3)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // libjpeg-turbo writes 0xAARRGGBB words straight into the rows, grey turned into colour.
  info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  jpeg_start_decompress(&info);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  // Rows that a cut file never reaches stay opaque black.
  out->argb.assign(static_cast<std::size_t>(out->width) * static_cast<std::size_t>(out->height), 0xFF000000u);
  JSAMPROW rows[kJpegRowsPerRead];
  while (info.output_scanline < info.output_height) {
    const JDIMENSION first = info.output_scanline;
    const JDIMENSION count = std::min<JDIMENSION>(kJpegRowsPerRead, info.output_height - first);
    for (JDIMENSION i = 0; i < count; ++i)
      rows[i] = reinterpret_cast<JSAMPROW>(out->argb.data() +
                                           static_cast<std::size_t>(first + i) * info.output_width);
    if (jpeg_read_scanlines(&info, rows, count) == 0) break;
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::optional<Pixels> decodeJpeg(std::span<const std::uint8_t> bytes) {
  if (recognisePicture(bytes) != PictureFormat::Jpeg) return std::nullopt;
  Pixels pixels;
  if (!decodeJpegInto(bytes.data(), bytes.size(), &pixels)) return std::nullopt;
  return pixels;
}

std::optional<Pixels> decodePng(std::span<const std::uint8_t> bytes) {
  if (recognisePicture(bytes) != PictureFormat::Png) return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  if (!pictureSizeAllowed(image.width, image.height) || !pngDataEndsInTime(bytes)) {
    png_image_free(&image);
    return std::nullopt;
  }
  // BGRA bytes are 0xAARRGGBB words on a little-endian machine; big-endian ones want ARGB bytes.
  image.format = (std::endian::native == std::endian::little) ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  Pixels pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.argb.resize(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.argb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return pixels;
}

}  // namespace guild
