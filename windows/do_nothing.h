// The handler that several windows bind where an event must be handled but nothing happens.
#pragma once

#include "core/values.h"

namespace guild {

HandlerResult doNothing(EventArgs args);

}  // namespace guild
