// UpdateWindow: the update page in a browser box, after a greeting.
#pragma once

#include "core/definition.h"
#include "windows/update/update_elements.h"

namespace guild {

WindowDefinition readUpdateForm(FormReader& reader);

}  // namespace guild
