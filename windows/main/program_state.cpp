/*
 * Defines the marquee text and offset, and releases the text.
 */
#include "windows/main/program_state.h"

namespace guild {

Text marqueeText;
std::int32_t marqueeOffset = 0;

void releaseMarqueeText() { releaseText(marqueeText); }

}  // namespace guild
