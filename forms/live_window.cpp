/*
 * Builds a top-level Qt window from a WindowDefinition and keeps it in step with that definition
 * while it runs. Element 0 is the window itself, carrying WindowSettings and no control; every
 * later element gets a control from its kind's creator and is then reparented into its container,
 * stacked and placed. Property reads and writes go through the element definitions held by the
 * window and are then applied to the widgets. Events are raised to the definition's handlers only
 * while the host allows it. Running handlers are counted so that a retired window is deleted only
 * once none is running. Blocks nest, and closing is left to the host.
 */
#include "forms/live_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "core/codec.h"
#include "core/numbers.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/registry.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

// Registered once per process; postDestroyMessage posts it and event() hands it to the host.
const QEvent::Type kDestroyMessage = static_cast<QEvent::Type>(QEvent::registerEventType());

// A fixed single frame with a caption bar, as the layouts were designed around, until the window
// manager tells the real one.
constexpr QMargins kDesignedFrame(3, 26, 3, 3);
// Positions are clamped to plus or minus this limit, and sizes to between zero and it, in
// writeProperty.
constexpr std::int32_t kPlaceLimit = 32627;

using S = WindowSettings;
// The window's own settings that the writeProperty and readProperty switches do not take, with
// value ranges where given (border 0 to 6, pictureMode and startPosition 0 to 3); readField and
// writeField look properties up in this table.
const SettingField<S> kWindowFields[] = {
    {S::kCaption, &S::caption},         {S::kBorder, &S::border, 0, 6},
    {S::kBackground, &S::background},   {S::kPictureMode, &S::pictureMode, 0, 3},
    {S::kControlBox, &S::controlBox},   {S::kMaximiseBox, &S::maximiseBox},
    {S::kMinimiseBox, &S::minimiseBox}, {S::kStartPosition, &S::startPosition, 0, 3},
    {S::kMovable, &S::movable},         {S::kEnterMovesFocus, &S::enterMovesFocus},
    {S::kEscCloses, &S::escCloses},     {S::kF1OpensHelp, &S::f1OpensHelp},
    {S::kHelpFile, &S::helpFile},       {S::kHelpContext, &S::helpContext},
    {S::kInTaskbar, &S::inTaskbar},     {S::kTopmost, &S::topmost},
};

// CustomizeWindowHint means only the buttons added here appear. Border 0 returns at once, so no
// other hint applies to a frameless window, topmost included.
Qt::WindowFlags flagsFor(const WindowSettings& settings) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if (settings.border == 0) return flags | Qt::FramelessWindowHint;
  flags |= Qt::WindowTitleHint;
  if (settings.controlBox) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (settings.minimiseBox) flags |= Qt::WindowMinimizeButtonHint;
    if (settings.maximiseBox) flags |= Qt::WindowMaximizeButtonHint;
  }
  if (settings.topmost) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

// Only these borders let the user resize; applyWindowSize fixes the size for every other border, 0
// included.
bool isSizable(const WindowSettings& settings) {
  return settings.border == 1 || settings.border == 3 || settings.border == 5;
}

}  // namespace

LiveWindow::LiveWindow(const WindowDefinition& definition, WindowHost& host)
    : QWidget(nullptr, flagsFor(std::get<WindowSettings>(definition.elements[0].settings))),
      m_definition(definition),
      m_host(host) {
  const WindowSettings& own = settings();
  // The designed frame is used until event() measures the real one.
  m_frame = own.border == 0 ? QMargins() : kDesignedFrame;
  setWindowTitle(toQString(own.caption));
  setFont(defaultGuiFont());
  setBackground(this, own.background);
  setAccessibleName(windowTitle());
}

LiveWindow::~LiveWindow() = default;

// On failure the half-built window is deleted and the caller gets null.
LiveWindow* LiveWindow::create(const WindowDefinition& definition, WindowHost& host) {
  auto* window = new LiveWindow(definition, host);
  if (!window->build()) {
    delete window;
    return nullptr;
  }
  return window;
}

