#include "app/codec.h"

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
  EXPECT_EQ(platformEncodeGb18030(original), encoded);
  EXPECT_EQ(platformDecodeGb18030(encoded.bytes()), original);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodecRoundTrip,
                         ::testing::Values(RoundTrip{"ascii", "YY:53688", "YY:53688"},
                                           RoundTrip{"gbk", "招收主播", "\xD5\xD0\xCA\xD5\xD6\xF7\xB2\xA5"},
                                           RoundTrip{"fullWidthColon", "信息：", "\xD0\xC5\xCF\xA2\xA3\xBA"},
                                           // Characters that GBK lacks take four bytes and survive the trip.
                                           RoundTrip{"emoji", "马甲😀", ""}, RoundTrip{"rareHan", "𠀀𪚥", ""},
                                           RoundTrip{"lineBreaks", "a\r\nb", "a\r\nb"}),
                         [](const auto& info) { return std::string(info.param.name); });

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
