/*
 * Declares LauncherWindow's handlers, bound by its form data to its buttons, link and picture.
 */
#pragma once

#include "core/values.h"

namespace guild::launcher {

HandlerResult enter(EventArgs args);
HandlerResult recruitingNotice(EventArgs args);
HandlerResult channelNotice(EventArgs args);
HandlerResult updateCheck(EventArgs args);
HandlerResult contactPage(EventArgs args);

}  // namespace guild::launcher