// Element holds pointers into m_definition.elements, so that vector must not reallocate after this
// loop.
bool LiveWindow::build() {
  m_elements.reserve(m_definition.elements.size());
  for (ElementDefinition& definition : m_definition.elements) m_elements.push_back({&definition, nullptr});

  // Controls are made last-listed first, all on the window, then moved into their containers.
  for (std::size_t i = m_elements.size(); i-- > 1;) {
    Element& element = m_elements[i];
    const CreateControl create = creatorFor(element.definition->kind());
    if (!create) return false;
    element.control = create(*element.definition, this, ControlContext{this, element.definition->number});
    if (!element.control) return false;
    if (QWidget* widget = element.control->widget()) m_widgetElements.insert(widget, i);
  }
  // This runs only after every control exists, so any container can be found whatever its place in
  // the list. A child whose container has no child area fails the build.
  for (Element& element : m_elements) {
    if (!element.control || !element.control->widget() || !element.definition->parent) continue;
    const Element* container = find(*element.definition->parent);
    QWidget* area = container && container->control ? container->control->childArea() : nullptr;
    if (!area) return false;
    element.control->widget()->setParent(area);
    container->control->adoptChild(*element.definition, element.control->widget());
  }
  // Siblings stack in listed order, the first on top: raise them last-listed first.
  for (std::size_t i = m_elements.size(); i-- > 1;) {
    const Element& element = m_elements[i];
    if (element.control && element.control->widget()) element.control->widget()->raise();
  }
  applyPointers();
  for (std::size_t i = 1; i < m_elements.size(); ++i) {
    const Element& element = m_elements[i];
    // Every control here is non-null, because build returns early otherwise.
    if (QWidget* widget = element.control->widget()) {
      applyPlace(element);
      widget->setEnabled(!element.definition->disabled);
      // This runs after reparenting, so hiddenByContainer can ask the real container.
      widget->setVisible(element.definition->visible && !hiddenByContainer(element));
    }
  }
  // The window is sized and positioned last, once its children are in place.
  applyPlace(m_elements[0]);
  return true;
}

// Gives nothing when the window is retired, when the host refuses events, or when the element has
// no handler for the event. The scope keeps the window from being deleted if the handler retires
// it.
HandlerResult LiveWindow::raiseEvent(ElementNumber element, EventNumber event, EventArgs args) {
  if (m_retired || !m_host.eventsAllowed(*this)) return std::nullopt;
  const ElementDefinition* definition = m_definition.find(element);
  const Handler handler = definition ? definition->handlerFor(event) : nullptr;
  if (!handler) return std::nullopt;
  HandlerScope scope(*this);
  return handler(args);
}

Control* LiveWindow::control(ElementNumber element) const {
  const Element* found = find(element);
  return found ? found->control : nullptr;
}

// A linear search that returns the first element with the number, or null.
LiveWindow::Element* LiveWindow::find(ElementNumber number) {
  for (Element& element : m_elements) {
    if (element.definition->number == number) return &element;
  }
  return nullptr;
}

const LiveWindow::Element* LiveWindow::find(ElementNumber number) const {
  return const_cast<LiveWindow*>(this)->find(number);
}

// Walks up the parent chain until the window: an editor's viewport is not in the map, but its
// editor is, so it resolves to the editor's element.
const LiveWindow::Element* LiveWindow::elementOf(QWidget* widget) const {
  if (widget == this) return &m_elements[0];
  // Inner widgets of a control (an editor's viewport) count as the control.
  for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
    const auto found = m_widgetElements.constFind(w);
    if (found != m_widgetElements.constEnd()) return &m_elements[*found];
  }
  return nullptr;
}

