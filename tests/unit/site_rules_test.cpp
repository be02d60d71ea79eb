// The browser boxes' rules that no engine decides: which addresses the desktop's browser gets, the
// gesture that lets a page hand one over, and the page's menu.
#include "core/site_rules.h"

#include <gtest/gtest.h>

namespace guild {
namespace {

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
