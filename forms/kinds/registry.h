#pragma once

#include "forms/kinds/control.h"

namespace guild {

// The create function of a kind; null for the window kind, which the live window is itself.
CreateControl creatorFor(Kind kind);

}  // namespace guild
