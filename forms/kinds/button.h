// A push button; type 1 makes it the window's default button, which Enter clicks.
#pragma once

#include <QPushButton>

#include "forms/kinds/control.h"
#include "forms/kinds/shown_picture.h"

namespace guild {

class Button final : public QPushButton, public Control {
  Q_OBJECT

 public:
  using Settings = ButtonSettings;
  Button(const ElementDefinition& definition, QWidget* parent, const ControlContext& context);

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;
  bool isDefaultButton() const override { return m_settings.type == 1; }

 private:
  void settingsChanged();

  ButtonSettings m_settings;
  ShownPicture m_picture;
};

}  // namespace guild
