// What picture boxes and labels show: display modes, broken pictures, animation, gradients.
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>

#include "app/runtime.h"
#include "core/codec.h"
#include "forms/kinds/pic_box.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/shown_picture.h"
#include "pictures.h"
#include "test_forms.h"

namespace guild::test {
namespace {

constexpr WindowRef kWindow{1, 11};
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

// Several boxes can share one Picture, as boxes 601 to 604 do, holding a single byte buffer.
Picture shared(Bytes bytes) { return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)); }

ElementDefinition picBox(ElementNumber number, Place place, Picture picture, std::int32_t mode,
                         bool animate = true) {
  return {.number = number,
          .place = place,
          .settings = PicBoxSettings{.picture = std::move(picture), .displayMode = mode, .animate = animate}};
}

// JPEG is lossy: a colour counts as the same within a few steps per channel.
bool near(QColor a, QColor b) {
  // Each channel may differ by up to 9: (250, 5, 3) counts as red, while (245, 0, 0) does not.
  return std::abs(a.red() - b.red()) < 10 && std::abs(a.green() - b.green()) < 10 &&
         std::abs(a.blue() - b.blue()) < 10;
}

QColor pixel(ElementNumber element, int x, int y) {
  // Grabs the whole widget on every call, so each sample is a fresh render.
  return widgetOf(kWindow.number, element)->grab().toImage().pixelColor(x, y);
}

class PictureKindsTest : public OneWindowTest {};

TEST_F(PictureKindsTest, DisplayModesPlaceThePictureOverTheBackground) {
  const Picture red = shared(jpeg(300, 160, false, 255, 0, 0));
  // The picture is 300×160. Box 601 (mode 2) is 150×100: fitted to width 150 the picture is 80
  // high, leaving (100 − 80) / 2 = 10 rows above, so rows 10 to 89 are red. Box 604 at 290×190
  // gives 290×154 with 18 rows above and below. Box 602 shows the picture at its natural size, cut
  // off.
  load(testWindow(kWindow, {picBox(601, {0, 0, 150, 100}, red, 2), picBox(602, {0, 0, 290, 190}, red, 0),
                            picBox(603, {0, 0, 1008, 96}, red, 1), picBox(604, {0, 0, 290, 190}, red, 2)}));
  // The background expected wherever the picture does not cover the box.
  const QColor face = buttonFace();
  const struct {
    ElementNumber box;
    int x, y;
    QColor colour;
  } cases[] = {
      {601, 75, 9, face},    {601, 75, 10, kRed},
      {601, 75, 89, kRed},   {601, 75, 90, face},    // 150 x 80 at 0,10
      {602, 289, 159, kRed}, {602, 10, 160, face},   // natural, cut off
      {603, 0, 0, kRed},     {603, 1007, 95, kRed},  // stretched to 1008 x 96
      {604, 145, 17, face},  {604, 145, 18, kRed},
      {604, 145, 171, kRed}, {604, 145, 172, face},  // 290 x 154 at 0,18
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(near(pixel(c.box, c.x, c.y), c.colour)) << c.box << " at " << c.x << "," << c.y;
  }
}

// On a scaled desktop a picture is scaled once, to the screen's own pixels: a stretched picture of
// two colours shades from one to the other across them, not in steps of two pixels.
TEST(ShownPictureTest, ScalesToTheDevicePixelsOfAScaledScreen) {
  QWidget owner;
  ShownPicture picture(&owner);
  picture.set(shared(gif(2, 1, {Frame{.width = 2, .height = 1, .indices = {0, 1}}})), Qt::white, false);
  ASSERT_FALSE(picture.isEmpty());
  // 16×4 device pixels at ratio 2 make an 8×2 logical area, exactly the rectangle drawn into
  // below.
  QImage screen(16, 4, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2);
  QPainter painter(&screen);
  picture.draw(painter, QRect(0, 0, 8, 2), ShownPicture::Mode::Stretched);
  painter.end();
  // Eight logical pixels can change colour at most seven times.
  int changes = 0;
  // Counts colour changes along one row of 16 device pixels. Scaling to 8 logical pixels and then
  // doubling could change at most 7 times; more than 7 shows the scaling went straight to device
  // pixels.
  for (int x = 1; x < 16; ++x) changes += screen.pixel(x, 1) != screen.pixel(x - 1, 1);
  EXPECT_GT(changes, 7);
}

