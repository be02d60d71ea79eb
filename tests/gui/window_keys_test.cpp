// Esc, Enter and Tab, and the common events that handlers can swallow.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/runtime.h"
#include "box_answer.h"
#include "core/codec.h"
#include "test_forms.h"

namespace guild::test {
namespace {

// keysWindow lists the elements in the order of these numbers, and that order sets the Tab order.
constexpr WindowRef kWindow{1, 11};
constexpr ElementNumber kDefault = 201;
constexpr ElementNumber kPlain = 202;
constexpr ElementNumber kLine = 203;
constexpr ElementNumber kLines = 204;
constexpr ElementNumber kHidden = 205;
constexpr ElementNumber kDisabled = 206;
constexpr ElementNumber kNoTabStop = 207;
constexpr ElementNumber kLabel = 208;

// Handler state, global for the same reason as in the web tests, and reset by each fixture. In the
// result fields, nullopt lets the control's own handling run, 0 swallows the input, and for
// characters another value replaces it.
struct Seen {
  std::vector<ElementNumber> clicks;
  int closeAsks = 0;
  std::vector<std::int32_t> mouseArgs;
  HandlerResult pressResult;
  HandlerResult characterResult;
  HandlerResult keyResult;
  std::vector<std::int32_t> windowKeys;
} seen;

// One instance per element, so each button's binding records which button was clicked.
template <ElementNumber N>
HandlerResult clicked(EventArgs) {
  seen.clicks.push_back(N);
  return std::nullopt;
}

// Returns 0 to every close request, so Esc asks to close without closing.
HandlerResult refuseClose(EventArgs) {
  ++seen.closeAsks;
  return 0;
}

// Keeps the last press's arguments and returns pressResult. The tests show x and y in the
// element's client area, then 0 with no modifier and 2 with Shift.
HandlerResult leftDown(EventArgs args) {
  seen.mouseArgs.assign(args.begin(), args.end());
  return seen.pressResult;
}

HandlerResult character(EventArgs) { return seen.characterResult; }
HandlerResult keyDown(EventArgs) { return seen.keyResult; }
HandlerResult windowKeyDown(EventArgs args) {
  // The first argument is the key code; Qt::Key_A compares equal to 'A'.
  seen.windowKeys.push_back(args[0]);
  return std::nullopt;
}

ElementDefinition withFlags(ElementDefinition element, bool visible, bool disabled, bool tabStop) {
  element.visible = visible;
  element.disabled = disabled;
  element.tabStop = tabStop;
  return element;
}

// Listed: the default button, a plain button, a one-line and a multi-line edit box, then three
// buttons that are no focus candidates (hidden, disabled, without tab stop).
WindowDefinition keysWindow() {
  // The default button is bound to click 0 and left press -1, the one-line edit to -11 and -9, and
  // the label to -1. The window itself binds 1 for close requests and -9 for its keys.
  return testWindow(
      kWindow,
      {button(kDefault, "默认", {{0, &clicked<kDefault>}, {-1, &leftDown}}, 1),
       button(kPlain, "普通", {{0, &clicked<kPlain>}}),
       editBox(kLine, false, {{-11, &character}, {-9, &keyDown}}), editBox(kLines, true),
       withFlags(button(kHidden, "隐藏", {{0, &clicked<kHidden>}}, 1), false, false, true),
       withFlags(button(kDisabled, "禁止"), true, true, true),
       withFlags(button(kNoTabStop, "无"), true, false, false), label(kLabel, "标签", {{-1, &leftDown}})},
      {{1, &refuseClose}, {-9, &windowKeyDown}});
}

class WindowKeysTest : public OneWindowTest {
 protected:
  void SetUp() override {
    seen = Seen{};
    m_window = load(keysWindow());
    activate(m_window);
  }
  void focusOn(ElementNumber element) {
    widgetOf(kWindow.number, element)->setFocus();
    QCoreApplication::processEvents();
  }
  // Returns 0 when none of the listed elements holds focus; the label is not checked.
  ElementNumber focused() const {
    for (ElementNumber element : {kDefault, kPlain, kLine, kLines, kHidden, kDisabled, kNoTabStop}) {
      if (widgetOf(kWindow.number, element)->hasFocus()) return element;
    }
    return 0;
  }

