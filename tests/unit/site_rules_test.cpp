// The browser boxes' rules that no engine decides: where a box and its frames may go, what pages may
// ask for, which addresses the desktop's browser gets, the gesture that lets a page hand one over,
// and the page's menu. One table of hostile cases each, run in the Linux and the Windows build.
#include "core/site_rules.h"

#include <gtest/gtest.h>

#include <tuple>

namespace guild {
namespace {

TEST(SiteRulesTest, ASiteIsTheSchemeWithTheRegistrableDomainOrElseTheHost) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://www.example.com/a?b", "http://example.com"},
      {"https://a.b.example.com:8443/", "https://example.com"},
      {"https://news.bbc.co.uk/", "https://bbc.co.uk"},
      {"https://someone.github.io/page", "https://someone.github.io"},  // a private suffix
      {"https://m.yy.com/", "https://yy.com"},
      {"https://qzone.qq.com/", "https://qq.com"},
      {"http://例子.中国/", "http://例子.中国"},
      {"http://www.xn--fsqu00a.xn--fiqs8s/", "http://例子.中国"},  // written in ASCII
      {"http://a.b.c.ck/", "http://b.c.ck"},                       // every name under ck is a suffix
      {"http://a.www.ck/", "http://www.ck"},                       // but www.ck
      {"http://127.0.0.1:8080/", "http://127.0.0.1"},
      {"http://127.0.0.2/", "http://127.0.0.2"},
      {"http://[::1]:80/", "http://::1"},
      {"http://localhost:3000/", "http://localhost"},
      {"http://intranet/", "http://intranet"},
      {"http://co.uk/", "http://co.uk"},  // a public suffix alone
      {"file:///tmp/page.html", "file:"},
      {"lanqi-test://page", "lanqi-test://page"},
  };
  for (const auto& [address, site] : cases)
    EXPECT_EQ(siteOf(QUrl(QString::fromUtf8(address))), QString::fromUtf8(site)) << address;
  EXPECT_NE(siteOf(QUrl("http://example.com/")), siteOf(QUrl("https://example.com/")));
}

TEST(SiteRulesTest, OnlyWebAddressesWithAHostReachTheDesktopAndNeverWithAUserPart) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://evil.test/path?q=1#f", "http://evil.test/path?q=1#f"},
      {"https://evil.test:8443/", "https://evil.test:8443/"},
      {"http://例子.中国/", "http://例子.中国/"},
      // The user part goes: it would show the guild's name where another site is meant.
      {"http://user:pass@evil.test/", "http://evil.test/"},
      {"http://guild.test@evil.test/", "http://evil.test/"},
      {"https://guild.test:443@evil.test/x", "https://evil.test/x"},
      {"http://@evil.test/", "http://evil.test/"},
      // Everything else stays in the program.
      {"http://guild.test%40evil.test/", nullptr},
      {"mailto:someone@example.com", nullptr},
      {"javascript:alert(1)", nullptr},
      {"file:///etc/passwd", nullptr},
      {"ftp://files.test/", nullptr},
      {"qrc:/qtwebchannel/qwebchannel.js", nullptr},
      {"steam://run/1", nullptr},
      {"http:///path", nullptr},
      {"http://-evil.test/", nullptr},
      {"about:blank", nullptr},
      {"", nullptr},
  };
  for (const auto& [address, expected] : cases) {
    const std::optional<QUrl> got = desktopAddress(QUrl(QString::fromUtf8(address)));
    if (expected)
      EXPECT_EQ(got.value_or(QUrl()).toString(), QString::fromUtf8(expected)) << address;
    else
      EXPECT_FALSE(got) << address << " gave " << got->toString().toStdString();
  }
}

// The navigations that pages ask for, with the box keeping to the guild's site (empty: before its
// first page). The target's site is given as the engines give it, from the public suffix list.
TEST(SiteRulesTest, ABoxKeepsToItsSiteAndFramesToTheWeb) {
  const char* guild = "https://guild.test";
  struct Case {
    const char* target;
    const char* targetSite;
    bool mainFrame;
    const char* boxSite;
    Navigation expected;
  };
  const Case cases[] = {
      // The top: any page first, then pages of its site; another site goes to the desktop.
      {"https://www.guild.test/", guild, true, "", Navigation::Go},
      {"file:///tmp/page.html", "file:", true, "", Navigation::Go},
      {"https://m.guild.test/news", guild, true, guild, Navigation::Go},
      {"https://evil.test/", "https://evil.test", true, guild, Navigation::HandOver},
      {"http://guild.test/", "http://guild.test", true, guild, Navigation::HandOver},  // another scheme
      {"file:///etc/passwd", "file:", true, guild, Navigation::HandOver},  // a file: the desktop refuses it
      // Blanks and other schemes never take the top, not even the first.
      {"about:blank", "about:", true, guild, Navigation::HandOver},
      {"about:blank", "about:", true, "", Navigation::HandOver},
      {"javascript:alert(1)", "javascript:", true, guild, Navigation::HandOver},
      {"mailto:a@example.com", "mailto:", true, "", Navigation::HandOver},
      {"qrc:/qtwebchannel/qwebchannel.js", "qrc:", true, "", Navigation::HandOver},
      // Frames: the web and what the page makes itself.
      {"https://player.evil.test/", "https://evil.test", false, guild, Navigation::Go},
      {"about:blank", "about:", false, guild, Navigation::Go},
      {"data:text/html,<p>x", "data:", false, guild, Navigation::Go},
      {"blob:https://guild.test/1234", "blob:", false, guild, Navigation::Go},
      {"file:///tmp/frame.html", "file:", false, "file:", Navigation::Go},  // a local page's own frame
      // Never the local files, the program's own files or other programs' schemes.
      {"file:///etc/passwd", "file:", false, guild, Navigation::Refuse},
      {"qrc:/qtwebchannel/qwebchannel.js", "qrc:", false, guild, Navigation::Refuse},
      {"steam://run/1", "steam://run", false, guild, Navigation::Refuse},
      {"mailto:a@example.com", "mailto:", false, guild, Navigation::Refuse},
      {"javascript:alert(1)", "javascript:", false, guild, Navigation::Refuse},
      {"ms-settings:privacy", "ms-settings:", false, guild, Navigation::Refuse},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(navigation(QUrl(QString::fromUtf8(c.target)), c.mainFrame, QString::fromUtf8(c.boxSite),
                         QString::fromUtf8(c.targetSite)),
              c.expected)
        << c.target << (c.mainFrame ? " at the top" : " in a frame") << " of a box on " << c.boxSite;
  }
}