TEST_F(PictureKindsTest, WhatIsNoPictureShowsTheBackgroundAlone) {
  Bytes cutJpeg = jpeg(40, 40, false, 255, 0, 0);
  // Keeps only the first 30 bytes, leaving a truncated file.
  cutJpeg.resize(30);
  // Five inputs that are not a whole picture, the last a null Picture. Each must come out as an
  // empty picture rather than a failure.
  const Picture pictures[] = {shared({0xFF, 0xD8, 0xFF, 0xE0, 0}), shared(Bytes(64, 0x42)), shared(cutJpeg),
                              shared({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}), nullptr};
  std::vector<ElementDefinition> boxes;
  for (int i = 0; i < 5; ++i) {
    boxes.push_back(picBox(611 + i, {0, 0, 40, 40}, pictures[i], 1));
    std::get<PicBoxSettings>(boxes.back().settings).background = rgb(0, 0, 255);
  }
  load(testWindow(kWindow, std::move(boxes)));
  // Each box must be pure blue at its centre and report an empty picture.
  for (ElementNumber box = 611; box <= 615; ++box) {
    EXPECT_EQ(pixel(box, 20, 20), kBlue) << box;
    EXPECT_TRUE(
        dynamic_cast<PicBox&>(*m_runtime->loadedWindow(kWindow.number)->control(box)).picture().isEmpty());
  }
}

