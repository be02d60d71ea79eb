#pragma once

#include "forms/values.h"

namespace guild::launcher {

HandlerResult enter(EventArgs args);
HandlerResult recruitingNotice(EventArgs args);
HandlerResult channelNotice(EventArgs args);
HandlerResult doNothing(EventArgs args);

}  // namespace guild::launcher
