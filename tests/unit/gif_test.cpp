// Pictures before and without the decoder libraries: recognition by the first bytes, our own GIF
// decoder and the fitting of a picture into its box. Built for Windows below the widgets too.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pictures.h"
#include "pictures/gif_animation.h"
#include "pictures/picture_decode.h"

namespace guild {
namespace {

using test::Bytes;
using test::Frame;
using test::gif;
using test::literalLzw;

// The ARGB values of table entries 0 to 3; kBack matches no entry, so unpainted pixels stand out.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBack = 0xFF123456;

// The canvas is row-major, so pixel (x, y) is at y * width + x.
std::uint32_t at(const GifAnimation& g, int x, int y) {
  return g.canvas().argb[static_cast<std::size_t>(y * g.canvas().width + x)];
}

// Each case needs six bytes; an icon or cursor also needs a nonzero image count, GIF only versions
// 87a and 89a, and PCX only the version and depth pairs 5 with 8 and 3 with 1.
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
  // The first byte tells failing cases apart.
  for (const auto& c : cases) EXPECT_EQ(recognisePicture(c.bytes), c.format) << int(c.bytes[0]);
}

// Default frames are 2 x 2 with indices 0, 1, 1, 0, so the first frame shows red at (0, 0) and
// green at (1, 0); the second frame is all blue.
TEST(GifAnimation, TwoFramesAlternateWithTheirDelays) {
  Frame second;
  second.indices = {2, 2, 2, 2};
  auto g = GifAnimation::open(gif(2, 2, {Frame{}, second}), kBack);
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->isAnimated());
  // Before the first nextFrame the canvas shows only the background.
  EXPECT_EQ(at(*g, 0, 0), kBack);
  // Three rounds show that the last frame is followed by the first again.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(g->nextFrame());
    EXPECT_EQ(at(*g, 0, 0), kRed);
    EXPECT_EQ(at(*g, 1, 0), kGreen);
    // Delays are in hundredths of a second: 50 gives 500 ms.
    EXPECT_EQ(g->delayMs(), 500);
    ASSERT_TRUE(g->nextFrame());
    EXPECT_EQ(at(*g, 0, 0), kBlue);
  }
}

// A delay of 0 plays as 50 ms, and one frame alone is not animated.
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
    // The base frame paints the whole 4 x 2 screen white.
    base.indices = {3, 3, 3, 3, 3, 3, 3, 3};
    // Paints x 1 red and leaves x 2 alone, because its index 1 is the transparent one.
    Frame overlay{.left = 1,
                  .top = 0,
                  .width = 2,
                  .height = 1,
                  .indices = {0, 1},
                  .disposal = disposal,
                  .transparent = 1};
    // The third frame paints only (3, 1), so (1, 0) shows only what the overlay's disposal left.
    Frame empty{.left = 3, .top = 1, .width = 1, .height = 1, .indices = {3}};
    auto g = GifAnimation::open(gif(4, 2, {base, overlay, empty}), kBack);
    ASSERT_TRUE(g);
    g->nextFrame();
    g->nextFrame();
    EXPECT_EQ(at(*g, 1, 0), kRed);
    EXPECT_EQ(at(*g, 2, 0), kWhite) << "a transparent pixel leaves the canvas";
    g->nextFrame();
    // Disposal 1 keeps the red; disposals 2 and 3 both bring white back.
    EXPECT_EQ(at(*g, 1, 0), disposal == 1 ? kRed : kWhite) << "disposal " << disposal;
  }
}

