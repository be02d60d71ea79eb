// The translation of a live window's mouse, key and focus input into the common events, before
// the widget that the input is for sees it: Qt's widget window does the same between the
// platform's input and the widgets.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/values.h"

class QEvent;
class QKeyEvent;

namespace guild {

// What the translator needs of its window; the live window implements it.
class InputWindow {
 public:
  // The element that a widget stands for or belongs to, with the widget that stands for it.
  struct Hit {
    ElementNumber element;
    QWidget* widget;
  };
  // None for a widget of no element, such as an inner widget of a complex control.
  virtual std::optional<Hit> elementFor(QWidget* widget) = 0;
  virtual std::optional<ElementNumber> focusedElementNumber() const = 0;
  virtual HandlerResult raiseEvent(ElementNumber element, EventNumber event, EventArgs args) = 0;
  // Esc, Enter, Tab and Shift+Tab as the window takes them; true when the window used the key.
  virtual bool applyWindowKey(std::int32_t code, bool focusedMayTake) = 0;

 protected:
  ~InputWindow() = default;
};

class InputTranslator {
 public:
  // The first translator puts the application-wide filter in place, which hands every mouse, key
  // and focus event of a window with a translator to that translator.
  InputTranslator(QWidget& windowWidget, InputWindow& window);
  ~InputTranslator();
  InputTranslator(const InputTranslator&) = delete;
  InputTranslator& operator=(const InputTranslator&) = delete;

  // True swallows the event: a handler answered false, or the window used the key.
  bool translate(QWidget* target, QEvent* event);

 private:
  bool translateMouse(QWidget* target, QEvent* event);
  bool translateKey(QWidget* target, QKeyEvent* event);

  QWidget& m_windowWidget;
  InputWindow& m_window;
  // A key event as first examined. The platform makes each key event where it made the last one,
  // so what the event says tells a new one apart from the last one handed on to the parents.
  struct SeenKey {
    const QKeyEvent* event = nullptr;
    int type = 0;
    int key = 0;
    quint64 timestamp = 0;
    bool operator==(const SeenKey&) const = default;
  };

  bool m_forwardingKey = false;
  SeenKey m_lastKey;
  QPointer<QWidget> m_lastKeyTarget;
};

}  // namespace guild
