// A stand-in for a browser: writes the arguments it was given, one UTF-8 line each, into
// recorded.txt beside itself, and then a line "end".
// windows.h first: shellapi.h needs what it defines.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <filesystem>
#include <fstream>
#include <string>

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  path = path.substr(0, path.find_last_of(L'\\') + 1) + L"recorded.txt";
  std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::app);
  for (int i = 1; i < count; ++i) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, arguments[i], -1, nullptr, 0, nullptr, nullptr);
    std::string line(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, arguments[i], -1, line.data(), length, nullptr, nullptr);
    out << line << '\n';
  }
  out << "end\n";
  return 0;
}
