#include "core/codec.h"

#include <gtest/gtest.h>

namespace guild {
namespace {

struct RoundTrip {
  const char* name;
  friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }
  const char* utf8;
  std::string gbk;
};

class CodecRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CodecRoundTrip, KeepsEveryCharacter) {
  const RoundTrip& c = GetParam();
  const QString original = QString::fromUtf8(c.utf8);
  const Text encoded = fromQString(original);
  if (!c.gbk.empty()) {
    EXPECT_EQ(std::string(encoded.bytes()), c.gbk);
  }
  EXPECT_EQ(toQString(encoded), original);
  // The platform's own converter agrees byte for byte.
  EXPECT_EQ(encodeGb18030(original, CodecPath::Platform), encoded);
  EXPECT_EQ(decodeGb18030(encoded.bytes(), CodecPath::Platform), original);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodecRoundTrip,
                         ::testing::Values(RoundTrip{"ascii", "YY:53688", "YY:53688"},
                                           RoundTrip{"gbk", "招收主播", "\xD5\xD0\xCA\xD5\xD6\xF7\xB2\xA5"},
                                           RoundTrip{"fullWidthColon", "信息：", "\xD0\xC5\xCF\xA2\xA3\xBA"},
                                           // Characters that GBK lacks take four bytes and survive the trip.
                                           RoundTrip{"emoji", "马甲😀", ""}, RoundTrip{"rareHan", "𠀀𪚥", ""},
                                           RoundTrip{"lineBreaks", "a\r\nb", "a\r\nb"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes that are no character read as U+FFFD wherever they stand, the end included, and half a
// character (a lone surrogate) writes as U+FFFD; Qt's converter and the platform's alike.
struct Edge {
  const char* name;
  friend void PrintTo(const Edge& c, std::ostream* os) { *os << c.name; }
  std::string bytes;
  std::u16string text;
  enum { kBoth, kReads, kWrites } way = kBoth;  // the bytes read as the text, the text writes as them
};

class CodecEdges : public ::testing::TestWithParam<std::tuple<Edge, CodecPath>> {};

TEST_P(CodecEdges, ReadAndWriteAsTheTableSays) {
  const auto& [c, path] = GetParam();
  const QString text = QString::fromStdU16String(c.text);
  if (c.way != Edge::kWrites) {
    EXPECT_EQ(decodeGb18030(c.bytes, path), text);
  }
  if (c.way != Edge::kReads) {
    EXPECT_EQ(std::string(encodeGb18030(text, path).bytes()), c.bytes);
  }
}

const Edge kEdges[] = {
    {"gbk", "\xD5\xD0\xCA\xD5", u"招收"},
    {"fourByteBmp", std::string("\x81\x30\x81\x30", 4), u"\u0080"},
    {"outsideTheBmp", std::string("\x90\x30\x81\x30\xE3\x32\x9A\x35", 8), u"\U00010000\U0010FFFF"},
    {"replacementItself", "\x84\x31\xA4\x37", u"\uFFFD"},
    {"loneLeadAtTheEnd", "abc\x81", u"abc\uFFFD", Edge::kReads},
    {"loneLeadInTheMiddle", "a\x81 c", u"a\uFFFD c", Edge::kReads},
    {"cutFourByteAtTheEnd", std::string("a\x81\x30", 3), u"a\uFFFD0", Edge::kReads},
    {"cutFourByteInTheMiddle",
     std::string("a\x81\x30"
                 "b",
                 4),
     u"a\uFFFD0b", Edge::kReads},
    {"threeOfFourAtTheEnd", std::string("\x81\x30\x81", 3), u"\uFFFD0\uFFFD", Edge::kReads},
    {"invalidBytes",
     "\x80"
     "a\xFF"
     "b",
     u"\uFFFDa\uFFFDb", Edge::kReads},
    {"fourByteBeyondUnicode",
     "\xFE\x39\xFE\x39"
     "a",
     u"\uFFFDa", Edge::kReads},
    {"loneHighSurrogateInTheMiddle",
     "a\x84\x31\xA4\x37"
     "b",
     u"a\xD800"
     u"b",
     Edge::kWrites},
    {"loneHighSurrogateAtTheEnd", "a\x84\x31\xA4\x37", u"a\xD800", Edge::kWrites},
    {"loneLowSurrogate",
     "\x84\x31\xA4\x37"
     "a",
     u"\xDC00"
     u"a",
     Edge::kWrites},
};

INSTANTIATE_TEST_SUITE_P(BothPaths, CodecEdges,
                         ::testing::Combine(::testing::ValuesIn(kEdges),
                                            ::testing::Values(CodecPath::Qt, CodecPath::Platform)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == CodecPath::Qt ? "_qt" : "_platform");
                         });

// One decoder serves every text: half a character at the end of one text is not the start of the
// next ("\x81@" would be one character).
TEST(Codec, ATextCutOffMidCharacterLeavesNothingForTheNext) {
  for (CodecPath path : {CodecPath::Qt, CodecPath::Platform}) {
    EXPECT_EQ(decodeGb18030("abc\x81", path), QString::fromUtf16(u"abc\uFFFD"));
    EXPECT_EQ(decodeGb18030("@", path), QStringLiteral("@"));
  }
}

TEST(Codec, DisplayStringsUseQtLineBreaks) {
  EXPECT_EQ(toDisplayString(gbk("一\r\n二")), QString::fromUtf8("一\n二"));
}

TEST(Codec, FormTextsMustBeUtf8AndGbk) {
  EXPECT_TRUE(gbkFromUtf8("岚栖公会").has_value());
  EXPECT_FALSE(gbkFromUtf8("\xFF\xFE broken").has_value());
  EXPECT_FALSE(gbkFromUtf8("😀").has_value());
  EXPECT_EQ(gbk("\xFF"), Text());
}

}  // namespace
}  // namespace guild
