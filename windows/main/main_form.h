#pragma once

#include "forms/values.h"

namespace guild {

inline constexpr WindowRef kMainWindow{1375797365, 0x06010074};

}  // namespace guild
