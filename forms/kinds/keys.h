// Qt's keys as the platform's virtual key codes and key state, which the common key events and the
// window keys use.
#pragma once

#include <Qt>
#include <cstdint>

class QKeyEvent;

namespace guild {

inline constexpr std::int32_t kKeyTab = 0x09;
inline constexpr std::int32_t kKeyReturn = 0x0D;
inline constexpr std::int32_t kKeyEscape = 0x1B;
inline constexpr std::int32_t kKeyF1 = 0x70;
inline constexpr std::int32_t kCtrlBit = 0x2000;
inline constexpr std::int32_t kShiftBit = 0x4000;
inline constexpr std::int32_t kAltBit = 0x8000;

// The virtual key, keypad digits, minus, point and slash mapped to the main keyboard's; 0 for
// keys that have no virtual key.
std::int32_t virtualKey(int qtKey);
// Bit 0 Ctrl, bit 1 Shift, bit 2 Alt.
std::int32_t keyState(Qt::KeyboardModifiers modifiers);
// The virtual key plus 0x2000 for Ctrl, 0x4000 for Shift and 0x8000 for Alt.
std::int32_t windowKeyCode(const QKeyEvent& event);

}  // namespace guild
