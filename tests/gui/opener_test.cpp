// openAddress and the hyperlink box hand their targets, exactly as held, to the desktop opener as
// one argument; the hyperlink box falls back to the registered HTML browser.
#include "core/opener.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "app/runtime.h"
#include "box_answer.h"
#include "config.h"
#include "core/codec.h"
#include "forms/kinds/html_viewer_stand_in.h"
#include "forms/kinds/hyper_linker.h"
#include "test_forms.h"
#include "windows/form_data.h"
#include "windows/launcher/launcher_form.h"

namespace guild::test {
namespace {

// Puts a recording xdg-open first in PATH.
class OpenerTest : public GuiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    writeRecorder(m_dir.filePath(QStringLiteral("xdg-open")));
    m_path = qgetenv("PATH");
    qputenv("PATH", (m_dir.path() + QLatin1Char(':')).toUtf8() + m_path);
  }
  void TearDown() override {
    qputenv("PATH", m_path);
    GuiTest::TearDown();
  }
  QString recorded(const QString& program = QStringLiteral("xdg-open"), int waitMs = 5000) {
    return takeRecorded(m_dir.filePath(program), waitMs);
  }

  QTemporaryDir m_dir;
  QByteArray m_path;
};

TEST_F(OpenerTest, TheAddressGoesOutUntouchedAsOneArgument) {
  // A leading blank, a shell's special characters and Chinese all arrive as they were held.
  const Text address = gbk(" http://127.0.0.1/页面?a=1&b=$(echo x);c");
  EXPECT_GT(openAddress(address), 32);
  EXPECT_EQ(recorded(), QString::fromUtf8("[ http://127.0.0.1/页面?a=1&b=$(echo x);c]\n"));
}

// Empty and blank targets, targets that look like an option, and addresses that Qt cannot hold
// (a host beginning with "-", a blank in a host) never reach a program, not even as an empty argument.
TEST_F(OpenerTest, AnEmptyInvalidOrOptionLikeTargetIsRefused) {
  for (const char* target : {"", "   ", "--help", "--manual", "-", "-x http://127.0.0.1/",
                             "http://-evil.test/", "http://exa mple.com/"}) {
    EXPECT_LE(openAddress(gbk(target)), 32) << target;
    EXPECT_FALSE(openWithRegisteredBrowser(QString::fromUtf8(target))) << target;
  }
  EXPECT_EQ(recorded(QStringLiteral("xdg-open"), 1000), QString());
}

// Where the web engine cannot run, a box says why, and its address goes to the desktop's browser
// from its link.
TEST_F(OpenerTest, ABoxWithoutTheEngineSaysWhyAndHandsItsAddressToTheDesktop) {
  HtmlViewerStandIn box(HtmlViewerSettings{.address = gbk("http://127.0.0.1/页面")}, nullptr,
                        {QStringLiteral("标题"), QStringLiteral("说明")});
  box.resize(300, 200);
  box.show();
  EXPECT_EQ(box.text(), QString::fromUtf8("标题\n说明\nhttp://127.0.0.1/页面"));
  EXPECT_EQ(toQString(asText(box.readSetting(11))), QString::fromUtf8("http://127.0.0.1/页面"));
  EXPECT_TRUE(asText(box.readSetting(13)).isEmpty());
  QTest::keyClick(box.link(), Qt::Key_Return);
  EXPECT_EQ(recorded(), QString::fromUtf8("[http://127.0.0.1/页面]\n"));

  box.writeSetting(11, gbk("http://127.0.0.1/other"));
  EXPECT_TRUE(box.text().endsWith(QStringLiteral("http://127.0.0.1/other")));
  QTest::keyClick(box.link(), Qt::Key_Space);
  EXPECT_EQ(recorded(), QStringLiteral("[http://127.0.0.1/other]\n"));
}

TEST_F(OpenerTest, AMissingOpenerIsSilentAndReportedInTheResultOnly) {
  qputenv("PATH", QByteArrayLiteral("/nonexistent"));
  EXPECT_LE(openAddress(gbk("http://127.0.0.1/")), 32);
}

constexpr WindowRef kWindow{1, 11};
constexpr ElementNumber kLink = 1101;

HandlerResult pressResult;
HandlerResult leftDown(EventArgs) { return pressResult; }

class HyperLinkerTest : public OpenerTest {
 protected:
  void SetUp() override {
    OpenerTest::SetUp();
    pressResult = std::nullopt;
    m_runtime = std::make_unique<Runtime>(FormData{testWindow(
        kWindow,
        {{.number = kLink,
          .place = {10, 10, 200, 24},
          .events = {{-1, &leftDown}},
          .settings = HyperLinkerSettings{.linkType = 1, .webAddress = gbk("http://127.0.0.1/a b\"c;d")}}})});
    m_runtime->loadWindow(kWindow, false);
  }
  void TearDown() override {
    m_runtime.reset();
    OpenerTest::TearDown();
  }
  HyperLinker& link() {
    return dynamic_cast<HyperLinker&>(*m_runtime->loadedWindow(kWindow.number)->control(kLink));
  }
  void click() { QTest::mouseClick(&link(), Qt::LeftButton); }
  bool becomesVisited(bool visited) {
    return QTest::qWaitFor([&] { return link().isVisited() == visited; }, 10000);
  }