std::optional<InputWindow::Hit> LiveWindow::elementFor(QWidget* widget) {
  const Element* element = elementOf(widget);
  if (!element) return std::nullopt;
  // Element 0 has no control, so its hit is the window itself.
  return Hit{element->definition->number, element->control ? element->control->widget() : this};
}

// An element counts as hidden by its container only when that container exists, has a control, and
// says it does not show this child.
bool LiveWindow::hiddenByContainer(const Element& element) const {
  if (!element.definition->parent) return false;
  const Element* container = find(*element.definition->parent);
  return container && container->control && !container->control->showsChild(element.definition->number);
}

// For the window, the place is its outer size and position. With startPosition 1 on a 1920 by 1080
// screen whose available area is 1920 by 1040, a 800 by 600 window goes to 560, 240. A window 1200
// tall would centre at y = -60, clamp to 1040 - 1200 = -160, then rise to the area's top, 0.
void LiveWindow::applyPlace(const Element& element) {
  const Place& place = element.definition->place;
  if (!element.control) {
    applyWindowSize();
    const WindowSettings& own = settings();
    if (own.startPosition == 1) {
      // Centred on the screen; kept within its available area, and at that area's left or top
      // where the window is larger than it (a scaled desktop), so that the caption bar is reachable.
      const QScreen* screen = QGuiApplication::primaryScreen();
      const QRect whole = screen->geometry();
      const QRect area = screen->availableGeometry();
      const auto within = [](int centred, int first, int room, int size) {
        return std::max(first, std::min(centred, first + room - size));
      };
      move(
          within(whole.left() + (whole.width() - place.width) / 2, area.left(), area.width(), place.width),
          within(whole.top() + (whole.height() - place.height) / 2, area.top(), area.height(), place.height));
    } else {
      move(place.left, place.top);
    }
    return;
  }
  if (QWidget* widget = element.control->widget())
    widget->setGeometry(place.left, place.top, place.width, place.height);
}

// Subtracts the frame from the outer size: 400 by 300 with the designed frame (3, 26, 3, 3) gives
// a client area of 394 by 271, never below zero.
void LiveWindow::applyWindowSize() {
  const Place& place = m_elements[0].definition->place;
  const QSize client(std::max(0, place.width - m_frame.left() - m_frame.right()),
                     std::max(0, place.height - m_frame.top() - m_frame.bottom()));
  if (isSizable(settings())) {
    resize(client);
  } else {
    setFixedSize(client);
  }
}

// Hiding always applies. Showing applies only while the element's container shows it, and the
// definition keeps the flag either way.
void LiveWindow::applyVisible(const Element& element) {
  if (!element.control) {
    setVisible(element.definition->visible);
    return;
  }
  QWidget* widget = element.control->widget();
  if (!widget) return;
  if (!element.definition->visible) {
    widget->hide();
  } else if (!hiddenByContainer(element)) {
    widget->show();
  }
}

// A standard pointer of 0 means none. When the window has its own pointer, a control without one
// gets the arrow, unless it has already set a cursor of its own.
void LiveWindow::applyPointers() {
  const MousePointer own = m_elements[0].definition->pointer;
  if (own.standard != 0) {
    applyPointer(this, own);
  } else {
    unsetCursor();
  }
  // Qt children inherit their parent's pointer; a control keeps its own (the arrow) instead.
  for (std::size_t i = 1; i < m_elements.size(); ++i) {
    QWidget* widget = m_elements[i].control->widget();
    if (!widget) continue;
    const MousePointer pointer = m_elements[i].definition->pointer;
    if (pointer.standard != 0) {
      applyPointer(widget, pointer);
    } else if (own.standard != 0 && !widget->testAttribute(Qt::WA_SetCursor)) {
      widget->setCursor(Qt::ArrowCursor);
    }
  }
}

