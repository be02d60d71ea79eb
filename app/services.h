// The services that handlers call, acting on the running runtime: windows loaded and destroyed,
// properties read and written, message boxes, addresses opened, exit routines. Texts and values
// only: a handler reaches no window, control or widget.
#pragma once

#include <cstdint>
#include <optional>

#include "core/text.h"
#include "core/values.h"

namespace guild {

using ExitRoutine = void (*)();

// The message box kinds that the program uses (the platform's style numbers), and their answers.
inline constexpr std::int32_t kOkBox = 0;
inline constexpr std::int32_t kYesNoBox = 4;
inline constexpr std::int32_t kAnsweredOk = 0;
inline constexpr std::int32_t kAnsweredYes = 5;
inline constexpr std::int32_t kAnsweredNo = 6;

bool loadWindow(WindowRef window, bool modal);
void destroyWindow(WindowRef window);
// A text comes back new and the caller's; an empty one comes back absent. The index is -1 for
// the whole value in every call of the program.
PropertyValue readProperty(WindowNumber window, ElementNumber element, std::int32_t property,
                           std::int32_t index = -1);
void writeProperty(WindowNumber window, ElementNumber element, std::int32_t property, std::int32_t index,
                   const PropertyValue& value);
void registerExitRoutine(ExitRoutine routine);

// kind: the platform's style number (kOkBox, kYesNoBox, ...); no title gives "信息：".
// The result is the button's identifier minus one (kAnsweredOk, kAnsweredYes, kAnsweredNo).
std::int32_t messageBox(const Text& text, std::int32_t kind, const std::optional<Text>& title = std::nullopt);

// Hands the address, exactly as held, to the desktop opener; the shell's style of result code
// (above 32 on success).
std::int32_t openAddress(const Text& address);

}  // namespace guild
