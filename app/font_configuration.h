// The desktop's font configuration, read ahead: on Linux fontconfig parses some sixty files before
// the first text can be measured. Reading them on a thread of its own while the application object
// connects to the display takes that time off the way to the first window.
#pragma once

namespace guild {

// Reads the font configuration into the process, where the platform has one to read; safe on any
// thread, once, before the toolkit's first font.
void readFontConfiguration();

}  // namespace guild
