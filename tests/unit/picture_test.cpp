#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>
#include <png.h>

#include "forms/kinds/gif_animation.h"
#include "forms/kinds/picture_decode.h"

namespace guild {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, int value) {
  b.push_back(static_cast<std::uint8_t>(value & 0xFF));
  b.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Packs LZW codes the simple way: every pixel as a literal. With clears, a clear code comes often
// enough that the code size never grows; without, the table fills up and the code size grows to
// 12 bits as any decoder must follow.
Bytes literalLzw(const Bytes& indices, int minimumCodeSize, bool clears = true, bool endCode = true) {
  const int clear = 1 << minimumCodeSize;
  std::vector<std::pair<int, int>> codes{{clear, minimumCodeSize + 1}};
  int size = minimumCodeSize + 1;
  int next = clear + 2;
  int run = 0;
  for (std::uint8_t index : indices) {
    if (clears && run == clear - 2) {
      codes.emplace_back(clear, size);
      run = 0;
    }
    codes.emplace_back(index, size);
    if (run > 0 && !clears && next < 4096) {
      ++next;
      if (next == (1 << size) && size < 12) ++size;
    }
    ++run;
  }
  if (endCode) codes.emplace_back(clear + 1, size);
  Bytes packed;
  std::uint64_t bits = 0;
  int count = 0;
  for (const auto& [code, width] : codes) {
    bits |= static_cast<std::uint64_t>(code) << count;
    count += width;
    while (count >= 8) {
      packed.push_back(static_cast<std::uint8_t>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) packed.push_back(static_cast<std::uint8_t>(bits));
  return packed;
}

struct Frame {
  int left = 0, top = 0, width = 2, height = 2;
  Bytes indices = {0, 1, 1, 0};
  int disposal = 0;
  int transparent = -1;
  int delay = 50;
  bool interlaced = false;
  int minimumCodeSize = 2;
  std::optional<Bytes> data;  // raw LZW data in place of the indices
};

// A GIF89a with a four-colour global table: 0 red, 1 green, 2 blue, 3 white.
Bytes gif(int width, int height, const std::vector<Frame>& frames, bool trailer = true) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  put16(b, width);
  put16(b, height);
  b.insert(b.end(), {0x81, 0, 0});  // global table of 4 entries, background 0, no aspect
  b.insert(b.end(), {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
  for (const Frame& f : frames) {
    const std::uint8_t packed = static_cast<std::uint8_t>((f.disposal << 2) | (f.transparent >= 0 ? 1 : 0));
    b.insert(b.end(), {0x21, 0xF9, 4, packed});
    put16(b, f.delay);
    b.insert(b.end(), {static_cast<std::uint8_t>(f.transparent >= 0 ? f.transparent : 0), 0});
    b.push_back(0x2C);
    put16(b, f.left);
    put16(b, f.top);
    put16(b, f.width);
    put16(b, f.height);
    b.push_back(f.interlaced ? 0x40 : 0);
    b.push_back(static_cast<std::uint8_t>(f.minimumCodeSize));
    const Bytes data = f.data ? *f.data : literalLzw(f.indices, f.minimumCodeSize);
    for (std::size_t at = 0; at < data.size(); at += 255) {
      const std::size_t n = std::min<std::size_t>(255, data.size() - at);
      b.push_back(static_cast<std::uint8_t>(n));
      b.insert(b.end(), data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    b.push_back(0);
  }
  if (trailer) b.push_back(0x3B);
  return b;
}

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBack = 0xFF123456;

std::uint32_t at(const GifAnimation& g, int x, int y) {
  return g.canvas().argb[static_cast<std::size_t>(y * g.canvas().width + x)];
}

TEST(PictureRecognition, EachSignatureIsItsOwnFormat) {
  const struct {
    Bytes bytes;
    PictureFormat format;
  } cases[] = {
      {{'B', 'M', 0, 0, 0, 0}, PictureFormat::Bmp},
      {{0xFF, 0xD8, 0xFF, 0xE0, 0, 0}, PictureFormat::Jpeg},
      {{0x89, 'P', 'N', 'G', 13, 10}, PictureFormat::Png},
      {{0, 0, 1, 0, 1, 0}, PictureFormat::Ico},
      {{0, 0, 2, 0, 1, 0}, PictureFormat::Cur},
      {{0, 0, 1, 0, 0, 0}, PictureFormat::None},  // an icon file with no images
      {{'G', 'I', 'F', '8', '7', 'a'}, PictureFormat::Gif},
      {{'G', 'I', 'F', '8', '9', 'a'}, PictureFormat::Gif},
      {{'G', 'I', 'F', '8', '8', 'a'}, PictureFormat::None},
      {{0x0A, 5, 1, 8, 0, 0}, PictureFormat::Pcx},
      {{0x0A, 3, 1, 1, 0, 0}, PictureFormat::Pcx},
      {{0x0A, 6, 1, 8, 0, 0}, PictureFormat::None},
      {{0x0A, 5, 1, 1, 0, 0}, PictureFormat::None},
      {{'B', 'M', 0, 0, 0}, PictureFormat::None},  // five bytes are no picture
      {{'h', 'e', 'l', 'l', 'o', '!'}, PictureFormat::None},
  };
  for (const auto& c : cases) EXPECT_EQ(recognisePicture(c.bytes), c.format) << int(c.bytes[0]);
}

TEST(GifAnimation, TwoFramesAlternateWithTheirDelays) {
  Frame second;
  second.indices = {2, 2, 2, 2};
  auto g = GifAnimation::open(gif(2, 2, {Frame{}, second}), kBack);
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->isAnimated());
  EXPECT_EQ(at(*g, 0, 0), kBack);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(g->nextFrame());
    EXPECT_EQ(at(*g, 0, 0), kRed);
    EXPECT_EQ(at(*g, 1, 0), kGreen);
    EXPECT_EQ(g->delayMs(), 500);
    ASSERT_TRUE(g->nextFrame());
    EXPECT_EQ(at(*g, 0, 0), kBlue);
  }
}

TEST(GifAnimation, ZeroDelayCountsAsFiftyAndOneFrameDoesNotAnimate) {
  Frame frame;
  frame.delay = 0;
  auto g = GifAnimation::open(gif(2, 2, {frame}), kBack);
  ASSERT_TRUE(g && g->nextFrame());
  EXPECT_EQ(g->delayMs(), 50);
  EXPECT_FALSE(g->isAnimated());
}

TEST(GifAnimation, TransparencyLeavesTheCanvasAndDisposalRestoresIt) {
  for (int disposal : {1, 2, 3}) {
    Frame base;
    base.width = 4;
    base.indices = {3, 3, 3, 3, 3, 3, 3, 3};
    Frame overlay{.left = 1, .top = 0, .width = 2, .height = 1, .indices = {0, 1}, .disposal = disposal,
                  .transparent = 1};
    Frame empty{.left = 3, .top = 1, .width = 1, .height = 1, .indices = {3}};
    auto g = GifAnimation::open(gif(4, 2, {base, overlay, empty}), kBack);
    ASSERT_TRUE(g);
    g->nextFrame();
    g->nextFrame();
    EXPECT_EQ(at(*g, 1, 0), kRed);
    EXPECT_EQ(at(*g, 2, 0), kWhite) << "a transparent pixel leaves the canvas";
    g->nextFrame();
    EXPECT_EQ(at(*g, 1, 0), disposal == 1 ? kRed : kWhite) << "disposal " << disposal;
  }
}

TEST(GifAnimation, InterlacedRowsLandWhereTheyBelong) {
  // Rows in file order of an interlaced 1 x 5 frame: 0, 4, 2, 1, 3.
  Frame frame{.width = 1, .height = 5, .indices = {0, 1, 2, 3, 0}, .interlaced = true};
  auto g = GifAnimation::open(gif(1, 5, {frame}), kBack);
  ASSERT_TRUE(g && g->nextFrame());
  const std::uint32_t expected[] = {kRed, kWhite, kBlue, kRed, kGreen};
  for (int y = 0; y < 5; ++y) EXPECT_EQ(at(*g, 0, y), expected[y]) << y;
}

TEST(GifAnimation, TheCodeSizeGrowsWithTheTable) {
  Bytes indices(64);
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i % 4);
  Frame frame{.width = 8, .height = 8, .indices = {}};
  frame.data = literalLzw(indices, 2, false);
  auto g = GifAnimation::open(gif(8, 8, {frame}), kBack);
  ASSERT_TRUE(g && g->nextFrame());
  const std::uint32_t colours[] = {kRed, kGreen, kBlue, kWhite};
  for (int i = 0; i < 64; ++i) EXPECT_EQ(at(*g, i % 8, i / 8), colours[i % 4]) << i;
}

struct MalformedGif {
  const char* name;
  std::function<Bytes()> make;
  bool opens;
  std::uint32_t pixel;  // at 0,0 after the first nextFrame
  friend void PrintTo(const MalformedGif& c, std::ostream* os) { *os << c.name; }
};

class MalformedGifs : public ::testing::TestWithParam<MalformedGif> {};

TEST_P(MalformedGifs, ShowTheBackgroundOrWhatWasDecoded) {
  const MalformedGif& c = GetParam();
  auto g = GifAnimation::open(c.make(), kBack);
  ASSERT_EQ(g.has_value(), c.opens);
  if (!g) return;
  for (int i = 0; i < 5; ++i) g->nextFrame();  // further rounds must not go wrong either
  auto fresh = GifAnimation::open(c.make(), kBack);
  fresh->nextFrame();
  EXPECT_EQ(at(*fresh, 0, 0), c.pixel);
}

Frame withData(Bytes data, int minimumCodeSize = 2) {
  Frame f;
  f.data = std::move(data);
  f.minimumCodeSize = minimumCodeSize;
  return f;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedGifs,
    ::testing::Values(
        MalformedGif{"minimumCodeSizeAbove11", [] { return gif(2, 2, {withData({0xFF, 0xFF}, 12)}); }, true, kBack},
        MalformedGif{"codeAboveNextFree",
                     // 3-bit codes clear (4), 0, then 7 while only 6 exists.
                     [] { return gif(2, 2, {withData({0xC4, 0x01})}); }, true, kRed},
        MalformedGif{"fullTableWithoutClear",
                     [] {
                       Frame f{.width = 64, .height = 80, .indices = {}};
                       f.data = literalLzw(Bytes(5000, 1), 2, false);
                       return gif(64, 80, {f});
                     },
                     true, kGreen},
        MalformedGif{"runLongerThanTheFrame",
                     [] {
                       Frame f;
                       f.data = literalLzw(Bytes(40, 2), 2);
                       return gif(2, 2, {f});
                     },
                     true, kBlue},
        MalformedGif{"frameOutsideTheScreen", [] { return gif(2, 2, {Frame{.left = 1, .top = 1, .width = 5, .height = 5, .indices = Bytes(25, 1)}}); },
                     true, kBack},
        MalformedGif{"frameWhollyOutside", [] { return gif(2, 2, {Frame{.left = 900, .top = 900}}); }, true, kBack},
        MalformedGif{"zeroSizeFrame", [] { return gif(2, 2, {Frame{.width = 0, .height = 0, .indices = {}}}); }, true, kBack},
        MalformedGif{"indexBeyondTheTable",
                     [] { return gif(2, 2, {Frame{.indices = {3, 3, 3, 3}, .minimumCodeSize = 3, .data = literalLzw({7, 7, 7, 7}, 3)}}); },
                     true, kBack},
        MalformedGif{"disposal3OnTheFirstFrame", [] { return gif(2, 2, {Frame{.disposal = 3}}); }, true, kRed},
        MalformedGif{"cutInTheMiddleOfAFrame",
                     [] {
                       Bytes b = gif(2, 2, {Frame{}}, false);
                       b.resize(b.size() - 3);
                       return b;
                     },
                     true, kRed},  // the pixels decoded before the cut show
        MalformedGif{"thousandsOfEmptyFrames",
                     [] { return gif(2, 2, std::vector<Frame>(6000, Frame{.width = 0, .height = 0, .indices = {}})); },
                     true, kBack},
        MalformedGif{"screenOfZeroWidth", [] { return gif(0, 2, {Frame{}}); }, false, 0},
        MalformedGif{"screenTooLarge", [] { return gif(20000, 2, {Frame{}}); }, false, 0},
        MalformedGif{"headerOnly", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 2, 0}; }, false, 0},
        MalformedGif{"noFramesAtAll", [] { return gif(2, 2, {}); }, true, kBack}),
    [](const auto& info) { return std::string(info.param.name); });

// Encodes an RGB or grey picture with libjpeg.
Bytes jpeg(int width, int height, bool grey) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * (grey ? 1 : 3));
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x) {
      if (grey) {
        row[static_cast<std::size_t>(x)] = 128;
      } else {
        row[static_cast<std::size_t>(x) * 3] = 200;
        row[static_cast<std::size_t>(x) * 3 + 1] = 40;
        row[static_cast<std::size_t>(x) * 3 + 2] = 40;
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(out, out + size);
  std::free(out);
  return bytes;
}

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

}  // namespace
}  // namespace guild
