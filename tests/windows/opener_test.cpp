// The Windows opener for real, under wine: the shell's open of an http address and the fallback to
// the program registered for http, both with the recorder registered as that program. Whatever the
// target holds, it arrives as one argument, and nothing else is started.
#include "recording_browser.h"

namespace guild::test {
namespace {

class WindowsOpener : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerRecorder(); }
  void SetUp() override { forgetRecorded(); }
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
}  // namespace guild::test
