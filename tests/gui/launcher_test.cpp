// The launcher as the real program starts it.
#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QTest>
#include <QTimer>

#include "app/runtime.h"
#include "box_answer.h"
#include "config.h"
#include "core/codec.h"
#include "forms/kinds/date_picker.h"
#include "forms/kinds/label.h"
#include "forms/kinds/pic_box.h"
#include "test_forms.h"
#include "windows/form_data.h"
#include "windows/launcher/launcher_form.h"
#include "windows/main/main_form.h"
#include "windows/main/marquee.h"

namespace guild::test {
namespace {

using namespace launcher;

class LauncherTest : public GuiTest {};

// Reads the caption of 标签2 in the launcher window of whichever runtime is current, so it only
// works while that window is loaded and 标签2 is a Label.
QString notice() {
  auto* label = dynamic_cast<Label*>(Runtime::current().loadedWindow(kLauncherWindow.number)->control(标签2));
  return label->caption();
}

// The reader keeps its own failure text, which is streamed into the message when reading fails; a
// check result of nullopt means no check found a problem.
TEST_F(LauncherTest, TheFormDataReadsAndPassesItsChecks) {
  FormReader reader;
  const FormData forms = readFormData(reader);
  EXPECT_TRUE(reader.ok()) << reader.failure();
  EXPECT_EQ(checkFormData(forms), std::nullopt);
}

// The runtime is built and the launcher loaded by hand here, without programEntry. The two pixels
// of the grabbed banner differ, so the picture is drawn stretched over the box rather than left as
// one flat fill.
TEST_F(LauncherTest, TheBannerShowsTheContactPictureStretchedAndTheDateBoxToday) {
  FormReader reader;
  Runtime runtime(readFormData(reader));
  runtime.loadWindow(kLauncherWindow, false);
  LiveWindow* window = runtime.loadedWindow(kLauncherWindow.number);
  auto& banner = dynamic_cast<PicBox&>(*window->control(图片框1));
  EXPECT_EQ(banner.picture().size(), QSize(622, 170));
  const QImage shown = banner.grab().toImage();
  EXPECT_NE(shown.pixelColor(10, 10), shown.pixelColor(300, 50));  // sky and panel, not one fill
  EXPECT_EQ(dynamic_cast<DatePicker&>(*window->control(日期框1)).editor()->date(), QDate::currentDate());
  // The window is destroyed and the queued events run while the local runtime still exists, before
  // it goes out of scope.
  destroyWindow(kLauncherWindow);
  QCoreApplication::processEvents();
}

// The whole run happens inside programEntry's event loop; the callback fires when the launcher is
// shown. It records the notice at the start, after Return on the focused widget, after 按钮6 and
// after 按钮3, then presses Escape, which must end the program with 0.
TEST_F(LauncherTest, NoticeSwitchesAndEscEndsTheProgramWithZero) {
  std::vector<QString> notices;
  QString title;
  QSize outer;
  whenShown(kLauncherWindow.number, [&] {
    LiveWindow* window = Runtime::current().loadedWindow(kLauncherWindow.number);
    title = window->windowTitle();
    outer = window->frameGeometry().size();
    activate(window);
    notices.push_back(notice());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    notices.push_back(notice());
    static_cast<QAbstractButton*>(widgetOf(kLauncherWindow.number, 按钮6))->click();
    notices.push_back(notice());
    static_cast<QAbstractButton*>(widgetOf(kLauncherWindow.number, 按钮3))->click();
    notices.push_back(notice());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  // A value is stored beforehand so that its absence afterwards shows that releaseMarqueeText
  // cleared it on the way out.
  marqueeText = gbk("留下的");
  EXPECT_EQ(programEntry(&readFormData, kLauncherWindow, &releaseMarqueeText), 0);
  EXPECT_TRUE(marqueeText.isAbsent());

  EXPECT_EQ(title, QString::fromUtf8("[娱乐][岚+] Lan +   公会 客户端"));
  // The outer size is exact whatever frame the platform puts around the window.
  EXPECT_EQ(outer, QSize(368, 283));
  // The third notice is the channel line built from the configured channel id.
  const QString channel = QString::fromUtf8("YY频道ID:") + QString::fromUtf8(config::kChannelId.data());
  EXPECT_EQ(notices, (std::vector<QString>{QString::fromUtf8("招收主播"), QString::fromUtf8("招收男女主播"),
                                           channel, QString::fromUtf8("招收男女主播")}));
}

// The program's forms with a plain window standing in for MainWindow: the launcher's part without
// the web engine.
FormData formsWithMainWindowDouble(FormReader& reader) {
  // The real main window is removed and an empty test window takes its number, so opening it needs
  // no web engine.
  FormData forms = readFormData(reader);
  std::erase_if(forms, [](const WindowDefinition& window) { return window.number == kMainWindow.number; });
  forms.push_back(testWindow(kMainWindow, {}));
  return forms;
}

TEST_F(LauncherTest, EnterOpensMainWindowModallyAndTheProgramEndsWhenItIsGone) {
  bool launcherDisabled = false;
  // While the main window is shown, a disabled launcher shows that it was opened modally; Escape
  // then closes it, and programEntry must return 0 once it is gone.
  whenShown(kMainWindow.number, [&] {
    LiveWindow* launcher = Runtime::current().loadedWindow(kLauncherWindow.number);
    launcherDisabled = launcher && !launcher->isEnabled();
    LiveWindow* main = Runtime::current().loadedWindow(kMainWindow.number);
    activate(main);
    QTest::keyClick(main, Qt::Key_Escape);
  });
  // Clicking 按钮1 on the launcher opens the main window.
  whenShown(kLauncherWindow.number,
            [] { static_cast<QAbstractButton*>(widgetOf(kLauncherWindow.number, 按钮1))->click(); });
  EXPECT_EQ(programEntry(&formsWithMainWindowDouble, kLauncherWindow, &releaseMarqueeText), 0);
  EXPECT_TRUE(launcherDisabled);
}

TEST_F(LauncherTest, TabWalksTheButtonsFromTheLastListed) {
  FormReader reader;
  Runtime runtime(readFormData(reader));
  runtime.loadWindow(kLauncherWindow, false);
  activate(runtime.loadedWindow(kLauncherWindow.number));
  // The first entry is wherever activation put the focus, 按钮1; three Tabs go on to 按钮3, then 按钮6,
  // and wrap back to 按钮1.
  std::vector<QWidget*> order{QApplication::focusWidget()};
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget());
  }
  const auto w = [](ElementNumber element) { return widgetOf(kLauncherWindow.number, element); };
  EXPECT_EQ(order, (std::vector<QWidget*>{w(按钮1), w(按钮3), w(按钮6), w(按钮1)}));
}

}  // namespace
}  // namespace guild::test
