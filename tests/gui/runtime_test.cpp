// The window chain: loading, modal loops, the deferred destroy, the close rules, the end.
#include "app/runtime.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "box_answer.h"
#include "core/codec.h"
#include "test_forms.h"

namespace guild::test {
namespace {

// The first value is the window number and the second its type, matching how OneWindowTest builds
// a WindowRef from the number and typeNumber().
constexpr WindowRef kOpener{1, 11};
constexpr WindowRef kDialog{2, 22};
constexpr ElementNumber kOpenButton = 101;

// What the handlers saw; reset by every test.
struct Seen {
  // Handler calls in the order they ran; the modal test expects exactly open, inside, returned.
  std::vector<std::string> log;
  int beingDestroyed = 0;
  // Read by canBeClosed: false refuses the close, true lets it go through.
  bool allowClose = false;
  // Starts true, so the later EXPECT_FALSE passes only if dialogTick really measured a disabled
  // opener.
  bool openerEnabledWhileModal = true;
  bool windowIntactAfterDestroy = false;
  int exitRoutineRuns = 0;
  bool windowsGoneAtExit = false;
} seen;

class RuntimeTest : public GuiTest {
 protected:
  // The handlers are free functions with no test object to reach, so they write into the global
  // seen, which is cleared before each test.
  void SetUp() override { seen = Seen{}; }
};

HandlerResult logBeingDestroyed(EventArgs) {
  ++seen.beingDestroyed;
  return std::nullopt;
}

// loadWindow with true does not return until the dialog is gone, so "returned" is logged only
// after everything that ran inside the modal loop.
HandlerResult openDialogModal(EventArgs) {
  seen.log.push_back("open");
  loadWindow(kDialog, true);
  seen.log.push_back("returned");
  return std::nullopt;
}

// The dialog's own timer acts from inside the modal loop: it ticks only once the dialog exists.
HandlerResult dialogTick(EventArgs) {
  // Acts on the first tick only: after "inside" is appended the last entry differs, so further
  // ticks before the dialog is really removed do nothing.
  if (seen.log.back() != "open") return std::nullopt;
  seen.log.push_back("inside");
  // Read while the modal loop is still running, so it captures the opener's state during the modal
  // phase.
  seen.openerEnabledWhileModal = Runtime::current().loadedWindow(kOpener.number)->isEnabled();
  // Removing the dialog is what ends the modal loop that openDialogModal is waiting in.
  destroyWindow(kDialog);
  return std::nullopt;
}

TEST_F(RuntimeTest, ModalOpeningDisablesTheOpenerUntilTheDialogIsGone) {
  const ElementDefinition timer{
      .number = 301, .events = {{0, &dialogTick}}, .settings = TimerSettings{.period = 20}};
  Runtime runtime({testWindow(kOpener, {button(kOpenButton, "打开", {{0, &openDialogModal}})}),
                   testWindow(kDialog, {timer})});
  ASSERT_TRUE(runtime.loadWindow(kOpener, false));
  LiveWindow* opener = runtime.loadedWindow(kOpener.number);
  // click() runs the handler synchronously, so the whole modal sequence has already finished when
  // it returns.
  static_cast<QPushButton*>(widgetOf(kOpener.number, kOpenButton))->click();

  EXPECT_EQ(seen.log, (std::vector<std::string>{"open", "inside", "returned"}));
  EXPECT_FALSE(seen.openerEnabledWhileModal);
  EXPECT_TRUE(opener->isEnabled());
  EXPECT_EQ(runtime.loadedWindow(kDialog.number), nullptr);
}

// Kept outside Seen, so the test that uses it resets it itself.
int asked = 0;
HandlerResult askOnce(EventArgs) {
  ++asked;
  messageBox(gbk("已生成"), 0);
  return std::nullopt;
}

// The darkest grey of a button's caption: a caption drawn greyed out, as Qt draws a disabled control,
// is lighter. The frame and the focus frame around the caption (black in the Windows style) are
// left out.
int darkest(const QImage& picture) {
  // Starts at white; a picture of 10 pixels or less in either direction leaves the loops empty and
  // returns 255.
  int level = 255;
  // The 5-pixel margin on every side keeps the frame and the focus frame out of the minimum.
  for (int y = 5; y < picture.height() - 5; ++y)
    for (int x = 5; x < picture.width() - 5; ++x) level = std::min(level, qGray(picture.pixel(x, y)));
  return level;
}

// While a message box is open the program's windows are disabled, also to assistive technology:
// its press on a button behind the box reaches no handler. Their captions are not greyed out.
TEST_F(RuntimeTest, AMessageBoxDisablesEveryWindowForAssistiveTechnologyButKeepsTheirLook) {
  asked = 0;
  constexpr ElementNumber kOther = 102;
  Runtime runtime(
      {testWindow(kOpener, {button(kOpenButton, "生成", {{0, &askOnce}}), button(kOther, "其他")})});
  ASSERT_TRUE(runtime.loadWindow(kOpener, false));
  LiveWindow* window = runtime.loadedWindow(kOpener.number);
  activate(window);
  QWidget* other = widgetOf(kOpener.number, kOther);
  // The reference level, taken before any box opens.
  const QImage before = other->grab().toImage();
  // The asking button as assistive technology sees it; its press action is the click used below.
  QAccessibleInterface* ask = QAccessible::queryAccessibleInterface(widgetOf(kOpener.number, kOpenButton));
  ASSERT_NE(ask, nullptr);
  ASSERT_NE(ask->actionInterface(), nullptr);

  bool disabledForAssistiveTechnology = false;
  bool lookKept = false;
  // Runs while the box is open: it records the disabled state and the caption's darkness, then
  // presses again, and that press must not reach askOnce.
  auto box = answerNextBox(QString::fromUtf8("确定"), 0, [&](const SeenBox&) {
    disabledForAssistiveTechnology = ask->state().disabled;
    lookKept = darkest(other->grab().toImage()) == darkest(before);
    // A press, as assistive technology makes it, clicks a little later: give it the time.
    ask->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(300);
  });
  // The first press is what opens the box, and it clicks a little later, so the test waits for the
  // box below.
  ask->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->seen; }, 5000));
  // Leaves time for the press made under the box to land; asked must still be 1 afterwards.
  QTest::qWait(300);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(disabledForAssistiveTechnology);
  EXPECT_TRUE(lookKept);
  // Once the box is closed, the window and the button are usable again.
  EXPECT_TRUE(window->isEnabled());
  EXPECT_FALSE(ask->state().disabled);
}