  std::unique_ptr<Runtime> m_runtime;
};

TEST_F(HyperLinkerTest, TheTargetGoesOutAsOneArgumentAndTheLinkIsVisitedAfterwards) {
  EXPECT_EQ(link().shownText(), QString::fromUtf8("http://127.0.0.1/a b\"c;d"));
  click();
  EXPECT_EQ(recorded(), QString::fromUtf8("[http://127.0.0.1/a b\"c;d]\n"));
  EXPECT_TRUE(becomesVisited(true));

  writeProperty(kWindow.number, kLink, 9, -1, 0);
  writeProperty(kWindow.number, kLink, 10, -1, gbk("会长@example.com"));
  click();
  EXPECT_EQ(recorded(), QString::fromUtf8("[mailto:会长@example.com]\n"));
}

TEST_F(HyperLinkerTest, AnEmptyTargetOpensNothingAndClearsVisited) {
  click();
  ASSERT_FALSE(recorded().isEmpty());
  writeProperty(kWindow.number, kLink, 11, -1, Text());
  click();
  EXPECT_FALSE(link().isVisited());
  EXPECT_TRUE(link().shownText().isEmpty());
  EXPECT_TRUE(recorded(QStringLiteral("xdg-open"), 300).isEmpty());
}

TEST_F(HyperLinkerTest, AnAddressQtCannotHoldOpensNothing) {
  writeProperty(kWindow.number, kLink, 11, -1, gbk("http://-evil.test/"));
  click();
  EXPECT_TRUE(recorded(QStringLiteral("xdg-open"), 1000).isEmpty());
  EXPECT_FALSE(link().isVisited());
}

TEST_F(HyperLinkerTest, FalseFromTheLeftPressHandlerSwallowsTheClick) {
  pressResult = 0;
  click();
  EXPECT_TRUE(recorded(QStringLiteral("xdg-open"), 300).isEmpty());
  EXPECT_FALSE(link().isVisited());
}

TEST_F(HyperLinkerTest, WithoutAnOpenerTheRegisteredHtmlBrowserGetsTheTarget) {
  // No xdg-open anywhere: only our xdg-mime, which names a desktop entry whose Exec is a recorder.
  QDir(m_dir.path()).remove(QStringLiteral("xdg-open"));
  writeRecorder(m_dir.filePath(QStringLiteral("xdg-mime")), "echo browser.desktop; exit 0\n");
  ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("share/applications")));
  QFile entry(m_dir.filePath(QStringLiteral("share/applications/browser.desktop")));
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  writeRecorder(m_dir.filePath(QStringLiteral("browser")));
  entry.write("[Desktop Entry]\nType=Application\nName=Browser\nExec=\"" +
              m_dir.filePath("browser").toUtf8() +
              "\" --new-window %u\n[Desktop Action private]\nExec=wrong\n");
  entry.close();
  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("share")).toUtf8());
  qputenv("PATH", m_dir.path().toUtf8());
  click();
  EXPECT_EQ(recorded(QStringLiteral("browser")),
            QString::fromUtf8("[--new-window]\n[http://127.0.0.1/a b\"c;d]\n"));
  EXPECT_TRUE(becomesVisited(true));

  // An opener that finds no program for the target fails by its exit status: the browser then.
  writeRecorder(m_dir.filePath(QStringLiteral("xdg-open")), "exit 3\n");
  click();
  EXPECT_EQ(recorded(QStringLiteral("browser")),
            QString::fromUtf8("[--new-window]\n[http://127.0.0.1/a b\"c;d]\n"));
  EXPECT_TRUE(becomesVisited(true));

  // And when nothing can be started, the link is not visited.
  QDir(m_dir.path()).remove(QStringLiteral("xdg-mime"));
  click();
  EXPECT_TRUE(becomesVisited(false));
  if (dataHome.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", dataHome);
  }
}

TEST_F(HyperLinkerTest, AnOpenerStillRunningAfterAFewSecondsHasOpenedTheTarget) {
  writeRecorder(m_dir.filePath(QStringLiteral("xdg-open")), "sleep 5\n");
  QElapsedTimer clock;
  clock.start();
  click();
  EXPECT_TRUE(becomesVisited(true));
  EXPECT_GE(clock.elapsed(), 2000);  // not before the opener had the time to fail
}

TEST_F(OpenerTest, TheLaunchersBannerOpensTheOwnersContactPageAsConfigured) {
  Runtime runtime([] {
    FormReader reader;
    return readFormData(reader);
  }());
  runtime.loadWindow(kLauncherWindow, false);
  QTest::mouseClick(widgetOf(kLauncherWindow.number, launcher::图片框1), Qt::LeftButton);
  EXPECT_EQ(recorded(), QStringLiteral("[%1]\n").arg(QString::fromUtf8(config::kOwnerContactUrl)));
}

}  // namespace
}  // namespace guild::test
