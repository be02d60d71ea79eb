// The check of Windows' own web view through the real WebView2Loader.dll beside this program: no
// runtime (wine has none), a stand-in runtime older than the browser boxes need, and one new
// enough, each found where the loader is told to look (WEBVIEW2_BROWSER_EXECUTABLE_FOLDER).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "forms/kinds/webview2/runtime.h"

namespace guild::test {
namespace {

TEST(WebView2RuntimeTest, SaysWhetherTheRuntimeIsMissingOrTooOldWithTheVersionNeeded) {
  struct Case {
    const char* folder;  // beside this program, or none
    const char* page;    // what our page says, or nothing when the boxes can use the runtime
  };
  const Case cases[] = {
      {nullptr,
       "此电脑没有网页组件\n显示网页需要 Microsoft Edge WebView2 运行时 114.0.1823.32 或更新的版本。"},
      {"stand-in-runtime-old",
       "网页组件的版本过旧\n此电脑的 Microsoft Edge WebView2 运行时是 113.0.1774.57，显示网页需要 "
       "114.0.1823.32 "
       "或更新的版本。"},
      {"stand-in-runtime", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder ? c.folder : "no runtime");
    if (c.folder) {
      const QString folder =
          QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(c.folder);
      qputenv("WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", QDir::toNativeSeparators(folder).toLocal8Bit());
    } else {
      qunsetenv("WEBVIEW2_BROWSER_EXECUTABLE_FOLDER");
    }
    const std::optional<QStringList> unavailable = webView2Unavailable();
    if (!c.page) {
      EXPECT_FALSE(unavailable) << unavailable->join('\n').toStdString();
      continue;
    }
    ASSERT_TRUE(unavailable);
    EXPECT_TRUE(unavailable->join('\n').startsWith(QString::fromUtf8(c.page)))
        << unavailable->join('\n').toStdString();
  }
  qunsetenv("WEBVIEW2_BROWSER_EXECUTABLE_FOLDER");
}

}  // namespace
}  // namespace guild::test