TEST_F(PictureKindsTest, AnAnimatedGifPlaysForEverAndAStillOneShowsItsFirstFrame) {
  // Red, then green, each for 30 ms; the transparent second frame of the still box is never drawn.
  const Picture twoFrames = shared(
      gif(2, 2, {Frame{.indices = {0, 0, 0, 0}, .delay = 3}, Frame{.indices = {1, 1, 1, 1}, .delay = 3}}));
  // Hidden from the start, to check that the animation waits until the box is shown.
  ElementDefinition hidden = picBox(623, {0, 0, 40, 40}, twoFrames, 1);
  hidden.visible = false;
  load(testWindow(kWindow, {picBox(621, {0, 0, 40, 40}, twoFrames, 1),
                            picBox(622, {0, 0, 40, 40}, twoFrames, 1, false), hidden}));
  // Three full red-to-green-to-red cycles, each step within 2 s, show the animation loops rather
  // than stopping after one pass.
  for (int round = 0; round < 3; ++round) {
    QTRY_COMPARE_WITH_TIMEOUT(pixel(621, 20, 20), kGreen, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(pixel(621, 20, 20), kRed, 2000);
  }
  // With animate false, the box keeps the first frame, red.
  EXPECT_EQ(pixel(622, 20, 20), kRed);
  const auto animating = [&](ElementNumber box) {
    return dynamic_cast<PicBox&>(*m_runtime->loadedWindow(kWindow.number)->control(box))
        .picture()
        .isAnimating();
  };
  EXPECT_FALSE(animating(622));
  // A hidden picture waits until it is shown, and stops again when hidden.
  EXPECT_FALSE(animating(623));
  // Checked right after the write with no waiting, so animation must start or stop within
  // writeProperty itself.
  writeProperty(kWindow.number, 623, 5, -1, 1);
  EXPECT_TRUE(animating(623));
  writeProperty(kWindow.number, 621, 5, -1, 0);
  EXPECT_FALSE(animating(621));
}

// More frames than the box keeps scaled, some drawing only half the canvas: every step shows the
// canvas as it stands, round after round, whether its scaled copy was kept or made anew.
TEST_F(PictureKindsTest, AStretchedAnimationShowsEachCanvasInTurnRoundAfterRound) {
  // whole covers all four pixels with one colour. half draws a single column, two pixels tall, at
  // the given left offset.
  const auto whole = [](std::uint8_t colour) { return Frame{.indices = Bytes(4, colour), .delay = 1}; };
  const auto half = [](int left, std::uint8_t colour) {
    return Frame{.left = left, .width = 1, .indices = Bytes(2, colour), .delay = 1};
  };
  QWidget owner;
  ShownPicture picture(&owner);
  // Six frames with colours 0 to 3, which the round table reads as red, green, blue and white.
  picture.set(shared(gif(2, 2, {whole(0), whole(1), whole(2), whole(3), half(0, 0), half(1, 1)})), Qt::white,
              false);
  const QColor kWhite(255, 255, 255);
  // The left and right halves after each frame.
  const std::vector<std::pair<QColor, QColor>> round{{kRed, kRed},     {kGreen, kGreen}, {kBlue, kBlue},
                                                     {kWhite, kWhite}, {kRed, kWhite},   {kRed, kGreen}};
  QImage shown(40, 20, QImage::Format_RGB32);
  // 18 steps are three rounds of six frames. nextFrame is called by hand, and step 0 shows the
  // first frame.
  for (int step = 0; step < 18; ++step) {
    if (step > 0) picture.nextFrame();
    QPainter painter(&shown);
    picture.draw(painter, shown.rect(), ShownPicture::Mode::Stretched);
    painter.end();
    const auto& [left, right] = round[static_cast<std::size_t>(step) % round.size()];
    EXPECT_EQ(shown.pixelColor(5, 10), left) << "step " << step;
    EXPECT_EQ(shown.pixelColor(35, 10), right) << "step " << step;
  }
}

TEST_F(PictureKindsTest, AnimationGoesOnUnderAMessageBoxAndStopsWithItsWindow) {
  const Picture twoFrames = shared(
      gif(2, 2, {Frame{.indices = {0, 0, 0, 0}, .delay = 3}, Frame{.indices = {1, 1, 1, 1}, .delay = 3}}));
  load(testWindow(kWindow, {picBox(641, {0, 0, 40, 40}, twoFrames, 1)}));
  std::set<QRgb> seenUnderTheBox;
  QTimer sampler;
  // Samples every 5 ms. The samples keep coming while messageBox runs its own loop, which is how
  // the test sees the animation go on under the box.
  QObject::connect(&sampler, &QTimer::timeout, [&] { seenUnderTheBox.insert(pixel(641, 20, 20).rgb()); });
  sampler.start(5);
  // Registered before messageBox, which does not return until the box is answered.
  answerNextBox(QString::fromUtf8("确定"), 300);
  messageBox(gbk("动画"), 0);
  sampler.stop();
  EXPECT_TRUE(seenUnderTheBox.count(kRed.rgb()));
  EXPECT_TRUE(seenUnderTheBox.count(kGreen.rgb()));

  const auto& picture =
      dynamic_cast<PicBox&>(*m_runtime->loadedWindow(kWindow.number)->control(641)).picture();
  // A QPointer becomes null if the ShownPicture is deleted, so the final check passes whether the
  // animation was deleted or just stopped.
  QPointer<const ShownPicture> animation(&picture);
  ASSERT_TRUE(animation->isAnimating());
  destroyWindow(kWindow);
  QTRY_VERIFY(!animation || !animation->isAnimating());
}

TEST_F(PictureKindsTest, AButtonShowsItsPictureInPlaceOfTheCaptionWhenThePictureShows) {
  ElementDefinition withPicture = button(651, "图片");
  std::get<ButtonSettings>(withPicture.settings).picture = shared(jpeg(16, 12, false));
  ElementDefinition broken = button(652, "文字");
  // 20 bytes that are not a picture: the button keeps its caption and shows no icon.
  std::get<ButtonSettings>(broken.settings).picture = shared(Bytes(20, 0x42));
  load(testWindow(kWindow, {withPicture, broken}));
  const auto* shown = dynamic_cast<QPushButton*>(widgetOf(kWindow.number, 651));
  EXPECT_TRUE(shown->text().isEmpty());
  // The icon takes the picture's natural size, 16×12.
  EXPECT_EQ(shown->iconSize(), QSize(16, 12));
  EXPECT_FALSE(shown->icon().isNull());
  const auto* plain = dynamic_cast<QPushButton*>(widgetOf(kWindow.number, 652));
  EXPECT_EQ(plain->text(), QString::fromUtf8("文字"));
  EXPECT_TRUE(plain->icon().isNull());
}

ElementDefinition paintedLabel(ElementNumber number, LabelSettings settings) {
  // Every label is 100×50 at the origin, the sizes the cases below are worked from.
  return {.number = number, .place = {0, 0, 100, 50}, .settings = std::move(settings)};
}

TEST_F(PictureKindsTest, ALabelDrawsItsPictureOrGradientAndFillsOnlyWhatIsLeft) {
  const Picture red = shared(jpeg(30, 20, false, 255, 0, 0));
  const Colour blue = rgb(0, 0, 255);
  load(testWindow(kWindow, {
                               paintedLabel(631, {.background = blue, .picture = red, .pictureMode = 0}),
                               paintedLabel(632, {.background = blue, .picture = red, .pictureMode = 1}),
                               paintedLabel(633, {.background = blue, .picture = red, .pictureMode = 2}),
                               paintedLabel(634, {.background = blue,
                                                  .gradientMode = 1,
                                                  .gradient1 = rgb(255, 0, 0),
                                                  .gradient2 = rgb(0, 255, 0)}),
                               paintedLabel(635, {.background = blue,
                                                  .gradientMode = 1,
                                                  .gradient1 = rgb(255, 0, 0)}),  // one colour: none
                               paintedLabel(636, {.border = 6,
                                                  .frameWidth = 5,
                                                  .frameColour1 = rgb(255, 0, 0),
                                                  .frameColour3 = rgb(0, 255, 0),
                                                  .background = blue}),
                           }));
  const struct {
    ElementNumber label;
    int x, y;
    QColor colour;
  } cases[] = {
      {631, 29, 19, kRed},  {631, 30, 19, kBlue},  {631, 29, 20, kBlue},  // natural size at the top left
      {632, 99, 49, kRed},                                                // tiled over the whole area
      {633, 34, 14, kBlue}, {633, 35, 15, kRed},   {633, 64, 34, kRed},
      {633, 65, 35, kBlue},                         // centred
      {634, 0, 25, kRed},   {634, 99, 25, kGreen},  // left to right
      {635, 50, 25, kBlue}, {636, 0, 25, kRed},    {636, 4, 25, kGreen},
      {636, 5, 25, kBlue},  // frame outside in, then the inside
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(near(pixel(c.label, c.x, c.y), c.colour))
        << c.label << " at " << c.x << "," << c.y << ": " << pixel(c.label, c.x, c.y).name().toStdString();
  }
}

}  // namespace
}  // namespace guild::test