TEST(SiteRulesTest, PagesReadNoneOfTheEnginesOwnSchemesAndNothingGoesOutOffline) {
  const std::tuple<const char*, bool, bool> cases[] = {
      {"https://guild.test/a.png", false, false},
      {"https://guild.test/a.png", true, true},
      {"wss://guild.test/live", true, true},
      {"ftp://files.test/", true, true},
      {"data:image/png;base64,AA", true, false},
      {"blob:https://guild.test/1", true, false},
      {"qrc:/qtwebchannel/qwebchannel.js", false, true},
      {"chrome://gpu", false, true},
      {"devtools://devtools/", false, true},
      {"view-source:https://guild.test/", false, true},
      {"chrome-error://chromewebdata/", false, true},
      {"edge://settings/", false, true},
  };
  for (const auto& [address, offline, blocked] : cases)
    EXPECT_EQ(blocksRequest(QUrl(QString::fromUtf8(address)), offline), blocked)
        << address << " offline " << offline;
}

TEST(SiteRulesTest, AGestureIsTakenOnce) {
  Gesture gesture;
  EXPECT_FALSE(gesture.take());  // none made yet
  gesture.made();
  EXPECT_TRUE(gesture.take());
  EXPECT_FALSE(gesture.take());
  gesture.made();
  gesture.forget();
  EXPECT_FALSE(gesture.take());
}

TEST(SiteRulesTest, OnlyAReportWithTheMarkCounts) {
  const QString mark = QStringLiteral("3f2c1e4a-0000-4000-8000-00000000abcd");
  const std::pair<QString, PageReport> cases[] = {
      {mark + "click", PageReport::Click},
      {mark + "esctrue", PageReport::EscapeKept},
      {mark + "escfalse", PageReport::EscapeLeft},
      // What a page could send or log by itself.
      {QStringLiteral("click"), PageReport::None},
      {QStringLiteral("3f2c1e4a-0000-4000-8000-00000000abceclick"), PageReport::None},
      {mark.left(35) + "click", PageReport::None},
      {mark + "clicks", PageReport::None},
      {mark + "esc", PageReport::None},
      {QString(), PageReport::None},
  };
  for (const auto& [message, report] : cases)
    EXPECT_EQ(readPageReport(message, mark), report) << message.toStdString();
  // The script sends each report with the mark, through the function it is given.
  const QString script = pageReportScript(mark, QStringLiteral("console.log"));
  EXPECT_TRUE(script.contains("const send = console.log;"));
  EXPECT_TRUE(script.contains("send('" + mark + "click')"));
  EXPECT_TRUE(script.contains("send('" + mark + "esc' + e.defaultPrevented)"));
}

// The menu as one line: groups apart with " | ", an item not available marked with "-".
std::string shown(const std::vector<PageMenuItem>& menu) {
  QString line;
  for (const PageMenuItem& item : menu) {
    if (item.startsGroup) line += QStringLiteral(" |");
    if (!line.isEmpty()) line += QLatin1Char(' ');
    line += item.text + (item.enabled ? QString() : QStringLiteral("-"));
  }
  return line.toStdString();
}

TEST(SiteRulesTest, ThePageMenuOffersWhatIsUnderTheMouseThenBackForwardAndReload) {
  const QUrl link(QStringLiteral("http://evil.test/"));
  const std::pair<PageMenuContext, const char*> cases[] = {
      {{}, "后退- 前进- 刷新"},
      {{.canGoBack = true}, "后退 前进- 刷新"},
      {{.canGoForward = true}, "后退- 前进 刷新"},
      {{.link = link}, "在浏览器中打开 复制链接地址 | 后退- 前进- 刷新"},
      // A link that the desktop does not get can still be copied.
      {{.link = QUrl(QStringLiteral("mailto:a@example.com"))}, "复制链接地址 | 后退- 前进- 刷新"},
      {{.hasSelection = true}, "复制 | 后退- 前进- 刷新"},
      {{.link = link, .hasSelection = true}, "在浏览器中打开 复制链接地址 | 复制 | 后退- 前进- 刷新"},
      {{.hasSelection = true, .editable = true, .canCut = true, .canCopy = true, .canSelectAll = true},
       "剪切 复制 粘贴- 全选 | 后退- 前进- 刷新"},
      {{.editable = true, .canPaste = true}, "剪切- 复制- 粘贴 全选- | 后退- 前进- 刷新"},
  };
  for (const auto& [context, expected] : cases) EXPECT_EQ(shown(pageMenu(context)), expected);
}

}  // namespace
}  // namespace guild
