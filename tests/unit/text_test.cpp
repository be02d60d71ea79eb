#include "core/text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <string>

namespace guild {
namespace {

// "招收" in GBK: two characters of two bytes each.
const std::string kTwoChinese = "\xD5\xD0\xCA\xD5";

TEST(TextLength, CountsBytesAndTreatsAbsentAsEmpty) {
  EXPECT_EQ(textLength(Text()), 0);
  EXPECT_EQ(textLength(Text("")), 0);
  EXPECT_EQ(textLength(Text("QQ:")), 3);
  EXPECT_EQ(textLength(Text(kTwoChinese + "ab")), 6);
}

struct RightCase {
  const char* name;
  friend void PrintTo(const RightCase& c, std::ostream* os) { *os << c.name; }
  std::string text;
  std::int32_t count;
  std::string expected;
  bool absent;
};

class TextRightTest : public ::testing::TestWithParam<RightCase> {};

TEST_P(TextRightTest, TakesTheLastBytes) {
  const RightCase& c = GetParam();
  const Text result = textRight(Text(c.text), c.count);
  EXPECT_EQ(std::string(result.bytes()), c.expected);
  EXPECT_EQ(result.isAbsent(), c.absent);
}

const std::string k46 = std::string(46, 'x').replace(0, 2, "AB");

INSTANTIATE_TEST_SUITE_P(
    Cases, TextRightTest,
    ::testing::Values(RightCase{"last44of46", k46, 44, k46.substr(2), false},
                      RightCase{"zero", k46, 0, "", true}, RightCase{"negative", k46, -3, "", true},
                      RightCase{"beyondLength", k46, 60, k46, false},
                      // The cut ignores characters: it starts on the second byte of the first one.
                      RightCase{"midCharacter", kTwoChinese, 3, kTwoChinese.substr(1), false},
                      RightCase{"ofEmpty", "", 5, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompareText, OrdersUnsignedBytesWithAbsentEqualToEmpty) {
  EXPECT_EQ(compareText(Text(), Text("")), 0);
  EXPECT_EQ(compareText(Text(), Text("a")), -1);
  EXPECT_EQ(compareText(Text("a"), Text()), 1);
  EXPECT_EQ(compareText(Text("abc"), Text("abc")), 0);
  EXPECT_EQ(compareText(Text("ab"), Text("abc")), -1);
  // 0xD5 is above every ASCII byte when bytes are compared unsigned.
  EXPECT_EQ(compareText(Text(kTwoChinese), Text("z")), 1);
}

TEST(ConcatTexts, JoinsBytesAndIsNeverAbsent) {
  const Text empty = concatTexts(Text(), Text(""));
  EXPECT_FALSE(empty.isAbsent());
  EXPECT_EQ(empty.length(), 0);
  const Text joined = concatTexts(Text("QQ:"), Text(), Text(kTwoChinese));
  EXPECT_EQ(std::string(joined.bytes()), "QQ:" + kTwoChinese);
  EXPECT_EQ(joined.length(), 3 + 4);
}

TEST(TruncateToInteger, RoundsTowardZeroWhateverTheRoundingMode) {
  const int saved = std::fegetround();
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    EXPECT_EQ(truncateToInteger(44.9), 44);
    EXPECT_EQ(truncateToInteger(-2.5), -2);
    EXPECT_EQ(truncateToInteger(4294967296.75), 4294967296LL);
  }
  std::fesetround(saved);
}

TEST(ReleaseText, LeavesTheTextAbsent) {
  Text text("abc");
  releaseText(text);
  EXPECT_TRUE(text.isAbsent());
  releaseText(text);
  EXPECT_TRUE(text.isAbsent());
}

struct AllocationFailure {
  std::size_t bytes;
};

TEST(TextAllocation, AFailedBlockReportsTheBytesAskedFor) {
  setAllocationFailureHandler([](std::size_t bytes) { throw AllocationFailure{bytes}; });
  TextAllocator<char> allocator;
  const std::size_t huge = static_cast<std::size_t>(1) << 62;
  try {
    allocator.allocate(huge);
    ADD_FAILURE() << "the allocation should have failed";
  } catch (const AllocationFailure& failure) {
    EXPECT_EQ(failure.bytes, huge);
  }
  setAllocationFailureHandler(nullptr);
}

}  // namespace
}  // namespace guild
