// UpdateWindow's number and the numbers of its elements, for its form data and its handlers.
#pragma once

#include "core/definition.h"

namespace guild {

inline constexpr WindowRef kUpdateWindow{1375797789, 0x0601021C};

namespace update {
inline constexpr ElementNumber 超文本浏览框1 = 369164831;
}  // namespace update

}  // namespace guild
