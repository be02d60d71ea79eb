// A text field, one line or several. Its content-changed event fires once per change by the user
// and exactly once inside every write of its content.
#pragma once

#include <QWidget>

#include "forms/kinds/control.h"

class QLineEdit;
class QPlainTextEdit;

namespace guild {

class LineEditor;

class EditBox final : public QWidget, public Control {
  Q_OBJECT

 public:
  using Settings = EditBoxSettings;
  EditBox(const ElementDefinition& definition, QWidget* parent, const ControlContext& context);

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;
  bool wantsKey(std::int32_t key) const override;

  // The editor that the user types into.
  QWidget* editor() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Text content() const;
  void setContent(const Text& content);
  void applyLooks();
  void applyColours();

  EditBoxSettings m_settings;
  ControlContext m_context;
  LineEditor* m_line = nullptr;
  QPlainTextEdit* m_lines = nullptr;
  // Set while the box itself sets its text, so that the editor's own notice is not an event.
  bool m_settingText = false;
};

}  // namespace guild
