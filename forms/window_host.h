// What a live window needs from the runtime above it: the event dispatch and the close and
// destroy rules. The form model declares it; the runtime implements it.
#pragma once

#include "core/values.h"

namespace guild {

class LiveWindow;

class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Calls the handler bound to the event, unless events are suspended.
  virtual HandlerResult raise(LiveWindow& window, ElementNumber element, EventNumber event,
                              EventArgs args) = 0;
  // The close box, Alt+F4 or the Esc key asked the window to close.
  virtual void closeRequested(LiveWindow& window) = 0;
  // The posted destroy message reached the window.
  virtual void destroyMessage(LiveWindow& window) = 0;
};

}  // namespace guild
