// The GUI tests run real widgets on the offscreen platform; the Windows build's Qt has only its
// windows platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "forms/kinds/qt_values.h"

namespace {

// A test whose event loop still waits after three minutes waits for something that will not come:
// the run ends at once with what was on the screen, instead of when ctest's time runs out. (A test
// stuck outside the event loop is not seen here; ctest's time limit ends that one.)
class StuckTestGuard final : public ::testing::EmptyTestEventListener {
 public:
  StuckTestGuard() {
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout([this] { report(m_test); });
  }
  void OnTestStart(const ::testing::TestInfo& test) override {
    m_test = std::string(test.test_suite_name()) + "." + test.name();
    m_timer.start(kLimitMs);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { m_timer.stop(); }

 private:
  static constexpr int kLimitMs = 180'000;

  static void report(const std::string& name) {
    std::fprintf(stderr, "%s is stuck; the windows were:\n", name.c_str());
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      std::fprintf(stderr, "  %s \"%s\"%s%s%s%s\n", widget->metaObject()->className(),
                   widget->windowTitle().toUtf8().constData(), widget->isVisible() ? " visible" : "",
                   widget->isEnabled() ? "" : " disabled",
                   widget == QApplication::activeWindow() ? " active" : "",
                   widget == QApplication::activeModalWidget() ? " modal" : "");
    }
    const QWidget* focus = QApplication::focusWidget();
    std::fprintf(stderr, "  focus: %s\n", focus ? focus->metaObject()->className() : "none");
    std::fflush(stderr);
    std::fflush(stdout);
    std::_Exit(3);
  }

  QTimer m_timer;
  std::string m_test;
};

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
  qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  QApplication application(argc, argv);
  guild::installFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests start the test binary afresh instead of forking a process that holds Qt's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  auto* guard = new StuckTestGuard;
  listeners.Append(guard);
  const int code = RUN_ALL_TESTS();
  // Its timer goes with the application, not after it.
  delete listeners.Release(guard);
  return code;
}
