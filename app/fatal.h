// The fatal error of the runtime: a box titled "错误", then the end without exit routines, code -1.
#pragma once

#include <optional>

#include "core/text.h"

namespace guild {

// "运行时出错!" with the optional code and message lines.
Text fatalErrorText(std::optional<std::int32_t> code, const Text& message);

[[noreturn]] void fatalError(const Text& message, std::optional<std::int32_t> code = std::nullopt);

// Set by whatever runtime exists: blocked runs as the box opens and stops every window and
// handler of the program; end runs the end sequence with the exit routines dropped.
using FatalHook = void (*)();
void setFatalHooks(FatalHook blocked, FatalHook end);

// Installs the allocation-failure handler that ends in the fatal error box.
void installAllocationFailureBox();

}  // namespace guild