// Visible and disabled are read as 0 or 1. Any other property goes to the control, or for the
// window to its settings table.
PropertyAccess LiveWindow::readProperty(ElementNumber number, std::int32_t property,
                                        PropertyValue& value) const {
  const Element* element = find(number);
  if (!element) return PropertyAccess::NoElement;
  const ElementDefinition& definition = *element->definition;
  switch (property) {
    case kLeft:
      value = definition.place.left;
      break;
    case kTop:
      value = definition.place.top;
      break;
    case kWidth:
      value = definition.place.width;
      break;
    case kHeight:
      value = definition.place.height;
      break;
    case kTag:
      value = definition.tag;
      break;
    case kVisible:
      value = std::int32_t{definition.visible};
      break;
    case kDisabled:
      value = std::int32_t{definition.disabled};
      break;
    case kPointer:
      value = definition.pointer.standard;
      break;
    default:
      value = element->control ? element->control->readSetting(property)
                               : readField(settings(), kWindowFields, property);
  }
  return PropertyAccess::Done;
}

// Every write lands in the definition first, so later reads and re-applies see the clamped value.
PropertyAccess LiveWindow::writeProperty(ElementNumber number, std::int32_t property,
                                         const PropertyValue& value) {
  Element* element = find(number);
  if (!element) return PropertyAccess::NoElement;
  ElementDefinition& definition = *element->definition;
  Place& place = definition.place;
  switch (property) {
    case kLeft:
      place.left = clampTo(asInteger(value), -kPlaceLimit, kPlaceLimit);
      applyPlace(*element);
      break;
    case kTop:
      place.top = clampTo(asInteger(value), -kPlaceLimit, kPlaceLimit);
      applyPlace(*element);
      break;
    case kWidth:
      place.width = clampTo(asInteger(value), 0, kPlaceLimit);
      applyPlace(*element);
      break;
    case kHeight:
      place.height = clampTo(asInteger(value), 0, kPlaceLimit);
      applyPlace(*element);
      break;
    case kTag:
      definition.tag = asText(value);
      break;
    case kVisible:
      definition.visible = asInteger(value) != 0;
      applyVisible(*element);
      break;
    case kDisabled: {
      definition.disabled = asInteger(value) != 0;
      QWidget* widget = element->control ? element->control->widget() : this;
      // A blocked window takes its own state when the block ends.
      if (widget && (widget != this || m_blocks == 0)) widget->setEnabled(!definition.disabled);
      break;
    }
    case kPointer:
      definition.pointer.standard = asInteger(value);
      applyPointers();
      break;
    default:
      if (element->control) {
        element->control->writeSetting(property, value);
      } else if (writeField(std::get<WindowSettings>(definition.settings), kWindowFields, property, value)) {
        setWindowTitle(toQString(settings().caption));
        setAccessibleName(windowTitle());
        setBackground(this, settings().background);
      }
  }
  return PropertyAccess::Done;
}

// startPosition 2 shows minimised, 3 maximised, and any other value shows normally. Focus goes to
// the first candidate only if nothing has it.
void LiveWindow::showAsDesigned() {
  switch (settings().startPosition) {
    case 2:
      showMinimized();
      break;
    case 3:
      showMaximized();
      break;
    default:
      show();
      break;
  }
  raise();
  activateWindow();
  if (!focusWidget()) focusFirstCandidate();
}

// Blocks nest, and only the first one saves the focus and the palettes. A kept look holds a
// palette only when the widget had one set explicitly.
void LiveWindow::block() {
  if (m_blocks++ > 0) return;
  m_focusBeforeBlock = focusWidget();
  // The platform draws a disabled window as it was: every widget's disabled colours become the
  // colours it has in an inactive window, which is what this window is under a modal one.
  QList<QWidget*> widgets = findChildren<QWidget*>();
  widgets.prepend(this);
  for (QWidget* widget : widgets) {
    m_keptLooks.push_back(
        {widget, widget->testAttribute(Qt::WA_SetPalette) ? std::optional(widget->palette()) : std::nullopt});
    QPalette look = widget->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto colourRole = static_cast<QPalette::ColorRole>(role);
      look.setBrush(QPalette::Disabled, colourRole, look.brush(QPalette::Inactive, colourRole));
    }
    widget->setPalette(look);
  }
  setEnabled(false);
}

