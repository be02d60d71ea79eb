/*
 * Declares the handler that UpdateWindow runs when it is created.
 */
#pragma once

#include "core/values.h"

namespace guild::update {

HandlerResult greeting(EventArgs args);

}  // namespace guild::update
