// The kinds' own settings and events: edit boxes, timers, labels, and the common properties.
#include <QAccessible>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

#include "app/runtime.h"
#include "box_answer.h"
#include "core/codec.h"
#include "forms/kinds/html_viewer_stand_in.h"
#include "forms/kinds/label.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/slider_bar.h"
#include "forms/kinds/timer.h"
#include "test_forms.h"

namespace guild::test {
namespace {

constexpr WindowRef kWindow{1, 11};
constexpr ElementNumber kLine = 301;
constexpr ElementNumber kLines = 302;
constexpr ElementNumber kLabel = 303;
constexpr ElementNumber kTimer = 304;
constexpr ElementNumber kButton = 305;

struct Seen {
  std::vector<std::pair<ElementNumber, Text>> changes;  // with the content read inside the event
  bool insideWrite = false;
  int changesInsideWrite = 0;
  int ticks = 0;
  int feedback = 0;
} seen;

template <ElementNumber N>
HandlerResult contentChanged(EventArgs) {
  seen.changes.emplace_back(N, asText(readProperty(kWindow.number, N, 8)));
  if (seen.insideWrite) ++seen.changesInsideWrite;
  return std::nullopt;
}

HandlerResult tick(EventArgs) {
  ++seen.ticks;
  return std::nullopt;
}

HandlerResult feedback(EventArgs) {
  ++seen.feedback;
  return std::nullopt;
}

WindowDefinition kindsWindow() {
  ElementDefinition line = editBox(kLine, false, {{0, &contentChanged<kLine>}});
  std::get<EditBoxSettings>(line.settings).content = gbk("初始");
  ElementDefinition lines = editBox(kLines, true, {{0, &contentChanged<kLines>}});
  std::get<EditBoxSettings>(lines.settings).content = gbk("第一行\r\n第二行");
  return testWindow(
      kWindow, {line,
                lines,
                label(kLabel, "招收主播", {{0, &feedback}}),
                {.number = kTimer, .visible = false, .events = {{0, &tick}}, .settings = TimerSettings{}},
                button(kButton, "按钮")});
}

class KindsTest : public OneWindowTest {
 protected:
  void SetUp() override {
    seen = Seen{};
    load(kindsWindow());
  }
  void write(ElementNumber element, std::int32_t property, const PropertyValue& value) {
    seen.insideWrite = true;
    writeProperty(kWindow.number, element, property, -1, value);
    seen.insideWrite = false;
  }
  Timer& timer() { return dynamic_cast<Timer&>(*m_runtime->loadedWindow(kWindow.number)->control(kTimer)); }
};

TEST_F(KindsTest, EditBoxesStartWithTheirContentAndRaiseNothingAtCreation) {
  EXPECT_TRUE(seen.changes.empty());
  EXPECT_EQ(asText(readProperty(kWindow.number, kLine, 8)), gbk("初始"));
  EXPECT_EQ(asText(readProperty(kWindow.number, kLines, 8)), gbk("第一行\r\n第二行"));
}

TEST_F(KindsTest, EveryContentWriteRaisesContentChangedOnceInsideTheWrite) {
  for (ElementNumber element : {kLine, kLines}) {
    write(element, 8, gbk("同样"));
    write(element, 8, gbk("同样"));
  }
  EXPECT_EQ(seen.changesInsideWrite, 4);
  ASSERT_EQ(seen.changes.size(), 4u);
  for (const auto& [element, content] : seen.changes) EXPECT_EQ(content, gbk("同样"));
}

TEST_F(KindsTest, EachUserChangeRaisesContentChangedOnce) {
  activate(m_runtime->loadedWindow(kWindow.number));
  for (ElementNumber element : {kLine, kLines}) {
    QWidget* editor = widgetOf(kWindow.number, element);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_X);
    QTest::keyClick(editor, Qt::Key_Backspace);
  }
  EXPECT_EQ(seen.changes.size(), 4u);
}

TEST_F(KindsTest, AnEmptyTextReadsBackAbsent) {
  write(kLine, 8, Text(""));
  EXPECT_TRUE(std::get<Text>(readProperty(kWindow.number, kLine, 8)).isAbsent());
}

// Hidden selection: not drawn while the focus is elsewhere, and back on focus. Without it the
// selection stays drawn.
class HiddenSelection : public OneWindowTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(HiddenSelection, IsDrawnOnlyWithTheFocusUnlessShownAlwaysAndComesBackOnFocus) {
  const auto [multiLine, hide] = GetParam();
  ElementDefinition box = editBox(kLine, multiLine);
  auto& settings = std::get<EditBoxSettings>(box.settings);
  settings.content = gbk("selected text");
  settings.selectionLength = 8;
  settings.hideSelection = hide;
  activate(load(testWindow(kWindow, {box, button(kButton, "other")})));
  QWidget* editor = widgetOf(kWindow.number, kLine);
  // A selection without the focus may be drawn in the inactive colour (Windows draws it grey, as it
  // draws the frame, which is left out).
  const QPalette palette = QApplication::palette(editor);
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
  const QColor inactive = palette.color(QPalette::Inactive, QPalette::Highlight);
  const auto highlighted = [&] {
    const QImage picture = editor->grab().toImage();
    int pixels = 0;
    for (int y = 3; y < picture.height() - 3; ++y)
      for (int x = 3; x < picture.width() - 3; ++x) {
        const QColor colour = picture.pixelColor(x, y);
        pixels += colour == highlight || colour == inactive;
      }
    return pixels;
  };
  const auto selected = [&] {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->selectedText();
    return qobject_cast<QPlainTextEdit*>(editor)->textCursor().selectedText();
  };
  const auto focusOn = [&](QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), widget);
  };

  for (int round = 0; round < 2; ++round) {
    focusOn(editor);
    EXPECT_EQ(selected(), QStringLiteral("selected"));
    EXPECT_GT(highlighted(), 0);
    focusOn(widgetOf(kWindow.number, kButton));
    if (hide)
      EXPECT_EQ(highlighted(), 0);
    else
      EXPECT_GT(highlighted(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(OneAndMultiLine, HiddenSelection,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST_F(KindsTest, TimerPeriodWrites) {
  EXPECT_FALSE(timer().isRunning());
  write(kTimer, 8, 1000);
  EXPECT_TRUE(timer().isRunning());
  QTest::qWait(300);
  // The same period leaves the running timer alone: it is not a full period away again.
  write(kTimer, 8, 1000);
  EXPECT_LT(timer().remainingTime(), 900);
  // Another period starts afresh a full period from now.
  write(kTimer, 8, 2000);
  EXPECT_GT(timer().remainingTime(), 1500);
  write(kTimer, 8, -5);
  EXPECT_FALSE(timer().isRunning());
  EXPECT_EQ(readProperty(kWindow.number, kTimer, 8), PropertyValue{0});

  write(kTimer, 8, 30);
  QTRY_VERIFY(seen.ticks >= 2);
}

TEST_F(KindsTest, ALabelCaptionWriteRaisesNothingAndReachesAssistiveTechnology) {
  auto* label = dynamic_cast<Label*>(m_runtime->loadedWindow(kWindow.number)->control(kLabel));
  write(kLabel, 8, gbk("招收男女主播"));
  EXPECT_EQ(label->caption(), QString::fromUtf8("招收男女主播"));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::StaticText);
  EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("招收男女主播"));
  // The feedback event is never raised, whatever the user does.
  QTest::mouseClick(label, Qt::LeftButton);
  QTest::mouseDClick(label, Qt::LeftButton);
  EXPECT_EQ(seen.feedback, 0);
}

struct ClampCase {
  const char* name;
  friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
  std::int32_t property;
  std::int32_t written;
  std::int32_t stored;
};

class CommonPropertyClamp : public KindsTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CommonPropertyClamp, IsStoredClampedAndApplied) {
  const ClampCase& c = GetParam();
  write(kButton, c.property, c.written);
  EXPECT_EQ(readProperty(kWindow.number, kButton, c.property), PropertyValue{c.stored});
  const QRect geometry = widgetOf(kWindow.number, kButton)->geometry();
  const int applied[] = {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
  // Qt keeps widget sizes within 16777215 and positions within its own range; ours are smaller.
  EXPECT_EQ(applied[c.property], c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommonPropertyClamp,
                         ::testing::Values(ClampCase{"leftAbove", 0, 40000, 32627},
                                           ClampCase{"leftBelow", 0, -40000, -32627},
                                           ClampCase{"topInRange", 1, -5, -5},
                                           ClampCase{"widthNegative", 2, -10, 0},
                                           ClampCase{"heightAbove", 3, 99999, 32627}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KindsTest, VisibleAndDisabledWritesActAtOnce) {
  QWidget* button = widgetOf(kWindow.number, kButton);
  write(kButton, 6, 1);
  EXPECT_FALSE(button->isEnabled());
  write(kButton, 6, 0);
  EXPECT_TRUE(button->isEnabled());
  write(kButton, 5, 0);
  EXPECT_FALSE(button->isVisible());
  write(kButton, 5, 1);
  EXPECT_TRUE(button->isVisible());
  write(kButton, 4, gbk("标记"));
  EXPECT_EQ(readProperty(kWindow.number, kButton, 4), PropertyValue{gbk("标记")});
}

TEST_F(KindsTest, WindowCaptionWritesRetitleTheWindow) {
  write(kWindow.type, 8, gbk("新标题"));
  EXPECT_EQ(m_runtime->loadedWindow(kWindow.number)->windowTitle(), QString::fromUtf8("新标题"));
}

}  // namespace
}  // namespace guild::test

namespace guild::test {
namespace {

class CreationTest : public OneWindowTest {};

TEST_F(CreationTest, FirstListedSiblingIsOnTopAndControlsKeepTheirOwnPointer) {
  WindowDefinition form = testWindow(kWindow, {label(401, "上"), label(402, "下"), button(403, "按钮")});
  form.elements[0].pointer = {kHandPointer};
  form.elements[2].place = form.elements[1].place;  // the two labels overlap exactly
  form.elements[3].pointer = {kIBeamPointer};
  LiveWindow* window = load(form);
  const QPoint inside = widgetOf(kWindow.number, 401)->geometry().center();
  EXPECT_EQ(window->childAt(inside), widgetOf(kWindow.number, 401));
  EXPECT_EQ(window->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(widgetOf(kWindow.number, 402)->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(widgetOf(kWindow.number, 403)->cursor().shape(), Qt::IBeamCursor);
  writeProperty(kWindow.number, 403, 7, -1, kHandPointer);
  EXPECT_EQ(widgetOf(kWindow.number, 403)->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace guild::test

namespace guild::test {
namespace {

// The rows of a painted label that hold text: any pixel away from the background.
std::vector<int> textRows(QWidget* label) {
  const QImage image = label->grab().toImage();
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

class LabelPaintTest : public OneWindowTest {};

TEST_F(LabelPaintTest, LineBreaksShowOnlyWithWordWrapAndWrappedTextStartsAtTheTop) {
  ElementDefinition oneLine = label(501, "第一\r\n第二");
  oneLine.place = {0, 0, 200, 60};
  ElementDefinition wrapped = oneLine;
  wrapped.number = 502;
  std::get<LabelSettings>(wrapped.settings).wordWrap = true;
  load(testWindow(kWindow, {oneLine, wrapped}));

  const std::vector<int> single = textRows(widgetOf(kWindow.number, 501));
  const std::vector<int> two = textRows(widgetOf(kWindow.number, 502));
  ASSERT_FALSE(single.empty());
  ASSERT_FALSE(two.empty());
  // One line, centred: its text lies within one line's height around the middle.
  EXPECT_LT(single.back() - single.front(), 16);
  EXPECT_GT(single.front(), 15);
  // Two lines from the top, although the vertical alignment says centre.
  EXPECT_LT(two.front(), 4);
  EXPECT_GT(two.back() - two.front(), 16);
}

TEST_F(LabelPaintTest, ALongLineShowsWhatTheLabelHoldsOfIt) {
  // Beyond its first hundred characters (drawn whole) the line lies past the label; a marquee's
  // caption goes on for a thousand characters more, mostly padding.
  const std::string start = "公会名称：岚+ 公会宣言：时光不老，我们依旧是在一起！ 成立时间：2016下半年";
  std::string rest;
  for (int i = 0; i < 100; ++i) rest += "      QQ:3076549812 ";
  ElementDefinition whole = label(503, start.c_str());
  whole.place = {0, 0, 300, 40};
  ElementDefinition longer = whole;
  longer.number = 504;
  std::get<LabelSettings>(longer.settings).caption = gbk(start + rest);
  load(testWindow(kWindow, {whole, longer}));
  const QImage expected = widgetOf(kWindow.number, 503)->grab().toImage();
  EXPECT_EQ(widgetOf(kWindow.number, 504)->grab().toImage(), expected);
  // The first part alone already fills the label to its end.
  const QRgb background = expected.pixel(expected.width() - 1, expected.height() - 1);
  bool reachesTheEnd = false;
  for (int x = expected.width() - 20; x < expected.width(); ++x) {
    for (int y = 0; y < expected.height(); ++y)
      reachesTheEnd = reachesTheEnd || expected.pixel(x, y) != background;
  }
  EXPECT_TRUE(reachesTheEnd);
}

}  // namespace
}  // namespace guild::test

namespace guild::test {
namespace {

int sliderSteps = 0;
HandlerResult sliderMoved(EventArgs) {
  ++sliderSteps;
  return std::nullopt;
}

struct SliderCase {
  const char* name;
  SliderBarSettings settings;
  int low, high, position, page, line, ticks;
  friend void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }
};

class SliderClamps : public OneWindowTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderClamps, RangeRunsFromTheSmallerBoundAndStepsFitIntoIt) {
  const SliderCase& c = GetParam();
  load(testWindow(kWindow, {{.number = 901, .place = {10, 10, 200, 40}, .settings = c.settings}}));
  const auto* slider =
      dynamic_cast<SliderBar*>(m_runtime->loadedWindow(kWindow.number)->control(901))->slider();
  EXPECT_EQ(slider->minimum(), c.low);
  EXPECT_EQ(slider->maximum(), c.high);
  EXPECT_EQ(slider->value(), c.position);
  EXPECT_EQ(slider->pageStep(), c.page);
  EXPECT_EQ(slider->singleStep(), c.line);
  EXPECT_EQ(slider->tickInterval(), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SliderClamps,
    ::testing::Values(
        SliderCase{"defaults", {}, 1, 10, 1, 5, 1, 1},
        SliderCase{"boundsSwapped", {.minimum = 50, .maximum = 20, .position = 0}, 20, 50, 20, 5, 1, 1},
        SliderCase{"positionAbove", {.position = 99}, 1, 10, 10, 5, 1, 1},
        SliderCase{"stepsTooLarge", {.tickFrequency = 40, .pageSize = 40, .lineSize = 0}, 1, 10, 1, 9, 1, 9},
        SliderCase{
            "emptyRange", {.pageSize = 5, .minimum = 3, .maximum = 3, .position = 7}, 3, 3, 3, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class SliderEvents : public OneWindowTest {};

TEST_F(SliderEvents, EveryStepOfTheUserIsAnEventAndWritesAreNone) {
  sliderSteps = 0;
  LiveWindow* window = load(testWindow(kWindow, {{.number = 902,
                                                  .place = {10, 10, 200, 40},
                                                  .events = {{0, &sliderMoved}},
                                                  .settings = SliderBarSettings{}}}));
  activate(window);
  QSlider* slider = dynamic_cast<SliderBar*>(window->control(902))->slider();
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Right);
  QTest::keyClick(slider, Qt::Key_Right);
  QTest::keyClick(slider, Qt::Key_PageDown);  // one page towards the maximum: 3 to 8
  QTest::keyClick(slider, Qt::Key_Up);        // up goes towards the minimum, as the platform's does
  EXPECT_EQ(sliderSteps, 4);
  EXPECT_EQ(asInteger(readProperty(kWindow.number, 902, 19)), 7);
  writeProperty(kWindow.number, 902, 19, -1, 4);
  writeProperty(kWindow.number, 902, 18, -1, 2);  // the range shrinks under the thumb
  EXPECT_EQ(sliderSteps, 4);
  EXPECT_EQ(asInteger(readProperty(kWindow.number, 902, 19)), 2);
}

}  // namespace
}  // namespace guild::test

namespace guild::test {
namespace {

// The Windows faces of the forms, where they are missing: an installed face that has the
// characters, at the stored size and weight.
TEST(FontSubstitution, MissingChineseFacesFallBackToInstalledOnesAtTheirSizeAndWeight) {
  const struct {
    const char* face;
    std::int32_t height;
    std::int32_t weight;
  } cases[] = {{"华文彩云", 48, kBold}, {"华文楷体", 16, 400}, {"华文行楷", 35, kBold}, {"SimSun", 12, 400}};
  for (const auto& c : cases) {
    const QFont font = toQFont(Font{.height = c.height, .weight = c.weight, .face = gbk(c.face)});
    const QFontInfo info(font);
    SCOPED_TRACE(c.face);
    EXPECT_TRUE(QFontDatabase::families().contains(info.family())) << info.family().toStdString();
    EXPECT_EQ(info.pixelSize(), c.height);
    EXPECT_EQ(info.bold(), c.weight == kBold);
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x5C9A)));  // 岚
  }
}

// A browser box whose engine cannot run shows our own page with its address, and the window goes on
// working: on Linux its library cannot be loaded (none beside this test program); under wine the
// loader of Windows' own web view finds no runtime, and the page names the one it needs.
TEST_F(OneWindowTest, ABrowserBoxWhoseEngineCannotRunShowsOurPageWithItsAddress) {
  // Not the page that a root user gets when the engine's sandbox would refuse to run.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  constexpr ElementNumber kBox = 901;
  LiveWindow* window =
      load(testWindow(kWindow, {{.number = kBox,
                                 .place = {0, 0, 300, 150},
                                 .settings = HtmlViewerSettings{.address = gbk("http://127.0.0.1/页面")}},
                                label(kLabel, "旁边")}));
  auto* box = dynamic_cast<HtmlViewerStandIn*>(window->control(kBox));
  ASSERT_NE(box, nullptr);
#ifdef _WIN32
  EXPECT_TRUE(box->text().startsWith(QString::fromUtf8(
      "此电脑没有网页组件\n显示网页需要 Microsoft Edge WebView2 运行时 114.0.1823.32 或更新的版本。")))
      << box->text().toStdString();
#else
  EXPECT_TRUE(box->text().startsWith(QString::fromUtf8("此版本在浏览器中显示网页\n")));
#endif
  EXPECT_TRUE(box->text().endsWith(QString::fromUtf8("\nhttp://127.0.0.1/页面")));
  writeProperty(kWindow.number, kLabel, 8, -1, gbk("仍可用"));
  EXPECT_EQ(asText(readProperty(kWindow.number, kLabel, 8)), gbk("仍可用"));
}

}  // namespace
}  // namespace guild::test
