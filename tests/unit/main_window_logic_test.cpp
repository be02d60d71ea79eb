// The marquee's step over whole cycles and the restore text, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codec.h"
#include "windows/main/marquee.h"

namespace guild {
namespace {

// Runs steps from the start state that MainWindow's created handler leaves.
std::vector<std::string> captions(const Text& text, int steps) {
  // Sets the shared marqueeText and marqueeOffset directly, so each call starts at offset 2
  // whatever earlier tests left.
  marqueeText = text;
  marqueeOffset = 2;
  std::vector<std::string> seen;
  // Each step returns the bytes from the current offset, then moves the offset on.
  for (int i = 0; i < steps; ++i) seen.emplace_back(nextMarqueeCaption().bytes());
  return seen;
}

// Whether bytes start on a character boundary of text, walking GBK from the text's start.
bool startsOnCharacter(const std::string& text, std::size_t offset) {
  // Bytes from 0x81 up start a two-byte GBK character and others stand alone; the walk must land
  // exactly on offset.
  std::size_t at = 0;
  while (at < offset) at += static_cast<unsigned char>(text[at]) >= 0x81 ? 2 : 1;
  return at == offset;
}

TEST(Marquee, TenDigitsRunFrom44BytesDownTo2InWholeCharactersThenStartAgain) {
  const Text text = announcement("3076549812");
  ASSERT_EQ(textLength(text), 46);
  const std::string all(text.bytes());
  // With 46 bytes the offset runs 2, 4, … 44, then back to 2, so 44 steps make two full cycles.
  const std::vector<std::string> seen = captions(text, 44);
  for (int i = 0; i < 44; ++i) {
    const int offset = 2 + 2 * (i % 22);
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].size(), static_cast<std::size_t>(46 - offset));
    EXPECT_EQ(seen[i], all.substr(static_cast<std::size_t>(offset)));
    EXPECT_TRUE(startsOnCharacter(all, static_cast<std::size_t>(offset)));
  }
  // The first character is never shown; offset 30 shows " QQ:", the number and "》".
  EXPECT_EQ(seen[0], std::string(gbk("《岚栖公会招募啦！招男女主播 QQ:3076549812》").bytes()));
  // Step 14 is offset 2 + 2 * 14 = 30.
  EXPECT_EQ(seen[14], std::string(gbk(" QQ:3076549812》").bytes()));
  EXPECT_EQ(seen[21], std::string(gbk("》").bytes()));
  // Two whole cycles leave the offset back where it started.
  EXPECT_EQ(marqueeOffset, 2);
}

// With 45 bytes, offset 44 leaves a single byte: the second half of 》.
TEST(Marquee, NineDigitsEndEachCycleOnTheSecondByteOfTheClosingBracket) {
  const Text text = announcement("307654981");
  ASSERT_EQ(textLength(text), 45);
  const std::vector<std::string> seen = captions(text, 44);
  const std::string bracket(gbk("》").bytes());
  EXPECT_EQ(seen[21], bracket.substr(1));
  EXPECT_EQ(seen[43], bracket.substr(1));
  // Step 22 starts over at offset 2, so 45 - 2 = 43 bytes.
  EXPECT_EQ(seen[22].size(), 43u);
}

// Both a null and an empty Text are tried.
TEST(Marquee, AnEmptyOrAbsentTextKeepsEveryCaptionEmptyAndTheOffsetAt2) {
  for (const Text& text : {Text(), Text("")}) {
    for (const std::string& caption : captions(text, 5)) EXPECT_TRUE(caption.empty());
    EXPECT_EQ(marqueeOffset, 2);
  }
}

// Each item must be followed by exactly its count of spaces, and the items and spaces together
// must make the whole text.
TEST(RestoreText, IsOneLineWithItsExactSpaceRuns) {
  const std::string text(restoreText("3076549812").bytes());
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"公会名称：岚+", 160},          {"公会宣言：时光不老，我们依旧是在一起！", 138},
      {"成立时间：2016下半年", 156},   {"加入公会好处：会为直播开通音乐网", 144},
      {"墨川QQ:3076549812", 159},      {"兴趣部落：岚栖汇", 158},
      {"微信公众号：墨川工作室", 154}, {"QQ公众号：墨川网络工作室", 302},
      {"不要随意更改内容了！", 14},    {"再改就会被踢出去！", 0}};
  std::size_t at = 0;
  std::size_t length = 0;
  for (const auto& [item, spaces] : expected) {
    const std::string bytes(gbk(item).bytes());
    ASSERT_EQ(text.compare(at, bytes.size(), bytes), 0) << item;
    at += bytes.size();
    // A run that reaches the end counts up to the text's size, which covers the last item's zero
    // spaces.
    const std::size_t run = text.find_first_not_of(' ', at);
    EXPECT_EQ((run == std::string::npos ? text.size() : run) - at, spaces) << item;
    at += spaces;
    length += bytes.size() + spaces;
  }
  EXPECT_EQ(text.size(), length);
  // No carriage return or line feed anywhere, so the text stays one line.
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace guild
