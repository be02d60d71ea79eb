// The Windows opener for real, under wine: the shell's open of an http address and the fallback to
// the program registered for http, both with the recorder registered as that program. Whatever the
// target holds, it arrives as one argument, and nothing else is started.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/windows_shell.h"

namespace guild {
namespace {

std::wstring besideUs(const wchar_t* name) {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

std::string utf8(const std::wstring& wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

class WindowsOpener : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The recorder as the program registered for http addresses, in this wine prefix only.
    const std::wstring command = quoteArgument(besideUs(L"recorder.exe")) + L" \"%1\"";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", nullptr, REG_SZ,
                              command.c_str(), static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
  void SetUp() override { DeleteFileW(besideUs(L"recorded.txt").c_str()); }

  // The arguments the recorder got, once it has written them all; empty after ten seconds.
  static std::vector<std::string> recorded() {
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(std::filesystem::path(besideUs(L"recorded.txt")), std::ios::binary);
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (!lines.empty() && lines.back() == "end") {
        lines.pop_back();
        return lines;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }
};

struct Target {
  const char* name;
  friend void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }
  const wchar_t* target;
  const wchar_t* throughTheShell;  // the same address made safe for the shell
};

class WindowsOpenerTargets : public WindowsOpener, public ::testing::WithParamInterface<Target> {};

TEST_P(WindowsOpenerTargets, TheRegisteredProgramGetsTheTargetAsOneArgument) {
  ASSERT_TRUE(openWithHttpHandler(GetParam().target));
  EXPECT_EQ(recorded(), std::vector<std::string>{utf8(GetParam().target)});
}

TEST_P(WindowsOpenerTargets, TheShellHandsTheAddressOnAsOneArgument) {
  if (!GetParam().throughTheShell) {
    GTEST_SKIP() << "the shell opens only the http addresses here";
  }
  ASSERT_TRUE(shellOpen(GetParam().target));
  EXPECT_EQ(recorded(), std::vector<std::string>{utf8(GetParam().throughTheShell)});
}

const Target kTargets[] = {
    {"plain", L"http://127.0.0.1/plain", L"http://127.0.0.1/plain"},
    {"escapes", L"http://127.0.0.1/%E5%B2%9A?q=%20", L"http://127.0.0.1/%E5%B2%9A?q=%20"},
    {"space", L"http://127.0.0.1/a b", L"http://127.0.0.1/a%20b"},
    {"ampersand", L"http://127.0.0.1/?a=1&b=2&calc.exe", L"http://127.0.0.1/?a=1&b=2&calc.exe"},
    {"caret", L"http://127.0.0.1/^caret^", L"http://127.0.0.1/%5Ecaret%5E"},
    {"variable", L"http://127.0.0.1/%PATH%", L"http://127.0.0.1/%25PATH%25"},
    {"quotes", L"http://127.0.0.1/\"quoted\" & echo x", L"http://127.0.0.1/%22quoted%22%20&%20echo%20x"},
    {"backslash", L"http://127.0.0.1/trailing\\", L"http://127.0.0.1/trailing%5C"},
    {"dash", L"-leading", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Table, WindowsOpenerTargets, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace guild
