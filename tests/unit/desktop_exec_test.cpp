/*
 * Checks splitDesktopExec against Exec lines: splitting on spaces, quoted arguments with backslash
 * escapes, %% as a literal percent sign, field codes such as %u dropped, empty quotes kept as an
 * empty argument, and an unterminated quote giving an empty list.
 */
#include <gtest/gtest.h>

#include "core/opener.h"

namespace guild {
namespace {

TEST(DesktopExec, SplitsByTheDesktopEntryRulesAndLeavesFieldCodesOut) {
  const struct {
    const char* exec;
    QStringList arguments;
  } cases[] = {
      {"firefox-esr %u", {"firefox-esr"}},
      {"  chromium  --new-window   %U ", {"chromium", "--new-window"}},
      {R"("/opt/my browser/bin" --name "a \"b\" \\ \$x" 100%%)",
       {"/opt/my browser/bin", "--name", R"(a "b" \ $x)", "100%"}},
      {R"(browser "" end)", {"browser", "", "end"}},
      {"browser --file=%f", {"browser", "--file="}},
      {R"(browser "unterminated)", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitDesktopExec(QString::fromUtf8(c.exec)), c.arguments) << c.exec;
}

}  // namespace
}  // namespace guild