// Each frame paints one pixel; the second frame either stays (disposal 1) or gives its pixel back
// (disposal 3). Left alone, it is still there when the next round begins, so that the first round
// starts elsewhere than the rounds after it; the rounds kept and shown again must keep to that.
TEST(GifAnimation, RoundsShownAgainAreTheRoundsThatFollow) {
  // Delays 10 and 20 play as 100 and 200 ms.
  for (int disposal : {1, 3}) {
    const Frame left{.width = 1, .height = 1, .indices = {0}, .delay = 10};
    const Frame right{.left = 1, .width = 1, .height = 1, .indices = {2}, .disposal = disposal, .delay = 20};
    auto g = GifAnimation::open(gif(2, 1, {left, right}), kBack);
    ASSERT_TRUE(g);
    for (int round = 0; round < 5; ++round) {
      ASSERT_TRUE(g->nextFrame());
      EXPECT_EQ(at(*g, 0, 0), kRed);
      // Only with disposal 1, and only from the second round on, is the blue from the end of the
      // round before still there.
      EXPECT_EQ(at(*g, 1, 0), round > 0 && disposal == 1 ? kBlue : kBack) << disposal << " " << round;
      EXPECT_EQ(g->delayMs(), 100);
      ASSERT_TRUE(g->nextFrame());
      EXPECT_EQ(at(*g, 1, 0), kBlue);
      EXPECT_EQ(g->delayMs(), 200);
    }
  }
}

TEST(GifAnimation, InterlacedRowsLandWhereTheyBelong) {
  // Rows in file order of an interlaced 1 x 5 frame: 0, 4, 2, 1, 3.
  Frame frame{.width = 1, .height = 5, .indices = {0, 1, 2, 3, 0}, .interlaced = true};
  // Indices 0, 1, 2, 3, 0 land on rows 0, 4, 2, 1, 3, so the rows read red, white, blue, red,
  // green.
  auto g = GifAnimation::open(gif(1, 5, {frame}), kBack);
  ASSERT_TRUE(g && g->nextFrame());
  const std::uint32_t expected[] = {kRed, kWhite, kBlue, kRed, kGreen};
  for (int y = 0; y < 5; ++y) EXPECT_EQ(at(*g, 0, y), expected[y]) << y;
}

// Without clears the code size grows as the table fills: 3 bits for the first three pixels, 4 from
// the 4th, 5 from the 12th, 6 from the 28th and 7 from the 60th.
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

// A file that may be damaged, whether open must accept it, and the pixel expected at (0, 0).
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
  // make is called again for the second open, so each file must be built the same way each time.
  auto g = GifAnimation::open(c.make(), kBack);
  ASSERT_EQ(g.has_value(), c.opens);
  if (!g) return;
  // Five calls run the animation past its end and into new rounds before a second, fresh decoder
  // checks the first frame.
  for (int i = 0; i < 5; ++i) g->nextFrame();  // further rounds must not go wrong either
  auto fresh = GifAnimation::open(c.make(), kBack);
  fresh->nextFrame();
  EXPECT_EQ(at(*fresh, 0, 0), c.pixel);
}

