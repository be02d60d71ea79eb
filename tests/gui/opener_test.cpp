// openAddress hands the address, exactly as held, to the desktop opener as one argument.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/codec.h"
#include "app/runtime.h"
#include "box_answer.h"

namespace guild::test {
namespace {

// Puts a recording xdg-open first in PATH: it writes each argument on a line of its own.
class OpenerTest : public GuiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    const QString script = m_dir.filePath(QStringLiteral("xdg-open"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0.args.tmp\"\n"
        "mv \"$0.args.tmp\" \"$0.args\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_path = qgetenv("PATH");
    qputenv("PATH", (m_dir.path() + QLatin1Char(':')).toUtf8() + m_path);
  }
  void TearDown() override {
    qputenv("PATH", m_path);
    GuiTest::TearDown();
  }
  QString recorded() {
    QFile file(m_dir.filePath(QStringLiteral("xdg-open.args")));
    if (!QTest::qWaitFor([&] { return file.exists(); }, 5000) || !file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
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

TEST_F(OpenerTest, AMissingOpenerIsSilentAndReportedInTheResultOnly) {
  qputenv("PATH", QByteArrayLiteral("/nonexistent"));
  EXPECT_LE(openAddress(gbk("http://127.0.0.1/")), 32);
}

}  // namespace
}  // namespace guild::test