HandlerResult destroyOwnWindowTwice(EventArgs) {
  destroyWindow(kOpener);
  // The second call must not queue a second destroy; beingDestroyed is expected to be 1.
  destroyWindow(kOpener);
  LiveWindow* window = Runtime::current().loadedWindow(kOpener.number);
  // Destroy is deferred, so inside the same handler the window is still loaded and visible.
  seen.windowIntactAfterDestroy = window && window->isVisible();
  return std::nullopt;
}

TEST_F(RuntimeTest, DestroyIsDeferredAndHappensOnce) {
  Runtime runtime({testWindow(kOpener, {button(kOpenButton, "关闭", {{0, &destroyOwnWindowTwice}})},
                              {{2, &logBeingDestroyed}})});
  runtime.loadWindow(kOpener, false);
  static_cast<QPushButton*>(widgetOf(kOpener.number, kOpenButton))->click();
  EXPECT_TRUE(seen.windowIntactAfterDestroy);
  // QTRY_COMPARE keeps processing events until the deferred destroy has removed the window.
  QTRY_COMPARE(runtime.loadedWindow(kOpener.number), nullptr);
  // Gives a second, wrongly queued destroy time to run before the count is checked.
  QTest::qWait(20);
  EXPECT_EQ(seen.beingDestroyed, 1);

  // A destroyed window can be loaded again, afresh.
  EXPECT_TRUE(runtime.loadWindow(kOpener, false));
  EXPECT_NE(runtime.loadedWindow(kOpener.number), nullptr);
}

HandlerResult destroyAndReload(EventArgs) {
  LiveWindow* before = Runtime::current().loadedWindow(kOpener.number);
  destroyWindow(kOpener);
  // Reloading while the destroy is still pending finishes that destroy first, so the handler bound
  // to event 2 runs once and a new LiveWindow takes the number.
  loadWindow(kOpener, false);
  LiveWindow* after = Runtime::current().loadedWindow(kOpener.number);
  seen.log.push_back(after && after != before ? "new instance" : "same instance");
  return std::nullopt;
}

TEST_F(RuntimeTest, AWindowBeingDestroyedIsFinishedAndCreatedAnew) {
  Runtime runtime({testWindow(kOpener, {button(kOpenButton, "重开", {{0, &destroyAndReload}})},
                              {{2, &logBeingDestroyed}})});
  runtime.loadWindow(kOpener, false);
  static_cast<QPushButton*>(widgetOf(kOpener.number, kOpenButton))->click();
  EXPECT_EQ(seen.log, std::vector<std::string>{"new instance"});
  EXPECT_EQ(seen.beingDestroyed, 1);
}

