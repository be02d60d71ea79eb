// The live part of one control, implemented once per kind, and the way a control raises its
// events through the window that holds it.
#pragma once

#include <QWidget>

#include "core/definition.h"

namespace guild {

// What a control needs of the window that holds it: the live window implements it.
class ControlHost {
 public:
  virtual HandlerResult raiseEvent(ElementNumber element, EventNumber event, EventArgs args) = 0;
  // Esc, Enter, Tab and Shift+Tab as the window takes them, unless the focused control may take
  // the key and wants it; true when the window used it.
  virtual bool applyWindowKey(std::int32_t code, bool focusedMayTake) = 0;

 protected:
  ~ControlHost() = default;
};

// Which element of which window a control is; its events go out through here.
struct ControlContext {
  ControlHost* window = nullptr;
  ElementNumber element = 0;
  HandlerResult raise(EventNumber event, EventArgs args = {}) const {
    return window->raiseEvent(element, event, args);
  }
  // Hands a key that the control has let go of back to its window, which uses it as a window key.
  bool windowKey(std::int32_t code) const { return window->applyWindowKey(code, false); }
};

class Control {
 public:
  virtual ~Control() = default;

  // The control's widget; none for a kind that is never shown.
  virtual QWidget* widget() = 0;
  // Where the controls that this one contains are placed; none for a kind that holds no controls.
  virtual QWidget* childArea() { return nullptr; }
  // A container is told each control that it holds once, when the window has built them all.
  virtual void adoptChild(const ElementDefinition&, QWidget*) {}
  // Whether the container shows a control of its own while that control is visible: a tab shows
  // only the controls of its current page.
  virtual bool showsChild(ElementNumber) const { return true; }

  // The kind's own settings by property number (from 8). Settings that no table lists read as 0
  // and ignore writes, so that their numbers stay reserved.
  virtual PropertyValue readSetting(std::int32_t number) const = 0;
  virtual void writeSetting(std::int32_t number, const PropertyValue& value) = 0;

  // A key (virtual key plus the Ctrl, Shift and Alt bits) that the focused control handles itself.
  virtual bool wantsKey(std::int32_t) const { return false; }
  virtual bool isDefaultButton() const { return false; }
};

using CreateControl = Control* (*)(const ElementDefinition& definition, QWidget* parent,
                                   const ControlContext& context);

}  // namespace guild
