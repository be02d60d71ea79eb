#include "forms/kinds/webview2/runtime.h"

#include <windows.h>
// windows.h first: the SDK's header needs its types.
#include <WebView2.h>

#include <QCoreApplication>
#include <QDir>
#include <memory>

namespace guild {
namespace {

// A string that the loader allocated with the COM allocator.
struct CoTaskMemDeleter {
  void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

// A function of the loader by its name, with the type that the SDK's header declares.
template <typename Function>
Function* loaderFunction(HMODULE module, const char* name) {
  // Through void*: FARPROC is declared as a function of no arguments.
  return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

}  // namespace

std::optional<QStringList> webView2Unavailable() {
  // Only from the program's own folder: a loader found elsewhere on the search path is not ours.
  const QString loader = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/WebView2Loader.dll"));
  HMODULE module = LoadLibraryW(reinterpret_cast<const wchar_t*>(loader.utf16()));
  const auto availableVersion = loaderFunction<decltype(GetAvailableCoreWebView2BrowserVersionString)>(
      module, "GetAvailableCoreWebView2BrowserVersionString");
  const auto compareVersions =
      loaderFunction<decltype(CompareBrowserVersions)>(module, "CompareBrowserVersions");
  if (!availableVersion || !compareVersions) {
    return QStringList{
        QStringLiteral("网页组件已损坏"),
        QStringLiteral("程序文件夹中的 WebView2Loader.dll 缺失或无法使用，请重新安装本程序。")};
  }
  const QString needed = QString::fromLatin1(kWebView2RuntimeNeeded);
  wchar_t* reported = nullptr;
  const HRESULT found = availableVersion(nullptr, &reported);
  const std::unique_ptr<wchar_t, CoTaskMemDeleter> version(reported);
  if (FAILED(found) || !version) {
    return QStringList{
        QStringLiteral("此电脑没有网页组件"),
        QStringLiteral("显示网页需要 Microsoft Edge WebView2 运行时 %1 或更新的版本。").arg(needed)};
  }
  int order = 0;
  const std::wstring neededWide = needed.toStdWString();
  if (FAILED(compareVersions(version.get(), neededWide.c_str(), &order)) || order < 0) {
    return QStringList{
        QStringLiteral("网页组件的版本过旧"),
        QStringLiteral("此电脑的 Microsoft Edge WebView2 运行时是 %1，显示网页需要 %2 或更新的版本。")
            .arg(QString::fromWCharArray(version.get()), needed)};
  }
  return std::nullopt;
}

}  // namespace guild