  LiveWindow* m_window = nullptr;
};

// The hidden, disabled and no-tab-stop buttons are skipped, so the first focus lands on kLines.
TEST_F(WindowKeysTest, FirstFocusGoesToTheLastListedCandidate) { EXPECT_EQ(focused(), kLines); }

struct EnterCase {
  const char* name;
  // PrintTo lets gtest print a case by its name instead of by its bytes.
  friend void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }
  ElementNumber focus;
  std::vector<ElementNumber> clicks;
};

class EnterKey : public WindowKeysTest, public ::testing::WithParamInterface<EnterCase> {};

// Enter in the one-line edit or on any button clicks the default button once; in the multi-line
// edit it clicks nothing.
TEST_P(EnterKey, ClicksTheDefaultButtonUnlessTheFocusWantsIt) {
  focusOn(GetParam().focus);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(seen.clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterKey,
                         ::testing::Values(EnterCase{"fromOneLineEdit", kLine, {kDefault}},
                                           EnterCase{"fromPlainButton", kPlain, {kDefault}},
                                           EnterCase{"fromDefaultButton", kDefault, {kDefault}},
                                           EnterCase{"inMultiLineEdit", kLines, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowKeysTest, EnterInAMultiLineEditBreaksTheLine) {
  focusOn(kLines);
  QTest::keyClicks(QApplication::focusWidget(), "ab");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClicks(QApplication::focusWidget(), "c");
  // Property 8 reports the line break as \r\n.
  EXPECT_EQ(asText(readProperty(kWindow.number, kLines, 8)), Text("ab\r\nc"));
}

TEST_F(WindowKeysTest, TabAndShiftTabWalkTheCandidatesAndWrap) {
  focusOn(kLines);
  std::vector<ElementNumber> forward;
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    forward.push_back(focused());
  }
  // From kLines, Tab walks the list backwards, skipping the three non-candidates, and wraps from
  // kDefault back to kLines. Shift+Tab retraces the same path.
  EXPECT_EQ(forward, (std::vector<ElementNumber>{kLine, kPlain, kDefault, kLines, kLine}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(focused(), kLines);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(focused(), kDefault);
}

TEST_F(WindowKeysTest, EscAsksToCloseFromAnyControl) {
  for (ElementNumber element : {kLine, kLines, kPlain}) {
    focusOn(element);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
  // Each Esc asks once, and refuseClose keeps the window visible.
  EXPECT_EQ(seen.closeAsks, 3);
  EXPECT_TRUE(m_window->isVisible());
}

// The platform makes each key event at the same place on the stack; so does this.
[[gnu::noinline]] std::uintptr_t sendKeyPress(QWidget* receiver, int key) {
  // noinline makes both calls from one test build the event in a frame at the same depth, so the
  // two events can share an address. The address is returned for comparison.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(receiver, &press);
  return reinterpret_cast<std::uintptr_t>(&press);
}

TEST_F(WindowKeysTest, AKeyMadeWhereTheLastOneWasReachesTheWindowOnceTheFocusLeftTheControl) {
  focusOn(kLine);
  const std::uintptr_t typed = sendKeyPress(QApplication::focusWidget(), Qt::Key_A);
  QApplication::focusWidget()->clearFocus();
  const std::uintptr_t escape = sendKeyPress(m_window, Qt::Key_Escape);
  // The check is only meaningful when the Esc event reused the typed key's address, so other runs
  // are skipped.
  if (typed != escape) GTEST_SKIP() << "the two key events were not made at the same address";
  EXPECT_EQ(seen.closeAsks, 1);
}

// A key for a control raises the control's events only, even one that the control leaves to its
// parents (F5 in an edit box).
TEST_F(WindowKeysTest, OnlyKeysGoingToTheWindowItselfRaiseItsOwnKeyEvents) {
  // With no focus, the key goes to the window itself and is recorded as 'A'. B and F5 then go to
  // the edit box and must add nothing.
  QApplication::focusWidget()->clearFocus();
  sendKeyPress(m_window, Qt::Key_A);
  focusOn(kLine);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
  EXPECT_EQ(seen.windowKeys, std::vector<std::int32_t>{'A'});
}

TEST_F(WindowKeysTest, ALeftPressHandlerCanSwallowTheClick) {
  auto* defaultButton = widgetOf(kWindow.number, kDefault);
  // Trace: with 0, the press at (5, 7) records {5, 7, 0} and no click. With nullopt and Shift at
  // (6, 8), it records {6, 8, 2} and one click.
  seen.pressResult = 0;
  QTest::mouseClick(defaultButton, Qt::LeftButton, {}, QPoint(5, 7));
  EXPECT_TRUE(seen.clicks.empty());
  EXPECT_EQ(seen.mouseArgs, (std::vector<std::int32_t>{5, 7, 0}));

  seen.pressResult = std::nullopt;
  QTest::mouseClick(defaultButton, Qt::LeftButton, Qt::ShiftModifier, QPoint(6, 8));
  EXPECT_EQ(seen.clicks, std::vector<ElementNumber>{kDefault});
  EXPECT_EQ(seen.mouseArgs, (std::vector<std::int32_t>{6, 8, 2}));
}

TEST_F(WindowKeysTest, PositionsAreInTheElementsOwnClientArea) {
  // The label receives coordinates relative to itself, not to the window.
  QTest::mouseClick(widgetOf(kWindow.number, kLabel), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_EQ(seen.mouseArgs, (std::vector<std::int32_t>{3, 4, 0}));
}

TEST_F(WindowKeysTest, CharacterAndKeyHandlersSwallowOrReplace) {
  focusOn(kLine);
  QWidget* line = QApplication::focusWidget();
  // Trace: a is replaced by B, c is swallowed by the character handler's 0, d is swallowed by the
  // key handler's 0, and e passes through, giving Be.
  seen.characterResult = static_cast<std::int32_t>('B');
  QTest::keyClicks(line, "a");
  seen.characterResult = 0;
  QTest::keyClicks(line, "c");
  seen.characterResult = std::nullopt;
  seen.keyResult = 0;
  QTest::keyClicks(line, "d");
  seen.keyResult = std::nullopt;
  QTest::keyClicks(line, "e");
  EXPECT_EQ(asText(readProperty(kWindow.number, kLine, 8)), Text("Be"));
}

class WindowKeysWithoutEsc : public OneWindowTest {};

TEST_F(WindowKeysWithoutEsc, EscDoesNothingWhenTheWindowSaysSo) {
  // This fixture does not reset seen, so the test does it. elements[0] carries the window's own
  // settings.
  seen = Seen{};
  WindowDefinition form = keysWindow();
  std::get<WindowSettings>(form.elements[0].settings).escCloses = false;
  activate(load(form));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(seen.closeAsks, 0);
}

}  // namespace
}  // namespace guild::test
