// The desktop opener: ShellExecuteW on Windows, xdg-open elsewhere.
#include "app/opener.h"

#ifdef _WIN32
#include <shellapi.h>
#include <windows.h>
#else
#include <QProcess>
#endif

namespace guild {

bool openWithDesktop(const QString& target) {
#ifdef _WIN32
  const std::wstring file = target.toStdWString();
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, file.c_str(), nullptr, L"", SW_SHOWNORMAL));
  // ShellExecuteW reports success as a value above 32. Anything at or below 32 is an error code.
  return result > 32;
#else
  // True only means that xdg-open started, not that it opened the target.
  return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
#endif
}

}  // namespace guild
