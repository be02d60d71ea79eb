// The keys that a live window takes: Esc, Enter, Tab and Shift+Tab.
#include "core/numbers.h"
#include "forms/kinds/keys.h"
#include "forms/live_window.h"

namespace guild {

bool LiveWindow::applyWindowKey(std::int32_t code, bool focusedMayTake) {
  // A key handed back late, by a page's answer or its timeout, finds the window blocked by a box.
  if (!isEnabled()) return false;
  const Element* focused = focusedElement();
  const Control* focusedControl = focused ? focused->control : nullptr;
  const bool focusedWants = focusedMayTake && focusedControl && focusedControl->wantsKey(code);
  if (code == kKeyEscape) {
    if (focusedWants || !settings().escCloses) return false;
    close();
    return true;
  }
  if (code == kKeyReturn) {
    if (focusedWants) return false;
    if (focusedControl && focusedControl->isDefaultButton() && focused->control->widget()->isEnabled()) {
      raiseEvent(focused->definition->number, kButtonClicked);
      return true;
    }
    if (settings().enterMovesFocus) {
      moveFocus(true);
      return true;
    }
    for (const Element& element : m_elements) {
      if (element.control && element.control->isDefaultButton() && element.control->widget()->isEnabled()) {
        raiseEvent(element.definition->number, kButtonClicked);
        return true;
      }
    }
    return false;
  }
  if (code == kKeyTab || code == (kKeyTab | kShiftBit)) {
    if (focusedWants) return false;
    moveFocus(code == kKeyTab);
    return true;
  }
  return false;
}

}  // namespace guild
