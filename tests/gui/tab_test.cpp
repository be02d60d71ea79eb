// Tab controls: the strip's rows, switching pages with its events, focus and visibility.
#include "forms/kinds/tab.h"

#include <QTest>

#include "app/runtime.h"
#include "core/codec.h"
#include "core/numbers.h"
#include "test_forms.h"

namespace guild::test {
namespace {

TEST(TabRows, WrapOnlyWhenAskedStretchAndKeepTheCurrentRowNextToThePage) {
  const std::vector<int> lengths{40, 50, 60, 30};
  // The strip is 100 wide; wrapping is off and tab 0 is current.
  const TabRowLayout one = layoutTabRows(lengths, 100, false, 0);
  EXPECT_EQ(one.rows, 1);
  // Offsets simply add up, 0, 40, 90, 150, so the last tab starts past the strip's end.
  EXPECT_EQ(one.tabs[3].offset, 150);  // runs past the end rather than wrapping

  // Rows of 40+50 and 60+30, each stretched to 100; the current tab's row comes first.
  const TabRowLayout several = layoutTabRows(lengths, 100, true, 2);
  ASSERT_EQ(several.rows, 2);
  // Traced: 40+50 leaves 10, shared as 5 each, giving 45 at 0 and 55 at 45; 60+30 gives 65 at 0
  // and 35 at 65; tab 2 is in the second wrapped row, yet that row is numbered 0.
  const int expected[][3] = {{0, 45, 1}, {45, 55, 1}, {0, 65, 0}, {65, 35, 0}};  // offset, length, row
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    EXPECT_EQ(several.tabs[i].offset, expected[i][0]) << i;
    EXPECT_EQ(several.tabs[i].length, expected[i][1]) << i;
    EXPECT_EQ(several.tabs[i].row, expected[i][2]) << i;
  }
  // A tab longer than the strip still gets a row of its own.
  EXPECT_EQ(layoutTabRows({150, 20}, 100, true, 0).rows, 2);
}

constexpr WindowRef kWindow{1, 11};
// kFirst is on page 0; kLater, kEarlier and kHiddenLabel are on page 1.
constexpr ElementNumber kTab = 701, kFirst = 702, kLater = 703, kEarlier = 704, kHiddenLabel = 705;

struct Seen {
  std::vector<EventNumber> events;
  bool firstShownAtPageChanged = false;
  // Returned by the handler for event 1; empty by default, which lets the switch happen, while 0
  // refuses it.
  HandlerResult aboutToChange;
} seen;

template <EventNumber E>
HandlerResult tabEvent(EventArgs) {
  seen.events.push_back(E);
  // On event 2 it records whether page 0's button is still visible.
  if (E == 2) seen.firstShownAtPageChanged = widgetOf(kWindow.number, kFirst)->isVisible();
  return E == 1 ? seen.aboutToChange : std::nullopt;
}

// Three pages: a button; an edit box, a button before it in tab order and a hidden label; nothing.
WindowDefinition tabWindow() {
  // pages lists the element numbers on each page by index; the third page has none.
  ElementDefinition tab{.number = kTab,
                        .pages = {{kFirst}, {kLater, kEarlier, kHiddenLabel}, {}},
                        .place = {0, 0, 300, 200},
                        .events = {{0, &tabEvent<0>}, {1, &tabEvent<1>}, {2, &tabEvent<2>}},
                        .settings = TabSettings{.pageCaptions = {gbk("一"), gbk("二"), gbk("三")}}};
  ElementDefinition first = button(kFirst, "甲");
  ElementDefinition later = editBox(kLater, false);
  later.tabOrder = 5;
  ElementDefinition earlier = button(kEarlier, "乙");
  // Tab order 2 comes before 5, so kEarlier takes the focus on page 1 although it is listed after
  // kLater.
  earlier.tabOrder = 2;
  ElementDefinition hidden = label(kHiddenLabel, "丙");
  hidden.visible = false;
  for (ElementDefinition* child : {&first, &later, &earlier, &hidden}) {
    child->parent = kTab;
    // Each child is parented to the tab and moved 40 down, below the strip.
    child->place.top += 40;
  }
  return testWindow(kWindow, {tab, first, later, earlier, hidden});
}

class TabTest : public OneWindowTest {
 protected:
  void SetUp() override {
    seen = Seen{};
    LiveWindow* window = load(tabWindow());
    // An active window is needed for QApplication::focusWidget() to report the focus checked
    // below.
    activate(window);
  }
  // dynamic_cast on a reference throws std::bad_cast if the control is not a Tab.
  Tab& tab() { return dynamic_cast<Tab&>(*m_runtime->loadedWindow(kWindow.number)->control(kTab)); }
  bool shown(ElementNumber element) { return widgetOf(kWindow.number, element)->isVisible(); }
  void clickTab(int page) {
    // Clicks the centre of the chosen tab's rectangle in the strip.
    QTest::mouseClick(&tab(), Qt::LeftButton, Qt::NoModifier,
                      tab().tabRects()[static_cast<std::size_t>(page)].center());
  }
};

TEST_F(TabTest, AUserSwitchRaisesItsEventsThenShowsThePageAndFocusesItsFirstControl) {
  EXPECT_TRUE(shown(kFirst));
  EXPECT_FALSE(shown(kLater));
  clickTab(1);
  // Event 1 runs first, then event 2 while the old page is still showing, then event 0 for the
  // click itself.
  EXPECT_EQ(seen.events, (std::vector<EventNumber>{1, 2, 0}));
  EXPECT_TRUE(seen.firstShownAtPageChanged);  // the old page is still shown while page changed runs
  EXPECT_EQ(tab().currentPage(), 1);
  EXPECT_FALSE(shown(kFirst));
  EXPECT_TRUE(shown(kLater));
  EXPECT_TRUE(shown(kEarlier));
  EXPECT_FALSE(shown(kHiddenLabel));
  // Focus goes to the page's control with the lowest tab order, kEarlier, not to kLater.
  EXPECT_EQ(QApplication::focusWidget(), widgetOf(kWindow.number, kEarlier));
}

TEST_F(TabTest, FalseFromAboutToChangeKeepsThePage) {
  seen.aboutToChange = 0;
  clickTab(1);
  // With the switch refused, event 2 never runs, but event 0 for the click still does.
  EXPECT_EQ(seen.events, (std::vector<EventNumber>{1, 0}));
  EXPECT_EQ(tab().currentPage(), 0);
  EXPECT_TRUE(shown(kFirst));
  EXPECT_FALSE(shown(kLater));
}

TEST_F(TabTest, AWriteOfTheCurrentPageClampsAndSwitchesWithoutEvents) {
  // 7 is past the last page index, 2, so the value is clamped to 2 and the third page is shown.
  writeProperty(kWindow.number, kTab, TabSettings::kCurrentPage, -1, 7);
  EXPECT_EQ(asInteger(readProperty(kWindow.number, kTab, TabSettings::kCurrentPage)), 2);
  EXPECT_FALSE(shown(kFirst));
  writeProperty(kWindow.number, kTab, TabSettings::kCurrentPage, -1, 1);
  EXPECT_TRUE(shown(kLater));
  EXPECT_EQ(QApplication::focusWidget(), widgetOf(kWindow.number, kEarlier));
  // Writes switch pages and move focus without raising any of the tab's events.
  EXPECT_TRUE(seen.events.empty());
}

TEST_F(TabTest, AControlOnAHiddenPageStaysHiddenUntilItsPageIsChosen) {
  // Even with property 5 written to 1, the label stays hidden while page 1 is not current.
  writeProperty(kWindow.number, kHiddenLabel, 5, -1, 1);
  EXPECT_FALSE(shown(kHiddenLabel));
  clickTab(1);
  EXPECT_TRUE(shown(kHiddenLabel));
}

TEST_F(TabTest, ClickedComesFromTheControlItselfOnly) {
  // The point lies on the tab's page area, outside every child, so the tab raises event 0.
  QTest::mouseClick(&tab(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 180));  // the empty page
  EXPECT_EQ(seen.events, (std::vector<EventNumber>{0}));
  seen.events.clear();
  QTest::mouseClick(widgetOf(kWindow.number, kFirst), Qt::LeftButton);
  QWidget* label = widgetOf(kWindow.number, kHiddenLabel);
  writeProperty(kWindow.number, kTab, TabSettings::kCurrentPage, -1, 1);
  writeProperty(kWindow.number, kHiddenLabel, 5, -1, 1);
  // After the switch the label is shown, yet clicking it raises no event on the tab, and neither
  // did the button click before it.
  QTest::mouseClick(label, Qt::LeftButton);  // a label takes no click itself
  EXPECT_TRUE(seen.events.empty());
}

}  // namespace
}  // namespace guild::test
