#include "core/windows_shell.h"

// windows.h first: shellapi.h needs what it defines.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <vector>

namespace guild {
namespace {

// The registered command, its environment variables expanded: before the target goes in, so that
// none in the target is.
std::wstring registeredHttpCommand() {
  const wchar_t* key = L"http\\shell\\open\\command";
  const DWORD types = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  DWORD size = 0;
  if (RegGetValueW(HKEY_CLASSES_ROOT, key, nullptr, types, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return {};
  std::wstring command(size / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CLASSES_ROOT, key, nullptr, types, nullptr, command.data(), &size) != ERROR_SUCCESS)
    return {};
  command.resize(wcsnlen(command.c_str(), command.size()));
  const DWORD expandedSize = ExpandEnvironmentStringsW(command.c_str(), nullptr, 0);
  std::wstring expanded(expandedSize, L'\0');
  ExpandEnvironmentStringsW(command.c_str(), expanded.data(), expandedSize);
  expanded.resize(wcsnlen(expanded.c_str(), expanded.size()));
  return expanded;
}

bool isHexDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

}  // namespace

std::wstring shellSafeAddress(std::wstring_view address) {
  std::wstring safe;
  for (std::size_t i = 0; i < address.size(); ++i) {
    const wchar_t c = address[i];
    const bool escape =
        c == L'%' && i + 2 < address.size() && isHexDigit(address[i + 1]) && isHexDigit(address[i + 2]);
    if (c <= L' ' || c == L'"' || c == L'\\' || c == L'<' || c == L'>' || c == L'|' || c == L'^' ||
        c == L'`' || (c == L'%' && !escape)) {
      wchar_t encoded[4];
      swprintf(encoded, 4, L"%%%02X", static_cast<unsigned>(c));
      safe += encoded;
    } else {
      safe += c;
    }
  }
  return safe;
}

bool shellOpen(const std::wstring& target) {
  const std::wstring address = shellSafeAddress(target);
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

std::wstring quoteArgument(std::wstring_view argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows them: then each is doubled, and the quote escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  quoted += L'"';
  return quoted;
}

bool openWithHttpHandler(const std::wstring& target) {
  std::wstring command = registeredHttpCommand();
  if (command.empty()) return false;
  // The target takes the place of "%1", quoted or not, as one argument of our own quoting.
  std::size_t at = command.find(L"\"%1\"");
  std::size_t length = 4;
  if (at == std::wstring::npos) {
    at = command.find(L"%1");
    length = 2;
  }
  if (at == std::wstring::npos) {
    command += L' ' + quoteArgument(target);
  } else {
    command.replace(at, length, quoteArgument(target));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::vector<wchar_t> line(command.begin(), command.end());
  line.push_back(L'\0');
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace guild
