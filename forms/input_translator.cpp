#include "forms/input_translator.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "core/codec.h"
#include "core/numbers.h"
#include "forms/kinds/keys.h"

namespace guild {
namespace {

// Each window with its translator.
QHash<const QWidget*, InputTranslator*>& translators() {
  static QHash<const QWidget*, InputTranslator*> all;
  return all;
}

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
    InputTranslator* translator = translators().value(widget->window());
    return translator && translator->translate(widget, event);
  }
};

}  // namespace

InputTranslator::InputTranslator(QWidget& windowWidget, InputWindow& window)
    : m_windowWidget(windowWidget), m_window(window) {
  translators().insert(&windowWidget, this);
  static InputFilter* filter = nullptr;
  if (filter) return;
  filter = new InputFilter(qApp);
  qApp->installEventFilter(filter);
}

InputTranslator::~InputTranslator() { translators().remove(&m_windowWidget); }

bool InputTranslator::translate(QWidget* target, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      if (const auto hit = m_window.elementFor(target))
        m_window.raiseEvent(hit->element, event->type() == QEvent::FocusIn ? kGotFocus : kLostFocus, {});
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
      // Qt hands an unused mouse event on to the parents as a non-spontaneous copy; only the
      // delivery to the widget under the mouse is examined.
      return event->spontaneous() && translateMouse(target, event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return translateKey(target, static_cast<QKeyEvent*>(event));
    default:
      return false;
  }
}

bool InputTranslator::translateMouse(QWidget* target, QEvent* event) {
  const auto hit = m_window.elementFor(target);
  if (!hit) return false;
  QWidget* elementWidget = hit->widget;
  // The keys held when the event happened, not when it is handled.
  const std::int32_t state = keyState(static_cast<QInputEvent*>(event)->modifiers());
  if (event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const std::int32_t args[] = {wheel->angleDelta().y() / 120, state};
    return isFalse(m_window.raiseEvent(hit->element, kWheel, args));
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  EventNumber number = 0;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      number = mouse->button() == Qt::LeftButton ? kLeftDown
                                                 : (mouse->button() == Qt::RightButton ? kRightDown : 0);
      break;
    case QEvent::MouseButtonRelease:
      number =
          mouse->button() == Qt::LeftButton ? kLeftUp : (mouse->button() == Qt::RightButton ? kRightUp : 0);
      break;
    case QEvent::MouseButtonDblClick:
      number = mouse->button() == Qt::LeftButton ? kDoubleClick : 0;
      break;
    default:
      number = kMouseMoved;
      break;
  }
  if (number == 0) return false;
  const QPoint at = target == elementWidget ? mouse->position().toPoint()
                                            : target->mapTo(elementWidget, mouse->position().toPoint());
  // The position's low and high 16 bits, each taken as unsigned.
  const std::int32_t args[] = {at.x() & 0xFFFF, at.y() & 0xFFFF, state};
  return isFalse(m_window.raiseEvent(hit->element, number, args));
}

bool InputTranslator::translateKey(QWidget* target, QKeyEvent* event) {
  const auto hit = m_window.elementFor(target);
  if (m_forwardingKey || !target->isEnabled()) return false;
  // Qt hands an unused key on to the parents with the same event; only the first delivery counts.
  const SeenKey seen{event, event->type(), event->key(), event->timestamp()};
  if (seen == m_lastKey && m_lastKeyTarget && target != m_lastKeyTarget &&
      target->isAncestorOf(m_lastKeyTarget))
    return false;
  m_lastKey = seen;
  m_lastKeyTarget = target;

  const bool press = event->type() == QEvent::KeyPress;
  // The focused control may keep a key only when the key goes to it.
  if (press &&
      m_window.applyWindowKey(windowKeyCode(*event), hit && hit->element == m_window.focusedElementNumber()))
    return true;
  // The inner widgets of a complex control belong to no element and raise no common event.
  if (!hit) return false;

  const ElementNumber number = hit->element;
  const std::int32_t keyArgs[] = {virtualKey(event->key()), keyState(event->modifiers())};
  if (isFalse(m_window.raiseEvent(number, press ? kKeyDown : kKeyUp, keyArgs))) return true;
  if (!press || event->text().isEmpty()) return false;

  const std::int32_t character = static_cast<std::int32_t>(event->text().toUcs4().value(0));
  const std::int32_t charArgs[] = {character};
  const HandlerResult result = m_window.raiseEvent(number, kCharacter, charArgs);
  if (isFalse(result)) return true;
  if (!result || *result == character) return false;
  // Another value stands in for the character: the widget gets that one instead.
  const char32_t replacement = static_cast<char32_t>(*result);
  QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString::fromUcs4(&replacement, 1),
                     event->isAutoRepeat(), static_cast<quint16>(event->count()));
  m_forwardingKey = true;
  QCoreApplication::sendEvent(target, &replaced);
  m_forwardingKey = false;
  return true;
}

}  // namespace guild
