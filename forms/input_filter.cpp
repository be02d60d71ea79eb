/*
 * An application-wide event filter hands each mouse, wheel, key and focus event of a widget whose
 * top-level window is a LiveWindow to that window's filterInput. A true answer swallows the event
 * before the widget sees it.
 */
#include "forms/input_filter.h"

#include <QApplication>

#include "forms/live_window.h"

namespace guild {
namespace {

class InputFilter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        break;
      default:
        return false;
    }
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* window = qobject_cast<LiveWindow*>(widget->window());
    return window && window->filterInput(widget, event);
  }
};

}  // namespace

void installInputFilter() {
  // The static pointer keeps repeat calls from installing a second filter, and parenting it to
  // qApp keeps it alive as long as the application.
  static InputFilter* filter = nullptr;
  if (filter) return;
  filter = new InputFilter(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace guild
