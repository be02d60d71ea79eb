#pragma once

#include "forms/values.h"

namespace guild {

inline constexpr WindowRef kUpdateWindow{1375797789, 0x0601021C};

}  // namespace guild
