// A window made from its definition: the window kind itself, its controls, the common properties.
// Its focus chain is in focus_chain.cpp and the keys that the window takes in window_keys.cpp.
#pragma once

#include <QHash>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/definition.h"
#include "forms/input_translator.h"
#include "forms/kinds/control.h"
#include "forms/window_host.h"

namespace guild {

enum class PropertyAccess { Done, NoElement };

class LiveWindow final : public QWidget, public ControlHost, public InputWindow {
  Q_OBJECT

 public:
  // Builds the window and every control, all hidden; null when any of them cannot be made.
  static LiveWindow* create(const WindowDefinition& definition, WindowHost& host);
  ~LiveWindow() override;

  WindowNumber number() const { return m_definition.number; }
  TypeNumber typeNumber() const { return m_definition.typeNumber(); }
  const WindowDefinition& definition() const { return m_definition; }
  const WindowSettings& settings() const {
    return std::get<WindowSettings>(m_definition.elements[0].settings);
  }

  HandlerResult raiseEvent(ElementNumber element, EventNumber event, EventArgs args = {}) override;
  std::optional<Hit> elementFor(QWidget* widget) override;
  std::optional<ElementNumber> focusedElementNumber() const override;

  PropertyAccess readProperty(ElementNumber element, std::int32_t property, PropertyValue& value) const;
  PropertyAccess writeProperty(ElementNumber element, std::int32_t property, const PropertyValue& value);

  // Shows the window in the start state of its settings, the focus on the first control in tab
  // order unless a control has it already.
  void showAsDesigned();

  // The deferred destroy: the message is taken by whichever loop runs next.
  void postDestroyMessage();
  // The native window is gone: hidden at once, its timers silenced, the object deleted once no
  // handler of it is running any more.
  void retire();

  // While a message box or another window is modal over it: disabled, for input and assistive
  // technology alike, but drawn as before. Blocks nest; the last unblock restores the window.
  void block();
  void unblock();
  bool isRetired() const { return m_retired; }

  Control* control(ElementNumber element) const;

  // Esc, Enter, Tab and Shift+Tab (a virtual key with the Shift bit) as the window takes them,
  // unless the focused control may take the key and wants it; true when the window used it.
  bool applyWindowKey(std::int32_t code, bool focusedMayTake) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Held around a handler call, so that a window retired under a running handler outlives it.
  class HandlerScope {
   public:
    explicit HandlerScope(LiveWindow& window);
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

   private:
    QPointer<LiveWindow> m_window;
  };

  struct Element {
    ElementDefinition* definition;
    Control* control;  // null for the window element; owned through the widget tree
  };

  LiveWindow(const WindowDefinition& definition, WindowHost& host);
  bool build();
  Element* find(ElementNumber number);
  const Element* find(ElementNumber number) const;
  const Element* elementOf(QWidget* widget) const;
  bool hiddenByContainer(const Element& element) const;
  void applyVisible(const Element& element);
  void applyPlace(const Element& element);
  void applyWindowSize();
  void applyPointers();

  const Element* focusedElement() const;
  std::vector<const Element*> focusCandidates() const;
  void moveFocus(bool forward);
  void focusFirstCandidate();

  // The palette of each widget from before a block: its own, or none when it inherits one.
  struct KeptLook {
    QPointer<QWidget> widget;
    std::optional<QPalette> palette;
  };
  int m_blocks = 0;
  std::vector<KeptLook> m_keptLooks;
  QPointer<QWidget> m_focusBeforeBlock;

  // The live copy of the form data: writes of the common properties and of the window's own
  // settings change it; a control keeps its own settings, which writes of them change.
  WindowDefinition m_definition;
  WindowHost& m_host;
  std::vector<Element> m_elements;
  QHash<const QWidget*, std::size_t> m_widgetElements;
  QMargins m_frame;
  bool m_frameFitted = false;
  bool m_activatedOnce = false;
  bool m_retired = false;
  int m_runningHandlers = 0;
  InputTranslator m_input{*this, *this};
};

}  // namespace guild
