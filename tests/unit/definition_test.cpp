/*
 * Tests checkFormData against a small valid set of windows and against copies that each break one
 * rule. Each refusal's message must contain the case's words. soundForms builds the valid set and
 * element looks an element up in the first window, so each BrokenCase's breakIt can change a fresh
 * copy in place before the check runs. Further tests cover FormReader's first remembered
 * conversion failure and how an element's kind follows its settings variant.
 */
#include "core/definition.h"

#include <gtest/gtest.h>

#include <functional>

namespace guild {
namespace {

// A small sound window: a group box holding a label, and a tab control with one page.
FormData soundForms() {
  // Window 100; element 1000 is its window element, 1001 a group box holding label 1002, 1003 a
  // tab control whose one page holds button 1004.
  WindowDefinition window{100, {}};
  window.elements.push_back({.number = 1000, .settings = WindowSettings{}});
  window.elements.push_back({.number = 1001, .settings = GroupBoxSettings{}});
  window.elements.push_back({.number = 1002, .parent = 1001, .settings = LabelSettings{}});
  // One page and one caption, so page and caption counts agree.
  window.elements.push_back(
      {.number = 1003, .pages = {{1004}}, .settings = TabSettings{.pageCaptions = {Text("a")}}});
  window.elements.push_back({.number = 1004, .parent = 1003, .settings = ButtonSettings{}});
  return {window};
}

// Looks only in the first window; it throws instead of returning nothing, so a case naming a
// missing element fails loudly.
ElementDefinition& element(FormData& forms, ElementNumber number) {
  for (ElementDefinition& e : forms[0].elements) {
    if (e.number == number) return e;
  }
  // Reached only when no element in the first window has that number.
  throw std::logic_error("no such element");
}

struct BrokenCase {
  const char* name;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
  std::function<void(FormData&)> breakIt;
  const char* expectedWords;
};

class BrokenFormData : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFormData, IsRefusedWithAReason) {
  // A fresh copy per case keeps one case's edits out of the next.
  FormData forms = soundForms();
  GetParam().breakIt(forms);
  const std::optional<std::string> problem = checkFormData(forms);
  ASSERT_TRUE(problem.has_value());
  // The full message is printed when the expected words are missing.
  EXPECT_NE(problem->find(GetParam().expectedWords), std::string::npos) << *problem;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFormData,
    ::testing::Values(
        BrokenCase{"duplicateElement", [](FormData& f) { element(f, 1002).number = 1001; }, "used twice"},
        BrokenCase{"duplicateAcrossWindows",
                   [](FormData& f) {
                     // A second window, number 200, reusing element number 1004, so duplicates
                     // must be found across windows too.
                     WindowDefinition other{200, {}};
                     other.elements.push_back({.number = 1004, .settings = WindowSettings{}});
                     f.push_back(other);
                   },
                   "used twice"},
        BrokenCase{"duplicateWindow", [](FormData& f) { f.push_back(f[0]); },
                   "window number 100 is used twice"},
        BrokenCase{"missingParent", [](FormData& f) { element(f, 1002).parent = 4242; }, "does not exist"},
        BrokenCase{"parentIsTheWindow", [](FormData& f) { element(f, 1002).parent = 1000; },
                   "does not exist"},
        BrokenCase{"parentHoldsNothing", [](FormData& f) { element(f, 1004).parent = 1002; },
                   "holds no controls"},
        BrokenCase{"parentCycle",
                   [](FormData& f) {
                     // 1001 and 1003 become each other's parent.
                     element(f, 1001).parent = 1003;
                     element(f, 1003).parent = 1001;
                     // 1001 now has the tab as its parent, so it is put on a page; otherwise the
                     // no-page rule would break as well.
                     element(f, 1003).pages = {{1004, 1001}};
                   },
                   "own ancestor"},
        BrokenCase{"tabChildOnNoPage", [](FormData& f) { element(f, 1003).pages = {{}}; }, "on no page"},
        BrokenCase{"tabChildOnTwoPages",
                   [](FormData& f) {
                     // 1004 is on both pages; two captions keep the caption count matching, so
                     // only the double placement is wrong.
                     element(f, 1003).pages = {{1004}, {1004}};
                     std::get<TabSettings>(element(f, 1003).settings).pageCaptions = {Text("a"), Text("b")};
                   },
                   "more than one page"},
        BrokenCase{"pageNamesAStranger",
                   [](FormData& f) {
                     // 1002 belongs to the group box 1001, not to the tab.
                     element(f, 1003).pages = {{1004, 1002}};
                   },
                   "not its child"},
        BrokenCase{"pagesWithoutCaptions",
                   [](FormData& f) { std::get<TabSettings>(element(f, 1003).settings).pageCaptions.clear(); },
                   "captions"},
        BrokenCase{"pagesOnAButton", [](FormData& f) { element(f, 1004).pages = {{}}; }, "no tab control"},
        BrokenCase{"noWindowElement", [](FormData& f) { f[0].elements.erase(f[0].elements.begin()); },
                   "window element"},
        BrokenCase{"secondWindowElement", [](FormData& f) { element(f, 1002).settings = WindowSettings{}; },
                   "second window"}),
    [](const auto& info) { return std::string(info.param.name); });

// The untouched set passes, so each refusal above comes from its case's own edit.
TEST(FormData, SoundTablesPass) { EXPECT_EQ(checkFormData(soundForms()), std::nullopt); }

TEST(FormReader, RemembersTheFirstTextThatCannotBeConverted) {
  FormReader reader;
  // Valid UTF-8 that GBK can hold converts to its GBK bytes.
  EXPECT_EQ(reader.text("公告区"), Text("\xB9\xAB\xB8\xE6\xC7\xF8"));
  EXPECT_TRUE(reader.ok());
  // A cut UTF-8 sequence gives an empty Text and is the first failure.
  EXPECT_EQ(reader.text("bad \xC3"), Text());
  reader.text("😀");
  EXPECT_FALSE(reader.ok());
  // The emoji fails too, but the remembered failure still names the first text.
  EXPECT_NE(reader.failure().find("bad"), std::string::npos);
}

// An element's kind is derived from the alternative its settings variant holds.
TEST(ElementDefinition, KindFollowsTheSettings) {
  const ElementDefinition timer{.settings = TimerSettings{}};
  EXPECT_EQ(timer.kind(), kKindOf<TimerSettings>);
  EXPECT_STREQ(kindName(timer.kind()), "Timer");
  EXPECT_TRUE(isContainer(kKindOf<GroupBoxSettings>));
  EXPECT_FALSE(isContainer(kKindOf<LabelSettings>));
}

}  // namespace
}  // namespace guild
