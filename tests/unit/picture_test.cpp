// The JPEG and PNG decoders, through libjpeg and libpng, with broken and hostile files.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "pictures.h"
#include "pictures/picture_decode.h"

namespace guild {
namespace {

using test::Bytes;
using test::jpeg;

TEST(JpegDecoding, ColourAndGreyBecomeOpaqueColour) {
  auto colour = decodeJpeg(jpeg(16, 8, false));
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->width, 16);
  EXPECT_EQ(colour->height, 8);
  const std::uint32_t pixel = colour->argb[0];
  EXPECT_EQ(pixel >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 200, 6);
  EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 40, 6);

  auto grey = decodeJpeg(jpeg(8, 8, true));
  ASSERT_TRUE(grey);
  const std::uint32_t g = grey->argb[10];
  EXPECT_EQ((g >> 16) & 0xFF, (g >> 8) & 0xFF);
  EXPECT_EQ((g >> 8) & 0xFF, g & 0xFF);
}

TEST(JpegDecoding, BrokenFilesGiveNothingAndNeverEndTheProcess) {
  const Bytes good = jpeg(32, 32, false);
  Bytes garbage{0xFF, 0xD8};
  for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 37));
  Bytes cutHeader(good.begin(), good.begin() + 40);
  EXPECT_FALSE(decodeJpeg(garbage));
  EXPECT_FALSE(decodeJpeg(cutHeader));
  EXPECT_FALSE(decodeJpeg(Bytes{0xFF, 0xD8, 0xFF, 0xD9, 0, 0}));
  // Cut inside the image data: libjpeg fills the rest itself; it gives a picture or nothing.
  Bytes cutData(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  const auto partial = decodeJpeg(cutData);
  if (partial) {
    EXPECT_EQ(partial->argb.size(), 32u * 32u);
  }
}

TEST(JpegDecoding, AProgressiveFileWithEndlessScansIsCutOff) {
  // The last scan repeated: libjpeg only warns about a repeated refinement, so the scans go on.
  const Bytes progressive = jpeg(16, 16, false, 200, 40, 40, true);
  std::size_t lastScan = 0;
  for (std::size_t i = 0; i + 1 < progressive.size(); ++i) {
    if (progressive[i] == 0xFF && progressive[i + 1] == 0xDA) lastScan = i;
  }
  ASSERT_GT(lastScan, 0u);
  const auto withScans = [&](int repeats) {
    Bytes b(progressive.begin(), progressive.end() - 2);  // without the end marker
    const Bytes scan(progressive.begin() + static_cast<std::ptrdiff_t>(lastScan), progressive.end() - 2);
    for (int i = 0; i < repeats; ++i) b.insert(b.end(), scan.begin(), scan.end());
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
  };
  EXPECT_TRUE(decodeJpeg(withScans(20)));
  EXPECT_FALSE(decodeJpeg(withScans(400)));
}

TEST(PngDecoding, KeepsAlphaAndRefusesBrokenFiles) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 1;
  image.format = PNG_FORMAT_RGBA;
  const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 128};
  png_alloc_size_t size = 0;
  ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr));
  Bytes bytes(size);
  ASSERT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba, 0, nullptr));
  auto pixels = decodePng(bytes);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->argb[0], 0xFFFF0000u);
  EXPECT_EQ(pixels->argb[1], 0x800000FFu);

  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(decodePng(bytes));
}

// A 1 x 1 picture whose image data goes on inflating to megabytes of zeros after its one row:
// libpng would inflate all of it; the decoder refuses it after little more than the row.
TEST(PngDecoding, RefusesImageDataThatInflatesFarBeyondItsRows) {
  const auto be32 = [](Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
  };
  const auto chunk = [&](Bytes& out, const char* kind, const Bytes& data) {
    be32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), kind, kind + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(out,
         static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
  };
  const auto pngWithZerosAfterItsRow = [&](std::size_t zeros) {
    Bytes raw = {0, 255, 0, 0, 255};  // filter byte and one red pixel
    raw.resize(raw.size() + zeros);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes data(size);
    compress2(data.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    data.resize(size);
    Bytes png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    chunk(png, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
    chunk(png, "IDAT", data);
    chunk(png, "IEND", {});
    return png;
  };
  const auto plain = decodePng(pngWithZerosAfterItsRow(0));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->argb[0], 0xFFFF0000u);
  EXPECT_FALSE(decodePng(pngWithZerosAfterItsRow(8 << 20)));
}

}  // namespace
}  // namespace guild
