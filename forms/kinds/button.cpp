#include "forms/kinds/button.h"

#include "app/codec.h"
#include "forms/qt_values.h"
#include "forms/setting_table.h"

namespace guild {
namespace {

const SettingField<ButtonSettings> kFields[] = {
    {9, &ButtonSettings::type, 0, 1},
    {10, &ButtonSettings::caption},
    {11, &ButtonSettings::alignment, 0, 2},
    {12, &ButtonSettings::verticalAlignment, 0, 2},
};

constexpr EventNumber kClicked = 0;

}  // namespace

Control* Button::create(const ElementDefinition& definition, QWidget* parent, const ControlContext& context) {
  return new Button(definition, parent, context);
}

Button::Button(const ElementDefinition& definition, QWidget* parent, const ControlContext& context)
    : QPushButton(parent), m_settings(std::get<ButtonSettings>(definition.settings)) {
  setFont(toQFont(m_settings.font));
  setFocusPolicy(definition.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  // A disabled button emits nothing, so the event cannot fire while it is disabled.
  connect(this, &QPushButton::clicked, this, [context] { context.raise(kClicked); });
  settingsChanged();
}

PropertyValue Button::readSetting(std::int32_t number) const {
  return readField(m_settings, kFields, number);
}

void Button::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (writeField(m_settings, kFields, number, value)) settingsChanged();
}

void Button::settingsChanged() {
  setText(toDisplayString(m_settings.caption));
  setDefault(isDefaultButton());
}

}  // namespace guild
