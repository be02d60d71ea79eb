/*
 * Gives back no value for whichever event it is bound to, ignoring the arguments.
 */
#include "windows/do_nothing.h"

namespace guild {

HandlerResult doNothing(EventArgs) { return std::nullopt; }

}  // namespace guild
