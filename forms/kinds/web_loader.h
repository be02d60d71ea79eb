// The browser box kind lives in a library of its own with the web engine; it is loaded when the
// first browser box is made.
#pragma once

#include "forms/kinds/control.h"

namespace guild {

// Loads the library once and makes a browser box with it; where the engine cannot run (no library,
// or a root user whom its sandbox cannot protect), what stands in its place.
Control* createHtmlViewer(const ElementDefinition& definition, QWidget* parent,
                          const ControlContext& context);

}  // namespace guild
