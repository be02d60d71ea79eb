// The program's only program-wide variables: the scrolling announcement and where it has got to.
#pragma once

#include <cstdint>

#include "app/text.h"

namespace guild {

extern Text marqueeText;
extern std::int32_t marqueeOffset;

// The program's exit routine.
void releaseMarqueeText();

}  // namespace guild
