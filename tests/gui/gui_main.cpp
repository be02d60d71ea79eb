// The GUI tests run real widgets on the offscreen platform; the Windows build's Qt has only its
// windows platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "forms/kinds/qt_values.h"

int main(int argc, char** argv) {
#ifndef _WIN32
  qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  QApplication application(argc, argv);
  guild::installFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests start the test binary afresh instead of forking a process that holds Qt's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return RUN_ALL_TESTS();
}
