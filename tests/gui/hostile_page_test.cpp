// Pages that attack the program, served locally: popup and alert loops, navigation to local files
// and to other programs' schemes, a page that never finishes and a 50 MB page. The program must
// stay responsive and open nothing outside itself.
#include <QAbstractButton>
#include <QTest>

#include "app/runtime.h"
#include "core/codec.h"
#include "forms/kinds/web/html_viewer.h"
#include "local_server.h"
#include "test_forms.h"

namespace guild::test {
namespace {

constexpr WindowRef kWindow{3, 33};
constexpr ElementNumber kButton = 3301;

HandlerResult askSomething(EventArgs) {
  messageBox(gbk("还在吗"), 0);
  return std::nullopt;
}

class HostilePageTest : public OneWindowTest {};

TEST_F(HostilePageTest, TheProgramStaysResponsiveAndOpensNothingOutside) {
  RecordingOpener opener;
  LocalServer server;
  // The first pages ask for an image, so that the test knows they ran before the others, which
  // can keep the renderer busy, come in.
  LocalServer alertSite(QHostAddress(QStringLiteral("127.0.0.2")));
  LocalServer bigSite(QHostAddress(QStringLiteral("127.0.0.3")));
  server.page("/popups",
              "<img src='/ran/popups'><script>for (let i = 0; i < 30; ++i) window.open('/opened' + i);"
              "</script>");
  server.page("/file",
              "<img src='/ran/file'><script>setTimeout(() => location.href = 'file:///etc/passwd', 100);"
              "</script>");
  server.page("/scheme",
              "<img src='/ran/scheme'><iframe src='lanqi-test://frame'></iframe>"
              "<script>setTimeout(() => location.href = 'lanqi-test://page', 100);</script>");
  alertSite.page("/alerts", "<script>for (;;) alert('again');</script>");
  bigSite.page("/big", "<p>" + QByteArray(50 * 1024 * 1024, 'x'));
  const QUrl first[] = {server.url("/popups"), server.url("/file"), server.url("/scheme")};
  const QUrl then[] = {alertSite.url("/alerts"), server.url("/never"), bigSite.url("/big")};
  std::vector<ElementDefinition> controls;
  for (int at = 0; at < 6; ++at) {
    const QString address = at < 3 ? first[at].toString() : QString();
    controls.push_back({.number = 3310 + at,
                        .place = {(at % 3) * 100, (at / 3) * 80, 100, 80},
                        .settings = HtmlViewerSettings{.silent = true, .address = fromQString(address)}});
  }
  controls.push_back(button(kButton, "问", {{0, &askSomething}}));
  controls.back().place = {10, 170, 80, 24};
  LiveWindow* window = load(testWindow(kWindow, std::move(controls)));
  const auto ran = [&] {
    const QStringList& asked = server.requested();
    return asked.contains("/ran/popups") && asked.contains("/ran/file") && asked.contains("/ran/scheme");
  };
  ASSERT_TRUE(QTest::qWaitFor(ran, 20000)) << server.requested().join(' ').toStdString();
  for (int at = 3; at < 6; ++at)
    writeProperty(kWindow.number, 3310 + at, 11, -1, fromQString(then[at - 3].toString()));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return alertSite.requested().contains("/alerts") && bigSite.requested().contains("/big"); },
      20000));
  QTest::qWait(2000);

  // A message box still opens at once from a click.
  const TimedBox asked = clickForBox(static_cast<QAbstractButton*>(window->control(kButton)->widget()));
  EXPECT_EQ(asked.box.text, QString::fromUtf8("还在吗"));
  EXPECT_GE(asked.shownAfterMs, 0);
  EXPECT_LT(asked.shownAfterMs, 1000);

  // No popup, no file and no other program's scheme left the program.
  EXPECT_EQ(opener.take(1000), QString());
}

}  // namespace
}  // namespace guild::test
