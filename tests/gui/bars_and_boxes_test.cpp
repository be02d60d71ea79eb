// The status bar, the hyperlink box, the date box and the roll-up menu.
#include <QDateTimeEdit>
#include <QHelpEvent>
#include <QLocale>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include "app/runtime.h"
#include "core/codec.h"
#include "forms/kinds/date_picker.h"
#include "forms/kinds/outlook_bar.h"
#include "forms/kinds/status_bar.h"
#include "test_forms.h"

namespace guild::test {
namespace {

// The window every test here loads; controls are then looked up in it by element number.
constexpr WindowRef kWindow{1, 11};

class StatusBarTest : public OneWindowTest {
 protected:
  // Looks the control up afresh on each call and casts it, so it is only valid after load() and
  // only for an element that is a status bar.
  StatusBar& bar(ElementNumber number) {
    return dynamic_cast<StatusBar&>(*m_runtime->loadedWindow(kWindow.number)->control(number));
  }
};

// Builds a status bar at 5,5 sized 100 by 10 with a size grip; the tests below show position 0
// docks it at the bottom, 1 at the top, and 2 leaves it at this place.
ElementDefinition statusBar(ElementNumber number, std::vector<StatusPane> panes, std::int32_t position = 0) {
  return {.number = number,
          .place = {5, 5, 100, 10},
          .settings = StatusBarSettings{.position = position, .sizeGrip = true, .panes = std::move(panes)}};
}

TEST_F(StatusBarTest, PartsRunFromTheLeftAndADockedBarSpansItsWindow) {
  LiveWindow* window = load(
      testWindow(kWindow, {statusBar(801, {{.width = 150}, {.width = 156}, {.width = -1}, {.width = 40}}),
                           statusBar(802, {}, 1), statusBar(803, {{.width = 20}}, 2)}));
  // Edges are running sums of the widths: 150, then 150+156=306; the -1 part stretches to the
  // window's right edge, so the 40-wide part after it adds no edge.
  EXPECT_EQ(bar(801).partEdges(), (std::vector<int>{150, 306, window->width()}));
  EXPECT_EQ(bar(802).partEdges(), (std::vector<int>{window->width()}));  // one empty part
  // Docked at the bottom: the bar's last row is the window's last pixel row, its height minus one.
  EXPECT_EQ(bar(801).geometry().bottom(), window->height() - 1);
  EXPECT_EQ(bar(801).width(), window->width());
  EXPECT_EQ(bar(802).y(), 0);
  EXPECT_EQ(bar(803).geometry(), QRect(5, 5, 100, 10));  // placed freely

  // Grows the window by 50 by 30 to show the docked bar follows the resize instead of keeping its
  // first geometry.
  window->resize(window->width() + 50, window->height() + 30);
  EXPECT_EQ(bar(801).geometry().bottom(), window->height() - 1);
  EXPECT_EQ(bar(801).width(), window->width());
  writeProperty(kWindow.number, 801, 1, -1, 3);  // a docked bar stays docked whatever is written
  EXPECT_EQ(bar(801).geometry().bottom(), window->height() - 1);
}

TEST_F(StatusBarTest, EachPartHasItsOwnTooltipAndTheBarReadsItsTexts) {
  load(testWindow(kWindow, {statusBar(801, {{.width = 150, .text = gbk("岚栖"), .tooltip = gbk("公会")},
                                            {.width = -1, .text = gbk("欢迎")}})}));
  // The point 20,5 lies in the first part, which ends at 150, so that part's own tooltip is shown.
  QHelpEvent onFirst(QEvent::ToolTip, QPoint(20, 5), bar(801).mapToGlobal(QPoint(20, 5)));
  QCoreApplication::sendEvent(&bar(801), &onFirst);
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8("公会"));
  // At x 200 the point lies in the second part, which has no tooltip, so the bar leaves the event
  // unaccepted and shows nothing.
  QHelpEvent onSecond(QEvent::ToolTip, QPoint(200, 5), bar(801).mapToGlobal(QPoint(200, 5)));
  QCoreApplication::sendEvent(&bar(801), &onSecond);
  EXPECT_FALSE(onSecond.isAccepted());
  // The accessible name joins the parts' texts with one space.
  EXPECT_EQ(bar(801).accessibleName(), QString::fromUtf8("岚栖 欢迎"));
}

// Shared across tests, so every test that checks it resets it to zero first.
int dateChanges = 0;
HandlerResult dateChanged(EventArgs) {
  ++dateChanges;
  return std::nullopt;
}

class DatePickerTest : public OneWindowTest {
 protected:
  // Returns the date box's inner Qt editor so tests can drive and read the widget directly.
  QDateTimeEdit* editor(ElementNumber number) {
    return dynamic_cast<DatePicker&>(*m_runtime->loadedWindow(kWindow.number)->control(number)).editor();
  }
};

TEST_F(DatePickerTest, ShowsTodayOrItsDateInTheLongFormatWithinItsRange) {
  load(testWindow(kWindow,
                  {{.number = 811, .place = {10, 10, 200, 24}, .settings = DatePickerSettings{}},
                   {.number = 812,
                    .place = {10, 40, 200, 24},
                    .settings = DatePickerSettings{.style = 1, .date = 45000.5, .earliest = 44000}}}));
  // With no date set the box shows today in the system locale's long format, with a calendar popup
  // for the default style.
  EXPECT_EQ(editor(811)->date(), QDate::currentDate());
  EXPECT_EQ(editor(811)->displayFormat(), QLocale::system().dateFormat(QLocale::LongFormat));
  EXPECT_TRUE(editor(811)->calendarPopup());
  // The date counts days with the fraction as time of day, so 45000.5 is noon on 15 March 2023 and
  // the earliest of 44000 is 18 June 2020, as the expected values show; style 1 has no popup.
  EXPECT_EQ(editor(812)->dateTime(), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
  EXPECT_EQ(editor(812)->minimumDate(), QDate(2020, 6, 18));
  EXPECT_FALSE(editor(812)->calendarPopup());
}

TEST(DateChangeQuietPeriod, AChangeWithin100MillisecondsOfTheLastRaisesNothingAndRestartsIt) {
  QuietPeriod quiet;
  const struct {
    qint64 at;
    bool raises;
  } changes[] = {{0, true}, {50, false}, {150, false}, {251, true}, {351, false}, {452, true}};
  for (const auto& change : changes) EXPECT_EQ(quiet.raises(change.at), change.raises) << change.at;
}

TEST_F(DatePickerTest, AUsersChangeRaisesDateChanged) {
  dateChanges = 0;
  load(testWindow(kWindow, {{.number = 811,
                             .place = {10, 10, 200, 24},
                             .events = {{0, &dateChanged}},
                             .settings = DatePickerSettings{.style = 1}}}));
  QDateTimeEdit* box = editor(811);
  box->setFocus();
  QTest::qWait(150);  // well past any earlier change
  // Each Up moves the date one day forward, as the expected date of today plus two shows.
  QTest::keyClick(box, Qt::Key_Up);
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_GE(dateChanges, 1);
  EXPECT_EQ(box->date(), QDate::currentDate().addDays(2));
  writeProperty(kWindow.number, 811, 9, -1, 0);  // a setting write is no change of the user's
  // The write must not push the count past the two the presses could at most have raised.
  EXPECT_LE(dateChanges, 2);
}

// Each raised event of the roll-up menu as one row: the event number first, then the handler's
// arguments, such as folder and item.
std::vector<std::vector<std::int32_t>> barEvents;
// One handler per event number, so a row records which event fired.
template <EventNumber E>
HandlerResult barEvent(EventArgs args) {
  barEvents.push_back({E});
  barEvents.back().insert(barEvents.back().end(), args.begin(), args.end());
  return std::nullopt;
}

class OutlookBarTest : public OneWindowTest {
 protected:
  void SetUp() override {
    barEvents.clear();
    // Three folders: folder 1 opens first with two items, only the first with its own tooltip;
    // folder 2 holds thirty items, more than fit in the 190-pixel bar.
    std::vector<OutlookFolder> folders(3);
    for (int f = 0; f < 3; ++f) folders[f].name = gbk(("文件夹" + std::to_string(f)).c_str());
    for (int i = 0; i < 30; ++i)
      folders[2].items.push_back({.text = gbk(("主播" + std::to_string(i)).c_str())});
    folders[1].items = {{.text = gbk("甲"), .tooltip = gbk("联系甲")}, {.text = gbk("乙")}};
    folders[1].tooltip = gbk("第二个");
    load(testWindow(
        kWindow,
        {{.number = 821,
          .place = {0, 0, 200, 190},
          .events = {{0, &barEvent<0>}, {1, &barEvent<1>}, {5, &barEvent<5>}, {8, &barEvent<8>}},
          .settings = OutlookBarSettings{.folders = folders, .openFolder = 1, .folderHeight = 23}}}));
  }
  OutlookBar& bar() {
    return dynamic_cast<OutlookBar&>(*m_runtime->loadedWindow(kWindow.number)->control(821));
  }
  void click(QRect r) { QTest::mouseClick(&bar(), Qt::LeftButton, Qt::NoModifier, r.center()); }
  // An unaccepted help event means the spot has no tooltip, returned as an empty string rather
  // than whatever tip was last shown.
  QString tipAt(QRect r) {
    QHelpEvent help(QEvent::ToolTip, r.center(), bar().mapToGlobal(r.center()));
    QCoreApplication::sendEvent(&bar(), &help);
    return help.isAccepted() ? QToolTip::text() : QString();
  }
};

TEST_F(OutlookBarTest, TheOpenFolderSitsBelowTheHeadersBeforeItAndTheRestAtTheBottom) {
  EXPECT_EQ(bar().openFolder(), 1);
  // Headers are 23 high: those up to the open folder stack from the top at 0 and 23, later ones
  // sit at the bottom at 190-23=167, and the open folder's items start at 2*23=46.
  EXPECT_EQ(bar().headerRect(0), QRect(0, 0, 200, 23));
  EXPECT_EQ(bar().headerRect(1), QRect(0, 23, 200, 23));
  EXPECT_EQ(bar().headerRect(2), QRect(0, 190 - 23, 200, 23));
  EXPECT_EQ(bar().itemRect(0).top(), 46);
  EXPECT_EQ(tipAt(bar().headerRect(1)), QString::fromUtf8("第二个"));
  EXPECT_EQ(tipAt(bar().itemRect(0)), QString::fromUtf8("联系甲"));
  EXPECT_TRUE(tipAt(bar().itemRect(1)).isEmpty());
}

TEST_F(OutlookBarTest, HeaderAndItemClicksRaiseTheirEventsInOrder) {
  // Opening folder 2 raises event 5 for the header click and then event 1 for the opened folder,
  // both with folder 2.
  click(bar().headerRect(2));
  click(bar().headerRect(2));  // already open: only the header event
  EXPECT_EQ(barEvents, (std::vector<std::vector<std::int32_t>>{{5, 2}, {1, 2}, {5, 2}}));
  EXPECT_EQ(bar().openFolder(), 2);
  // Headers 0 to 2 now stack at the top, so header 2 starts at 46.
  EXPECT_EQ(bar().headerRect(2).top(), 46);

  barEvents.clear();
  click(bar().itemRect(1));
  EXPECT_EQ(bar().selectedItem(), 1);
  QTest::mouseDClick(&bar(), Qt::LeftButton, Qt::NoModifier, bar().itemRect(0).center());
  // A click on item 1 of folder 2 raises event 0 with folder and item; the double click on item 0
  // shows up only as event 8.
  EXPECT_EQ(barEvents, (std::vector<std::vector<std::int32_t>>{{0, 2, 1}, {8, 2, 0}}));

  // A press on one item and a release on another is no click.
  barEvents.clear();
  QTest::mousePress(&bar(), Qt::LeftButton, Qt::NoModifier, bar().itemRect(0).center());
  QTest::mouseRelease(&bar(), Qt::LeftButton, Qt::NoModifier, bar().itemRect(2).center());
  EXPECT_TRUE(barEvents.empty());
}

TEST_F(OutlookBarTest, ItemsThatDoNotFitScrollWithTheirButtons) {
  click(bar().headerRect(2));
  QToolButton* down = bar().scrollButton(false);
  EXPECT_EQ(down->toolTip(), QString::fromUtf8("向下滚动项目"));
  EXPECT_EQ(bar().scrollButton(true)->toolTip(), QString::fromUtf8("向上滚动项目"));
  // At the top only the down button shows; one click scrolls by one item, hiding item 0 and
  // bringing up the up button.
  EXPECT_TRUE(down->isVisible());
  EXPECT_FALSE(bar().scrollButton(true)->isVisible());
  down->click();
  EXPECT_TRUE(bar().itemRect(0).isEmpty());
  EXPECT_FALSE(bar().itemRect(1).isEmpty());
  EXPECT_TRUE(bar().scrollButton(true)->isVisible());
}

// A bar that reaches past its window's edge keeps its scroll buttons where the window shows them,
// and the wheel scrolls its items too, a notch at a time or in finer steps.
TEST_F(OutlookBarTest, ScrollButtonsStayInTheWindowAndTheWheelScrolls) {
  // Writing 400 makes the bar reach past its 300-wide window, so a button at the bar's own edge
  // would fall outside the window.
  writeProperty(kWindow.number, 821, 2, -1, 400);  // the window is 300 wide
  click(bar().headerRect(2));
  QToolButton* down = bar().scrollButton(false);
  ASSERT_TRUE(down->isVisible());
  // The down button's rectangle in window coordinates must lie within the window's rectangle.
  const QRect inWindow(down->mapTo(bar().window(), QPoint(0, 0)), down->size());
  EXPECT_TRUE(bar().window()->rect().contains(inWindow)) << inWindow.x() << "," << inWindow.y();

  // Aims the wheel at the first item still shown: item 1 once item 0 has scrolled away.
  const auto wheel = [&](int delta) {
    QWheelEvent event(bar().itemRect(bar().itemRect(0).isEmpty() ? 1 : 0).center(), QPointF(), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&bar(), &event);
  };
  // -120 is one notch down and scrolls one item.
  wheel(-120);
  EXPECT_TRUE(bar().itemRect(0).isEmpty());
  EXPECT_FALSE(bar().itemRect(1).isEmpty());
  // Half a notch up does not scroll yet; the second half completes the notch and brings item 0
  // back.
  wheel(60);
  EXPECT_TRUE(bar().itemRect(0).isEmpty());
  wheel(60);
  EXPECT_FALSE(bar().itemRect(0).isEmpty());
}

}  // namespace
}  // namespace guild::test
