// The live part of one control, implemented once per kind, and the way a control raises its events.
#pragma once

#include <QWidget>

#include "forms/definition.h"

namespace guild {

class LiveWindow;

// Which element of which live window a control is; its events go out through here.
struct ControlContext {
  LiveWindow* window = nullptr;
  ElementNumber element = 0;
  HandlerResult raise(EventNumber event, EventArgs args = {}) const;
  // For a tab control: shows the controls of its current page and hides the others; with
  // giveFocus the page's first control in tab order takes the focus.
  void syncPages(bool giveFocus) const;
  // Hands a key that the control has let go of back to its window, which uses it as a window key.
  bool windowKey(std::int32_t code) const;
};

class Control {
 public:
  virtual ~Control() = default;

  // The control's widget; none for a kind that is never shown.
  virtual QWidget* widget() = 0;
  // Where the controls that this one contains are placed; none for a kind that holds no controls.
  virtual QWidget* childArea() { return nullptr; }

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
