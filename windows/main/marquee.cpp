/*
 * Keeps the scrolling announcement and its offset, and builds the announcement and restore texts
 * in GBK. Each marquee step cuts the caption two more bytes from the left until the offset wraps.
 */
#include "windows/main/marquee.h"

#include <string>

#include "core/codec.h"

namespace guild {

Text marqueeText;
std::int32_t marqueeOffset = 0;

void releaseMarqueeText() { releaseText(marqueeText); }

Text announcement(std::string_view ownerQqNumber) {
  return concatTexts(gbk("官《岚栖公会招募啦！招男女主播 QQ:"), gbk(ownerQqNumber), gbk("》"));
}

Text nextMarqueeCaption() {
  // An absent text counts as empty. The count is formed in double and truncated, low 32 bits kept.
  const std::int32_t length = textLength(marqueeText);
  const auto count = static_cast<std::int32_t>(
      truncateToInteger(static_cast<double>(length) - static_cast<double>(marqueeOffset)));
  Text caption = textRight(marqueeText, count);
  marqueeOffset += 2;
  // With a 40-byte text, the captions use offsets 0, 2, …, 38 and then 2 again, so the full text
  // shows only on the first step.
  if (marqueeOffset >= textLength(marqueeText)) marqueeOffset = 2;
  return caption;
}

Text restoreText(std::string_view ownerQqNumber) {
  const std::pair<std::string, int> items[] = {
      {"公会名称：岚+", 160},
      {"公会宣言：时光不老，我们依旧是在一起！", 138},
      {"成立时间：2016下半年", 156},
      {"加入公会好处：会为直播开通音乐网", 144},
      {"墨川QQ:" + std::string(ownerQqNumber), 159},
      {"兴趣部落：岚栖汇", 158},
      {"微信公众号：墨川工作室", 154},
      {"QQ公众号：墨川网络工作室", 302},
      {"不要随意更改内容了！", 14},
      {"再改就会被踢出去！", 0},
  };
  std::string utf8;
  for (const auto& [item, spaces] : items) utf8 += item + std::string(static_cast<std::size_t>(spaces), ' ');
  return gbk(utf8);
}

}  // namespace guild
