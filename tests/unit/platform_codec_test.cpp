// The platform's own GB18030 converter on one table of texts, run in the Linux build (iconv) and
// in the Windows build (code page 54936), which must agree byte for byte.
#include "core/platform_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace guild {
namespace {

struct Row {
  const char* name;
  friend void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
  std::string bytes;
  std::string utf8;
  enum { kBoth, kReads } way = kBoth;  // the bytes read as the text and the text writes as them
  bool beyondGbk = false;              // needs GB18030 proper, not only its GBK part
};

class PlatformCodec : public ::testing::TestWithParam<Row> {};

TEST_P(PlatformCodec, ReadsAndWritesAsTheTableSays) {
  const Row& row = GetParam();
  if (row.beyondGbk && !platformHasGb18030()) {
    GTEST_SKIP() << "the platform lacks code page 54936 (wine 8.0 does); only its GBK part is there";
  }
  EXPECT_EQ(platformGb18030ToUtf8(row.bytes), row.utf8);
  if (row.way == Row::kBoth) {
    EXPECT_EQ(platformUtf8ToGb18030(row.utf8), row.bytes);
  }
}

const Row kRows[] = {
    {"ascii", "YY:53688", "YY:53688"},
    {"gbk", "\xD5\xD0\xCA\xD5\xD6\xF7\xB2\xA5", "招收主播"},
    {"fullWidthColon", "\xD0\xC5\xCF\xA2\xA3\xBA", "信息："},
    {"lineBreaks", "a\r\nb", "a\r\nb"},
    {"fourByteBmp", std::string("\x81\x30\x81\x30", 4), "\u0080", Row::kBoth, true},
    {"emoji", std::string("\xC2\xED\xBC\xD7\x94\x39\xFC\x36", 8), "马甲😀", Row::kBoth, true},
    {"outsideTheBmp", std::string("\x90\x30\x81\x30\xE3\x32\x9A\x35", 8), "\U00010000\U0010FFFF", Row::kBoth,
     true},
    {"replacementItself", "\x84\x31\xA4\x37", "\uFFFD", Row::kBoth, true},
    {"loneLeadAtTheEnd", "abc\x81", "abc\uFFFD", Row::kReads},
    {"loneLeadInTheMiddle", "a\x81 c", "a\uFFFD c", Row::kReads},
    {"cutFourByteInTheMiddle",
     std::string("a\x81\x30"
                 "b",
                 4),
     "a\uFFFD0b", Row::kReads, true},
    {"invalidBytes",
     "\x80"
     "a\xFF"
     "b",
     "\uFFFDa\uFFFDb", Row::kReads, true},
    {"fourByteBeyondUnicode",
     "\xFE\x39\xFE\x39"
     "a",
     "\uFFFDa", Row::kReads, true},
};

INSTANTIATE_TEST_SUITE_P(Table, PlatformCodec, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace guild
