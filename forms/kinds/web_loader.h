// Where a browser box comes from: on Linux, a library of its own with the web engine, loaded when
// the first browser box is made; on Windows, the system's web view.
#pragma once

#include "forms/kinds/control.h"

namespace guild {

// Makes a browser box; where the engine cannot run (on Linux no library, or a root user whom its
// sandbox cannot protect; on Windows no runtime new enough), what stands in its place.
Control* createHtmlViewer(const ElementDefinition& definition, QWidget* parent,
                          const ControlContext& context);

}  // namespace guild
