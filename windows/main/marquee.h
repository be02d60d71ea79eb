// The program's only program-wide variables: the scrolling announcement and where it has got to,
// with the marquee's step and the texts that the main window's handlers build.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"

namespace guild {

extern Text marqueeText;
extern std::int32_t marqueeOffset;

// The program's exit routine.
void releaseMarqueeText();

// "官《岚栖公会招募啦！招男女主播 QQ:", the owner's number, "》".
Text announcement(std::string_view ownerQqNumber);

// One step of the marquee: the announcement without its first marqueeOffset bytes, cut two bytes
// further on every step and started again at 2 once the offset reaches the length.
Text nextMarqueeCaption();

// The one-line text that the guild introduction's restore button writes.
Text restoreText(std::string_view ownerQqNumber);

}  // namespace guild
