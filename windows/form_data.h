// Every window of the program as compiled-in form data.
#pragma once

#include "core/definition.h"

namespace guild {

// Every window of the program, read from the compiled-in tables.
FormData readFormData(FormReader& reader);

}  // namespace guild
