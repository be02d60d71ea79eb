#include "forms/kinds/webview2/runtime.h"

#include <windows.h>
// windows.h first: the SDK's header needs its types.
#include <WebView2.h>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <vector>

#include "forms/kinds/webview2/com.h"

namespace guild {
namespace {

// A function of the loader by its name, with the type that the SDK's header declares.
template <typename Function>
Function* loaderFunction(HMODULE module, const char* name) {
  // Through void*: FARPROC is declared as a function of no arguments.
  return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

// The loader, only from the program's own folder: one found elsewhere on the search path is not
// ours. Loaded once, for good.
HMODULE loader() {
  static const HMODULE module = [] {
    const QString path = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/WebView2Loader.dll"));
    return LoadLibraryW(reinterpret_cast<const wchar_t*>(path.utf16()));
  }();
  return module;
}

// The environment and the boxes waiting for it while it is made.
struct Environment {
  ComPtr<ICoreWebView2Environment> made;
  bool starting = false;
  std::vector<std::pair<QPointer<QObject>, std::function<void(ICoreWebView2Environment*)>>> waiting;
};

Environment& environment() {
  static Environment shared;
  return shared;
}

void environmentMade(ICoreWebView2Environment* made) {
  Environment& shared = environment();
  shared.made = made;
  shared.starting = false;
  // A box told may ask again (after a failure): the list is taken first.
  const auto waiting = std::move(shared.waiting);
  shared.waiting.clear();
  for (const auto& [context, ready] : waiting) {
    if (context) ready(made);
  }
}

}  // namespace

QString taken(wchar_t* text) {
  const QString copy = text ? QString::fromWCharArray(text) : QString();
  CoTaskMemFree(text);
  return copy;
}

std::optional<QStringList> webView2Unavailable() {
  HMODULE module = loader();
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
  const bool none = FAILED(found) || !reported;
  const QString version = taken(reported);
  if (none) {
    return QStringList{
        QStringLiteral("此电脑没有网页组件"),
        QStringLiteral("显示网页需要 Microsoft Edge WebView2 运行时 %1 或更新的版本。").arg(needed)};
  }
  int order = 0;
  const std::wstring neededWide = needed.toStdWString();
  if (FAILED(compareVersions(version.toStdWString().c_str(), neededWide.c_str(), &order)) || order < 0) {
    return QStringList{
        QStringLiteral("网页组件的版本过旧"),
        QStringLiteral("此电脑的 Microsoft Edge WebView2 运行时是 %1，显示网页需要 %2 或更新的版本。")
            .arg(version, needed)};
  }
  return std::nullopt;
}

void withWebView2Environment(QObject* context, std::function<void(ICoreWebView2Environment*)> ready) {
  Environment& shared = environment();
  if (shared.made) {
    ready(shared.made.Get());
    return;
  }
  shared.waiting.emplace_back(context, std::move(ready));
  if (shared.starting) return;
  shared.starting = true;
  const auto create = loaderFunction<decltype(CreateCoreWebView2EnvironmentWithOptions)>(
      loader(), "CreateCoreWebView2EnvironmentWithOptions");
  const QString userData =
      QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                               QStringLiteral("/lanqi-client/WebView2"));
  const auto completed = makeHandler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
      IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
      [](HRESULT result, ICoreWebView2Environment* made) {
        environmentMade(SUCCEEDED(result) ? made : nullptr);
        return S_OK;
      });
  if (!create ||
      FAILED(create(nullptr, reinterpret_cast<const wchar_t*>(userData.utf16()), nullptr, completed.Get())))
    environmentMade(nullptr);
}

void forgetWebView2Environment() {
  if (!environment().starting) environment().made.Reset();
}

}  // namespace guild
