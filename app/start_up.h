// The program's start before and after the application object: X under a Wayland session that
// offers it, a missing display told in one sentence (exit code 1) instead of the toolkit's abort,
// the web engine's start-up notes kept off standard error unless LANQI_CLIENT_VERBOSE is set, and
// the font configuration read while the application object starts.
#pragma once

namespace guild {

// Before the application object is made.
void prepareStart();
// Once it is made: what the toolkit said while starting is printed after all.
void started();

}  // namespace guild