// A frame whose raw LZW data replaces its default indices.
Frame withData(Bytes data, int minimumCodeSize = 2) {
  Frame f;
  f.data = std::move(data);
  f.minimumCodeSize = minimumCodeSize;
  return f;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedGifs,
    ::testing::Values(
        MalformedGif{"minimumCodeSizeAbove11",
                     [] {
                       // A minimum code size of 12 opens but decodes nothing, leaving the
                       // background.
                       return gif(2, 2, {withData({0xFF, 0xFF}, 12)});
                     },
                     true, kBack},
        MalformedGif{"codeAboveNextFree",
                     // 3-bit codes clear (4), 0, then 7 while only 6 exists.
                     [] {
                       // Decoding stops at the bad code, so the pixel decoded before it, red,
                       // shows.
                       return gif(2, 2, {withData({0xC4, 0x01})});
                     },
                     true, kRed},
        MalformedGif{"fullTableWithoutClear",
                     [] {
                       // 5000 literals without clears fill the table at 4096 entries, and the
                       // codes stay 12 bits after that; the frame has 5120 pixels.
                       Frame f{.width = 64, .height = 80, .indices = {}};
                       f.data = literalLzw(Bytes(5000, 1), 2, false);
                       return gif(64, 80, {f});
                     },
                     true, kGreen},
        MalformedGif{"runLongerThanTheFrame",
                     [] {
                       Frame f;
                       // 40 pixels for a frame of 4; the extra ones are not drawn, and (0, 0) is
                       // blue.
                       f.data = literalLzw(Bytes(40, 2), 2);
                       return gif(2, 2, {f});
                     },
                     true, kBlue},
        MalformedGif{"frameOutsideTheScreen",
                     [] {
                       // A 5 x 5 frame at (1, 1) runs off the 2 x 2 screen, and (0, 0) lies
                       // outside it.
                       return gif(
                           2, 2,
                           {Frame{.left = 1, .top = 1, .width = 5, .height = 5, .indices = Bytes(25, 1)}});
                     },
                     true, kBack},
        MalformedGif{"frameWhollyOutside", [] { return gif(2, 2, {Frame{.left = 900, .top = 900}}); }, true,
                     kBack},
        MalformedGif{"frameOutsideToBeRestored",
                     [] {
                       // An off-screen frame with disposal 2, then a frame with disposal 3, must
                       // not paint (0, 0) in the first frame.
                       return gif(2, 2, {Frame{.left = 900, .disposal = 2}, Frame{.disposal = 3}});
                     },
                     true, kBack},
        MalformedGif{"zeroSizeFrame",
                     [] { return gif(2, 2, {Frame{.width = 0, .height = 0, .indices = {}}}); }, true, kBack},
        MalformedGif{"indexBeyondTheTable",
                     [] {
                       // Indices 7 point past the four-entry table and leave the background.
                       return gif(2, 2,
                                  {Frame{.indices = {3, 3, 3, 3},
                                         .minimumCodeSize = 3,
                                         .data = literalLzw({7, 7, 7, 7}, 3)}});
                     },
                     true, kBack},
        MalformedGif{"disposal3OnTheFirstFrame", [] { return gif(2, 2, {Frame{.disposal = 3}}); }, true,
                     kRed},
        MalformedGif{"cutInTheMiddleOfAFrame",
                     [] {
                       // Without the trailer, dropping three bytes removes the terminator and two
                       // of the three LZW bytes; the byte kept holds the clear code and the first
                       // literal, red.
                       Bytes b = gif(2, 2, {Frame{}}, false);
                       b.resize(b.size() - 3);
                       return b;
                     },
                     true, kRed},  // the pixels decoded before the cut show
        MalformedGif{
            "thousandsOfEmptyFrames",
            [] { return gif(2, 2, std::vector<Frame>(6000, Frame{.width = 0, .height = 0, .indices = {}})); },
            true, kBack},
        MalformedGif{"screenOfZeroWidth", [] { return gif(0, 2, {Frame{}}); }, false, 0},
        MalformedGif{"screenTooLarge", [] { return gif(20000, 2, {Frame{}}); }, false, 0},
        MalformedGif{"headerOnly", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 2, 0}; }, false, 0},
        MalformedGif{"noFramesAtAll", [] { return gif(2, 2, {}); }, true, kBack}),
    [](const auto& info) { return std::string(info.param.name); });

// Example from the first case: 300 x 160 in 150 x 100 halves to 150 x 80, and (100 - 80) / 2 puts
// it at y 10.
TEST(FittedPicture, CentresWhatFitsAndShrinksWhatDoesNot) {
  const struct {
    int boxWidth, boxHeight, pictureWidth, pictureHeight;
    PictureRect at;
  } cases[] = {
      {150, 100, 300, 160, {0, 10, 150, 80}},    // shrunk to the width, centred down
      {400, 300, 300, 160, {50, 70, 300, 160}},  // natural size, centred
      {301, 161, 300, 160, {0, 0, 300, 160}},    // halvings are integer divisions
      {200, 50, 300, 160, {53, 0, 93, 50}},      // shrunk to the height: 300 * 50/160 cut to 93
      {100, 300, 50, 600, {37, 0, 25, 300}},     // the narrow side fits, the tall side shrinks
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fitPicture(c.boxWidth, c.boxHeight, c.pictureWidth, c.pictureHeight), c.at)
        << c.boxWidth << "x" << c.boxHeight << " " << c.pictureWidth << "x" << c.pictureHeight;
  }
}

}  // namespace
}  // namespace guild
