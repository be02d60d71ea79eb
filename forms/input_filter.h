// The input filter: every mouse, key and focus event of a live window reaches the window first,
// which translates it into the common events (LiveWindow::filterInput and what it calls, here).
#pragma once

namespace guild {

// Installs, once, the application-wide filter that hands every mouse, key and focus event to the
// live window it belongs to before the widget sees it.
void installInputFilter();

}  // namespace guild
