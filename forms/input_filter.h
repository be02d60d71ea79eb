#pragma once

namespace guild {

// Installs, once, the application-wide filter that hands every mouse, key and focus event to the
// live window it belongs to before the widget sees it.
void installInputFilter();

}  // namespace guild
