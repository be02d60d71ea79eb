// The system's web view on Windows, Microsoft Edge WebView2: the loader that ships beside the
// executable, and the runtime that Windows keeps up to date.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>

class QObject;
struct ICoreWebView2Environment;

namespace guild {

// The oldest runtime with every interface the browser boxes use (the page's hand-over of other
// programs' schemes came with 114.0.1823.32).
inline constexpr char kWebView2RuntimeNeeded[] = "114.0.1823.32";

// A string that the loader or the engine allocated for us (with CoTaskMemAlloc), as a QString;
// the string is freed.
QString taken(wchar_t* text);

// Why the browser boxes cannot use WebView2 on this machine (our page's heading and the line below
// it): the loader is missing from the program's folder, or the runtime is missing or too old; none
// when they can.
std::optional<QStringList> webView2Unavailable();

// The program's one environment, which every box shares: made at the first box that asks, with the
// runtime's user data under the user's local application data (the program's folder may be read
// only). ready runs once it is made, with none when it could not start, and not at all once
// context is gone.
void withWebView2Environment(QObject* context, std::function<void(ICoreWebView2Environment*)> ready);

// Lets the environment go after its browser process has gone: the next box that asks makes anew.
void forgetWebView2Environment();

}  // namespace guild
