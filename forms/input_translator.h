// The translation of a live window's mouse, key and focus input into the common events, before
// the widget that the input is for sees it: Qt's widget window does the same between the
// platform's input and the widgets.
#pragma once

#include <QPointer>
#include <QWidget>

class QEvent;
class QKeyEvent;

namespace guild {

class LiveWindow;

class InputTranslator {
 public:
  // The first translator puts the application-wide filter in place, which hands every mouse, key
  // and focus event of a live window to that window's translator.
  explicit InputTranslator(LiveWindow& window);

  // True swallows the event: a handler answered false, or the window used the key.
  bool translate(QWidget* target, QEvent* event);

 private:
  bool translateMouse(QWidget* target, QEvent* event);
  bool translateKey(QWidget* target, QKeyEvent* event);

  LiveWindow& m_window;
  bool m_forwardingKey = false;
  const QKeyEvent* m_lastKey = nullptr;
  QPointer<QWidget> m_lastKeyTarget;
};

}  // namespace guild
