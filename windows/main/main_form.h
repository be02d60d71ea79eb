// MainWindow: the large tabbed window with the web pages, the guild's information, the marquee
// and the two text tools.
#pragma once

#include "core/definition.h"
#include "windows/main/main_elements.h"

namespace guild {

WindowDefinition readMainForm(FormReader& reader);

}  // namespace guild
