// The status bar, the hyperlink box, the date box and the roll-up menu.
#include <QDateTimeEdit>
#include <QHelpEvent>
#include <QLocale>
#include <QTest>
#include <QToolTip>

#include "app/codec.h"
#include "app/runtime.h"
#include "forms/kinds/date_picker.h"
#include "forms/kinds/status_bar.h"
#include "test_forms.h"

namespace guild::test {
namespace {

// The window every test here loads; controls are looked up in it by element number.
constexpr WindowRef kWindow{1, 11};

class StatusBarTest : public OneWindowTest {
 protected:
  // Only valid after load() and for an element that is a status bar.
  StatusBar& bar(ElementNumber number) {
    return dynamic_cast<StatusBar&>(*m_runtime->loadedWindow(kWindow.number)->control(number));
  }
};

// Status bar at 5,5 sized 100 by 10; position 0 docks it at the bottom, 1 at the top, 2 keeps this
// place.
ElementDefinition statusBar(ElementNumber number, std::vector<StatusPane> panes, std::int32_t position = 0) {
  return {.number = number,
          .place = {5, 5, 100, 10},
          .settings = StatusBarSettings{.position = position, .sizeGrip = true, .panes = std::move(panes)}};
}

TEST_F(StatusBarTest, PartsRunFromTheLeftAndADockedBarSpansItsWindow) {
  LiveWindow* window = load(
      testWindow(kWindow, {statusBar(801, {{.width = 150}, {.width = 156}, {.width = -1}, {.width = 40}}),
                           statusBar(802, {}, 1), statusBar(803, {{.width = 20}}, 2)}));
  // Edges sum the widths: 150, 150+156=306, then the -1 part stretches to the window's width,
  // leaving the 40-wide part after it no edge.
  EXPECT_EQ(bar(801).partEdges(), (std::vector<int>{150, 306, window->width()}));
  EXPECT_EQ(bar(802).partEdges(), (std::vector<int>{window->width()}));  // one empty part
  EXPECT_EQ(bar(801).geometry().bottom(), window->height() - 1);
  EXPECT_EQ(bar(801).width(), window->width());
  EXPECT_EQ(bar(802).y(), 0);
  EXPECT_EQ(bar(803).geometry(), QRect(5, 5, 100, 10));  // placed freely

  window->resize(window->width() + 50, window->height() + 30);
  EXPECT_EQ(bar(801).geometry().bottom(), window->height() - 1);
  EXPECT_EQ(bar(801).width(), window->width());
  writeProperty(kWindow.number, 801, 1, -1, 3);  // a docked bar stays docked whatever is written
  EXPECT_EQ(bar(801).geometry().bottom(), window->height() - 1);
}

TEST_F(StatusBarTest, EachPartHasItsOwnTooltipAndTheBarReadsItsTexts) {
  load(testWindow(kWindow, {statusBar(801, {{.width = 150, .text = gbk("岚栖"), .tooltip = gbk("公会")},
                                            {.width = -1, .text = gbk("欢迎")}})}));
  // x 20 lies in the first part, which ends at 150, so its tooltip shows.
  QHelpEvent onFirst(QEvent::ToolTip, QPoint(20, 5), bar(801).mapToGlobal(QPoint(20, 5)));
  QCoreApplication::sendEvent(&bar(801), &onFirst);
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8("公会"));
  // x 200 lies in the second part, which has no tooltip, so the event stays unaccepted.
  QHelpEvent onSecond(QEvent::ToolTip, QPoint(200, 5), bar(801).mapToGlobal(QPoint(200, 5)));
  QCoreApplication::sendEvent(&bar(801), &onSecond);
  EXPECT_FALSE(onSecond.isAccepted());
  EXPECT_EQ(bar(801).accessibleName(), QString::fromUtf8("岚栖 欢迎"));
}

int dateChanges = 0;
HandlerResult dateChanged(EventArgs) {
  ++dateChanges;
  return std::nullopt;
}

class DatePickerTest : public OneWindowTest {
 protected:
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
  EXPECT_EQ(editor(811)->date(), QDate::currentDate());
  EXPECT_EQ(editor(811)->displayFormat(), QLocale::system().dateFormat(QLocale::LongFormat));
  EXPECT_TRUE(editor(811)->calendarPopup());
  // 45000.5 counts days with the fraction as time of day, giving noon on 15 March 2023; 44000
  // gives the earliest date, 18 June 2020.
  EXPECT_EQ(editor(812)->dateTime(), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
  EXPECT_EQ(editor(812)->minimumDate(), QDate(2020, 6, 18));
  EXPECT_FALSE(editor(812)->calendarPopup());
}

TEST_F(DatePickerTest, AChangeWithin100MillisecondsOfTheLastRaisesNothing) {
  // Shared counter, reset before loading.
  dateChanges = 0;
  load(testWindow(kWindow, {{.number = 811,
                             .place = {10, 10, 200, 24},
                             .events = {{0, &dateChanged}},
                             .settings = DatePickerSettings{.style = 1}}}));
  QDateTimeEdit* box = editor(811);
  box->setFocus();
  // Waits past the quiet period so the first press counts as a fresh change.
  QTest::qWait(150);
  // Three presses 60 ms apart: only the first raises, and each later one, within 100 ms of the one
  // before, restarts the period.
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(box, Qt::Key_Up);  // each within 100 ms of the one before
    QTest::qWait(60);
  }
  EXPECT_EQ(dateChanges, 1);
  // After 150 ms of quiet a fourth press raises again; all four moved the date, so it is today
  // plus four days.
  QTest::qWait(150);
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(dateChanges, 2);
  EXPECT_EQ(box->date(), QDate::currentDate().addDays(4));
}

}  // namespace
}  // namespace guild::test