void LiveWindow::unblock() {
  // An unblock with no block in force does nothing. Only the last unblock restores the enabled
  // state from the definition, the palettes and the focus.
  if (m_blocks == 0 || --m_blocks > 0) return;
  setEnabled(!m_elements[0].definition->disabled);
  for (const KeptLook& kept : m_keptLooks) {
    if (kept.widget) kept.widget->setPalette(kept.palette.value_or(QPalette()));
  }
  m_keptLooks.clear();
  if (m_focusBeforeBlock) m_focusBeforeBlock->setFocus(Qt::OtherFocusReason);
}

// Posted rather than called, so the host handles it from the event loop after the current call has
// returned.
void LiveWindow::postDestroyMessage() { QCoreApplication::postEvent(this, new QEvent(kDestroyMessage)); }

void LiveWindow::retire() {
  if (m_retired) return;
  // Raised before m_retired is set, because raiseEvent refuses every event once it is.
  raiseEvent(typeNumber(), kBeingDestroyed);
  m_retired = true;
  for (QTimer* timer : findChildren<QTimer*>()) timer->stop();
  hide();
  // If a handler is still running, the last HandlerScope to end deletes the window instead.
  if (m_runningHandlers == 0) deleteLater();
}

LiveWindow::HandlerScope::HandlerScope(LiveWindow& window) : m_window(&window) { ++window.m_runningHandlers; }

LiveWindow::HandlerScope::~HandlerScope() {
  if (m_window && --m_window->m_runningHandlers == 0 && m_window->m_retired) m_window->deleteLater();
}

bool LiveWindow::event(QEvent* event) {
  const QEvent::Type type = event->type();
  // Handled here without passing to QWidget::event.
  if (type == kDestroyMessage) {
    m_host.destroyMessage(*this);
    return true;
  }
  switch (type) {
    case QEvent::Move:
      raiseEvent(typeNumber(), kMoved);
      break;
    case QEvent::Resize:
      raiseEvent(typeNumber(), kResized);
      break;
    case QEvent::Show:
      raiseEvent(typeNumber(), kShown);
      break;
    case QEvent::Hide:
      raiseEvent(typeNumber(), kHidden);
      break;
    case QEvent::WindowDeactivate:
      raiseEvent(typeNumber(), kDeactivated);
      break;
    case QEvent::WindowActivate:
      // The first activation raises kFirstActivated before kActivated; later activations raise
      // only kActivated.
      if (!m_activatedOnce) {
        m_activatedOnce = true;
        raiseEvent(typeNumber(), kFirstActivated);
      }
      raiseEvent(typeNumber(), kActivated);
      if (!focusWidget()) focusFirstCandidate();
      break;
    default:
      break;
  }
  // Once the window manager reports the real frame, the outer size is made exact.
  if (!m_frameFitted && isVisible() &&
      (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
       type == QEvent::WindowActivate)) {
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    const QMargins frame(client.left() - outer.left(), client.top() - outer.top(),
                         outer.right() - client.right(), outer.bottom() - client.bottom());
    if (!frame.isNull()) {
      m_frameFitted = true;
      if (frame != m_frame) {
        m_frame = frame;
        applyWindowSize();
      }
    }
  }
  return QWidget::event(event);
}

void LiveWindow::closeEvent(QCloseEvent* event) {
  // The runtime decides and destroys; Qt itself never closes a live window.
  event->ignore();
  // A close from the window system while the window is disabled (blocked, for example) is dropped;
  // a close from code still reaches the host.
  if (m_retired || (!isEnabled() && event->spontaneous())) return;
  m_host.closeRequested(*this);
}

}  // namespace guild
