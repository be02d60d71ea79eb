// A framed group with a caption in its top edge; it holds controls.
#pragma once

#include <QGroupBox>

#include "forms/kinds/control.h"

namespace guild {

class GroupBox final : public QGroupBox, public Control {
  Q_OBJECT

 public:
  using Settings = GroupBoxSettings;
  GroupBox(const GroupBoxSettings& settings, QWidget* parent);

  QWidget* widget() override { return this; }
  QWidget* childArea() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

 protected:
  // Drawn as the platform's group frame: an etched line through the middle of the caption.
  void paintEvent(QPaintEvent* event) override;

 private:
  void settingsChanged();

  GroupBoxSettings m_settings;
};

}  // namespace guild
