#pragma once

#include "forms/values.h"

namespace guild::update {

HandlerResult greeting(EventArgs args);

}  // namespace guild::update