TEST_F(RuntimeTest, AnOpenWindowIsActivatedNotDuplicatedEvenWhenModalIsAsked) {
  Runtime runtime({testWindow(kOpener, {})});
  ASSERT_TRUE(runtime.loadWindow(kOpener, false));
  LiveWindow* first = runtime.loadedWindow(kOpener.number);
  // Were a modal loop started, this timer would end it and the check below would fail.
  bool loopRan = false;
  // The lambda captures loopRan and the test by reference; QTRY_VERIFY at the end keeps the test
  // running until it has fired, so it never runs after these locals are gone.
  QTimer::singleShot(200, [&] {
    loopRan = true;
    destroyWindow(kOpener);
  });
  // The window is already loaded, so even a modal request returns true at once, with no loop and
  // no second window.
  EXPECT_TRUE(runtime.loadWindow(kOpener, true));
  EXPECT_FALSE(loopRan);
  EXPECT_EQ(runtime.loadedWindow(kOpener.number), first);
  int windows = 0;
  // Counts top-level widgets that are LiveWindow; exactly one must exist.
  for (QWidget* widget : QApplication::topLevelWidgets())
    windows += qobject_cast<LiveWindow*>(widget) ? 1 : 0;
  EXPECT_EQ(windows, 1);
  QTRY_VERIFY(loopRan);
}

TEST_F(RuntimeTest, UnknownWindowsAreNotLoaded) {
  Runtime runtime({testWindow(kOpener, {})});
  // kDialog is not among this runtime's definitions, so loading it fails.
  EXPECT_FALSE(runtime.loadWindow(kDialog, false));
}

HandlerResult closeRequested(EventArgs) {
  seen.log.push_back("close requested");
  return std::nullopt;
}

HandlerResult canBeClosed(EventArgs) {
  seen.log.push_back("can be closed");
  // An empty result lets the close proceed; a result holding 0 refuses it.
  return seen.allowClose ? HandlerResult{} : HandlerResult{0};
}

TEST_F(RuntimeTest, CanBeClosedFalseRefusesTheClose) {
  Runtime runtime({testWindow(kOpener, {}, {{12, &closeRequested}, {1, &canBeClosed}})});
  runtime.loadWindow(kOpener, false);
  LiveWindow* window = runtime.loadedWindow(kOpener.number);
  window->close();
  // The handler on event 12 runs before the one on event 1, and the refused close leaves the same
  // window loaded and visible.
  EXPECT_EQ(seen.log, (std::vector<std::string>{"close requested", "can be closed"}));
  EXPECT_EQ(runtime.loadedWindow(kOpener.number), window);
  EXPECT_TRUE(window->isVisible());

  seen.allowClose = true;
  window->close();
  // With the close allowed, the window is gone from the runtime as soon as close() returns.
  EXPECT_EQ(runtime.loadedWindow(kOpener.number), nullptr);
}

HandlerResult destroyInCreated(EventArgs) {
  // Destroys the only window from its event 0 handler, while run() is starting it.
  destroyWindow(kOpener);
  return std::nullopt;
}

void countingExitRoutine() {
  ++seen.exitRoutineRuns;
  // Checks both the runtime's own record and Qt's top-level widgets, so the routine sees whether
  // every window was really gone.
  bool anyWindow = Runtime::current().loadedWindow(kOpener.number) != nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    anyWindow |= qobject_cast<LiveWindow*>(widget) != nullptr;
  seen.windowsGoneAtExit = !anyWindow;
}

TEST_F(RuntimeTest, DestroyInTheCreatedHandlerEndsTheRunWithZeroAndExitRoutinesRunOnceAfterwards) {
  Runtime runtime({testWindow(kOpener, {}, {{0, &destroyInCreated}})});
  runtime.registerExitRoutine(&countingExitRoutine);
  // The same routine is registered twice, yet it is expected to run only once, and the later
  // endSequence does not run it again.
  runtime.registerExitRoutine(&countingExitRoutine);
  EXPECT_EQ(runtime.run(kOpener), 0);
  EXPECT_EQ(seen.exitRoutineRuns, 1);
  EXPECT_TRUE(seen.windowsGoneAtExit);
  runtime.endSequence();
  EXPECT_EQ(seen.exitRoutineRuns, 1);
}

TEST_F(RuntimeTest, ClosingTheLastWindowEndsTheMainLoopWithZero) {
  Runtime runtime({testWindow(kOpener, {})});
  // whenShown waits until run() has shown the window; closing the only window then ends the main
  // loop with 0.
  whenShown(kOpener.number, [&] { runtime.loadedWindow(kOpener.number)->close(); });
  EXPECT_EQ(runtime.run(kOpener), 0);
}

struct BoxCase {
  const char* name;
  // PrintTo sits between the fields but is not a data member, so aggregate initialisation still
  // fills name, kind, press, result and buttons in that order.
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
  std::int32_t kind;
  const char* press;
  std::int32_t result;
  std::vector<const char*> buttons;
};

