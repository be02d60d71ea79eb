// MainWindow open with the marquee stepping every millisecond for GUILD_SOAK_SECONDS (20 unless
// given; the full run is 600): the program's memory stays flat.
#include <unistd.h>

#include <QAbstractButton>
#include <QFile>
#include <QTest>
#include <set>

#include "app/runtime.h"
#include "core/codec.h"
#include "local_server.h"
#include "test_forms.h"
#include "windows/main/main_form.h"
#include "windows/main/marquee.h"

namespace guild::test {
namespace {

// Resident memory of this process, in bytes.
qint64 residentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

class SoakTest : public GuiTest {};

TEST_F(SoakTest, TheMarqueeRunningFastKeepsMemoryFlat) {
  const int seconds = qEnvironmentVariableIsSet("GUILD_SOAK_SECONDS")
                          ? qEnvironmentVariableIntValue("GUILD_SOAK_SECONDS")
                          : 20;
  LocalServer server;
  Runtime runtime(formsOnLocalPages(server));
  answerNextBox(QString::fromUtf8("确定"));
  ASSERT_TRUE(runtime.loadWindow(kMainWindow, false));
  // Only this test lowers the period: a step every millisecond.
  writeProperty(kMainWindow.number, mainwindow::时钟1, 8, -1, 1);

  const int warmUpMs = std::max(5000, seconds * 100);
  QTest::qWait(warmUpMs);
  const qint64 settled = residentBytes();
  qint64 highest = settled;
  for (int waited = warmUpMs; waited < seconds * 1000; waited += 1000) {
    QTest::qWait(1000);
    highest = std::max(highest, residentBytes());
  }
  const qint64 last = residentBytes();
  std::printf("resident memory after %d ms: %lld kB; highest since %lld kB; at the end %lld kB\n", warmUpMs,
              settled / 1024, highest / 1024, last / 1024);
  std::set<std::int32_t> offsets;  // the marquee does step
  for (int i = 0; i < 20; ++i) {
    offsets.insert(marqueeOffset);
    QTest::qWait(3);
  }
  EXPECT_GT(offsets.size(), 1u);
  EXPECT_LE(highest, settled + settled / 20);
  destroyWindow(kMainWindow);
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace guild::test
