// What a live window needs from the runtime above it: the event dispatch and the close and
// destroy rules. The form model declares it; the runtime implements it.
#pragma once

#include "core/values.h"

namespace guild {

class LiveWindow;

class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Whether the window's events may reach its handlers: not while windows are being made, not
  // once the program is ending, not for a window the runtime no longer holds.
  virtual bool eventsAllowed(LiveWindow& window) = 0;
  // The close box, Alt+F4 or the Esc key asked the window to close.
  virtual void closeRequested(LiveWindow& window) = 0;
  // The posted destroy message reached the window.
  virtual void destroyMessage(LiveWindow& window) = 0;
};

}  // namespace guild