class MessageBoxResult : public GuiTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxResult, IsTheButtonIdentifierMinusOne) {
  const BoxCase& c = GetParam();
  auto box = answerNextBox(QString::fromUtf8(c.press));
  const std::int32_t result = messageBox(gbk("内容"), c.kind, gbk("标题"));
  ASSERT_TRUE(box->seen);
  EXPECT_EQ(result, c.result);
  QStringList expected;
  for (const char* button : c.buttons) expected << QString::fromUtf8(button);
  EXPECT_EQ(box->buttons, expected);
  EXPECT_EQ(box->title, QString::fromUtf8("标题"));
  EXPECT_EQ(box->text, QString::fromUtf8("内容"));
}

// Each result depends on the button alone, not on the kind: OK 0, Cancel 1, Abort 2, Retry 3,
// Ignore 4, Yes 5, No 6, so Cancel gives 1 under kind 1 and under kind 3 alike; the last argument
// names each case after its name field.
INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxResult,
                         ::testing::Values(BoxCase{"ok", 0, "确定", 0, {"确定"}},
                                           BoxCase{"okCancel", 1, "取消", 1, {"确定", "取消"}},
                                           BoxCase{"abort", 2, "中止", 2, {"中止", "重试", "忽略"}},
                                           BoxCase{"retry", 2, "重试", 3, {"中止", "重试", "忽略"}},
                                           BoxCase{"ignore", 2, "忽略", 4, {"中止", "重试", "忽略"}},
                                           BoxCase{"yes", 4, "是", 5, {"是", "否"}},
                                           BoxCase{"no", 4, "否", 6, {"是", "否"}},
                                           BoxCase{"yesNoCancel", 3, "取消", 1, {"是", "否", "取消"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeTest, MessageBoxDefaultsAndTimersUnderIt) {
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  // A 20 ms timer has to tick at least three times while messageBox blocks, so timers keep being
  // served while a box is open.
  timer.start(20);
  auto box = answerNextBox(QString::fromUtf8("是"), 200);
  EXPECT_EQ(messageBox(gbk("是否退出"), 4), 5);
  // With no title given, the box shows this default title, and the default button is the first one
  // of kind 4.
  EXPECT_EQ(box->title, QString::fromUtf8("信息："));
  EXPECT_EQ(box->defaultButton, QString::fromUtf8("是"));
  EXPECT_GE(ticks, 3);

  // An absent text shows an empty box; a line break shows as one.
  auto empty = answerNextBox(QString::fromUtf8("确定"));
  messageBox(Text(), 0);
  EXPECT_EQ(empty->text, QString());
  auto lines = answerNextBox(QString::fromUtf8("确定"));
  messageBox(gbk("一\r\n二"), 0);
  // CR LF in the text arrives as a single line break.
  EXPECT_EQ(lines->text, QString::fromUtf8("一\n二"));
}

// A centred window keeps its centred place where it fits on the screen's available area, and
// starts at the area's left or top where it is larger, so that its caption bar stays reachable.
TEST_F(RuntimeTest, ACentredWindowLargerThanTheScreenStartsAtItsTopLeft) {
  // The available area leaves out the space taken by panels; a window that fits is centred on the
  // full screen size, not on the area.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize screen = QGuiApplication::primaryScreen()->size();
  struct Case {
    QSize size;
    QPoint expected;
  };
  // For example, on a 1920 x 1080 screen a 300 x 200 window expected at (810, 440); a window wider
  // than the area keeps its centred y but starts at area.left().
  const Case cases[] = {
      {{300, 200}, {(screen.width() - 300) / 2, (screen.height() - 200) / 2}},
      {{area.width() + 200, 200}, {area.left(), (screen.height() - 200) / 2}},
      {{300, area.height() + 100}, {(screen.width() - 300) / 2, area.top()}},
      {{area.width() + 1, area.height() + 1}, area.topLeft()},
  };
  for (const Case& c : cases) {
    WindowDefinition window = testWindow(kOpener, {});
    // elements[0] is the window's own element, because testWindow puts it first, so this sets the
    // window's size.
    window.elements[0].place = {0, 0, c.size.width(), c.size.height()};
    // Each case gets a fresh runtime, so no window is left over from the previous case.
    Runtime runtime({window});
    ASSERT_TRUE(runtime.loadWindow(kOpener, false));
    EXPECT_EQ(runtime.loadedWindow(kOpener.number)->pos(), c.expected)
        << c.size.width() << " x " << c.size.height();
  }
}

}  // namespace
}  // namespace guild::test
