// LauncherWindow: the small start-up window with the notice area and the enter button.
#pragma once

#include "core/definition.h"
#include "windows/launcher/launcher_elements.h"

namespace guild {

WindowDefinition readLauncherForm(FormReader& reader);

}  // namespace guild
