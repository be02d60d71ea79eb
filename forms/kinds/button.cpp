/*
 * A push button control whose settings live in a field table that reads and writes go through.
 * Each accepted write ends in settingsChanged, which swaps caption and picture and sets the
 * default flag; a write to the picture first reloads it.
 */
#include "forms/kinds/button.h"

#include "core/codec.h"
#include "core/numbers.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

using S = ButtonSettings;
const SettingField<S> kFields[] = {
    {S::kPicture, &S::picture},
    {S::kType, &S::type, 0, 1},
    {S::kCaption, &S::caption},
    {S::kAlignment, &S::alignment, 0, 2},
    {S::kVerticalAlignment, &S::verticalAlignment, 0, 2},
};

}  // namespace

Button::Button(const ElementDefinition& definition, QWidget* parent, const ControlContext& context)
    : QPushButton(parent), m_settings(std::get<ButtonSettings>(definition.settings)), m_picture(this) {
  setFont(toQFont(m_settings.font));
  // Only a tab stop takes focus from the keyboard; any other button takes it on click alone.
  setFocusPolicy(definition.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  // A disabled button emits nothing, so the event cannot fire while it is disabled.
  connect(this, &QPushButton::clicked, this, [context] { context.raise(kButtonClicked); });
  // The constructor loads the picture itself, since settingsChanged only shows what is already
  // loaded.
  m_picture.set(m_settings.picture, buttonFace(), false);
  settingsChanged();
}

PropertyValue Button::readSetting(std::int32_t number) const {
  return readField(m_settings, kFields, number);
}

void Button::writeSetting(std::int32_t number, const PropertyValue& value) {
  // A write the table refuses changes nothing and redraws nothing.
  if (!writeField(m_settings, kFields, number, value)) return;
  if (number == ButtonSettings::kPicture) m_picture.set(m_settings.picture, buttonFace(), false);
  settingsChanged();
}

void Button::settingsChanged() {
  // A picture that shows takes the caption's place.
  if (m_picture.isEmpty()) {
    setIcon(QIcon());
    setText(toDisplayString(m_settings.caption));
  } else {
    setIcon(QPixmap::fromImage(m_picture.image()));
    setIconSize(m_picture.size());
    setText(QString());
  }
  setDefault(isDefaultButton());
}

}  // namespace guild
