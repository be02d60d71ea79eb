/*
 * Converts Qt key codes and modifiers into the platform's virtual key numbers and key-state bits.
 * virtualKey does the key itself, keyState packs the modifiers into bits 0 to 2, and windowKeyCode
 * joins the key with the high modifier bits.
 */
#include "forms/kinds/keys.h"

#include <QKeyEvent>

namespace guild {

std::int32_t virtualKey(int qtKey) {
  // Letters and digits map by offset in order: Key_C gives 0x41 + 2 = 0x43. Qt reports keypad
  // digits with the same keys, so they land on the main digits.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 0x41 + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x30 + (qtKey - Qt::Key_0);
  // Key_F5 gives kKeyF1 + 4 = 0x74.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kKeyF1 + (qtKey - Qt::Key_F1);
  // Every other key is looked up in this table; both Key_Plus and Key_Equal give 0xBB.
  static constexpr struct {
    int qt;
    std::int32_t vk;
  } kKeys[] = {
      {Qt::Key_Backspace, 0x08},    {Qt::Key_Tab, kKeyTab},       {Qt::Key_Backtab, kKeyTab},
      {Qt::Key_Return, kKeyReturn}, {Qt::Key_Enter, kKeyReturn},  {Qt::Key_Shift, 0x10},
      {Qt::Key_Control, 0x11},      {Qt::Key_Alt, 0x12},          {Qt::Key_Pause, 0x13},
      {Qt::Key_CapsLock, 0x14},     {Qt::Key_Escape, kKeyEscape}, {Qt::Key_Space, 0x20},
      {Qt::Key_PageUp, 0x21},       {Qt::Key_PageDown, 0x22},     {Qt::Key_End, 0x23},
      {Qt::Key_Home, 0x24},         {Qt::Key_Left, 0x25},         {Qt::Key_Up, 0x26},
      {Qt::Key_Right, 0x27},        {Qt::Key_Down, 0x28},         {Qt::Key_Print, 0x2C},
      {Qt::Key_Insert, 0x2D},       {Qt::Key_Delete, 0x2E},       {Qt::Key_Meta, 0x5B},
      {Qt::Key_Menu, 0x5D},         {Qt::Key_Asterisk, 0x6A},     {Qt::Key_Plus, 0xBB},
      {Qt::Key_NumLock, 0x90},      {Qt::Key_ScrollLock, 0x91},   {Qt::Key_Semicolon, 0xBA},
      {Qt::Key_Equal, 0xBB},        {Qt::Key_Comma, 0xBC},        {Qt::Key_Minus, 0xBD},
      {Qt::Key_Period, 0xBE},       {Qt::Key_Slash, 0xBF},        {Qt::Key_QuoteLeft, 0xC0},
      {Qt::Key_BracketLeft, 0xDB},  {Qt::Key_Backslash, 0xDC},    {Qt::Key_BracketRight, 0xDD},
      {Qt::Key_Apostrophe, 0xDE},
  };
  for (const auto& entry : kKeys) {
    if (entry.qt == qtKey) return entry.vk;
  }
  // Keys absent from the table have no virtual key and give 0.
  return 0;
}

std::int32_t keyState(Qt::KeyboardModifiers modifiers) {
  std::int32_t state = 0;
  if (modifiers & Qt::ControlModifier) state |= 1;
  if (modifiers & Qt::ShiftModifier) state |= 2;
  if (modifiers & Qt::AltModifier) state |= 4;
  return state;
}

// Ctrl+Shift+Tab gives 0x09 | 0x2000 | 0x4000 = 0x6009.
std::int32_t windowKeyCode(const QKeyEvent& event) {
  std::int32_t code = virtualKey(event.key());
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers & Qt::ControlModifier) code |= kCtrlBit;
  // Qt reports Shift+Tab as its own key; it is Tab with Shift down.
  if ((modifiers & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab) code |= kShiftBit;
  if (modifiers & Qt::AltModifier) code |= kAltBit;
  return code;
}

}  // namespace guild
