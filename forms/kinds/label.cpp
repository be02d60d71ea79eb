#include "forms/kinds/label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "app/codec.h"
#include "forms/qt_values.h"
#include "forms/setting_table.h"

namespace guild {
namespace {

const SettingField<LabelSettings> kFields[] = {
    {8, &LabelSettings::caption},         {9, &LabelSettings::effect, 0, 3},
    {10, &LabelSettings::border, 0, 6},   {11, &LabelSettings::frameWidth, 5, INT_MAX},
    {12, &LabelSettings::frameColour1},   {13, &LabelSettings::frameColour2},
    {14, &LabelSettings::frameColour3},   {16, &LabelSettings::textColour},
    {17, &LabelSettings::background},     {19, &LabelSettings::pictureMode, 0, 2},
    {20, &LabelSettings::gradientMode, 0, 8}, {21, &LabelSettings::gradient1},
    {22, &LabelSettings::gradient2},      {23, &LabelSettings::gradient3},
    {24, &LabelSettings::alignment, 0, 2}, {25, &LabelSettings::wordWrap},
    {26, &LabelSettings::verticalAlignment, 0, 2},
};

enum Effect { kNone, kRaised, kSunken, kShadow };

// A self-drawn label reads to assistive technology as static text named by its caption.
QAccessibleInterface* accessibleLabel(const QString& className, QObject* object) {
  if (className != QLatin1String("guild::Label") || !object || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
}

}  // namespace

Control* Label::create(const ElementDefinition& definition, QWidget* parent, const ControlContext&) {
  static const bool factoryInstalled = (QAccessible::installFactory(&accessibleLabel), true);
  (void)factoryInstalled;
  return new Label(std::get<LabelSettings>(definition.settings), parent);
}

Label::Label(const LabelSettings& settings, QWidget* parent) : QWidget(parent), m_settings(settings) {
  // The paint fills the whole label, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setFont(toQFont(m_settings.font));
  settingsChanged();
}

PropertyValue Label::readSetting(std::int32_t number) const { return readField(m_settings, kFields, number); }

void Label::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (writeField(m_settings, kFields, number, value)) settingsChanged();
}

void Label::settingsChanged() {
  const QString caption = toDisplayString(m_settings.caption);
  if (caption != m_caption) {
    m_caption = caption;
    setAccessibleName(m_caption);
  }
  update();
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect area = rect();
  if (m_settings.border >= 1 && m_settings.border <= 5) drawBorder(painter, area, m_settings.border);
  painter.fillRect(area, toQColor(m_settings.background));
  if (m_caption.isEmpty()) return;

  painter.setClipRect(area);
  painter.setFont(font());
  int flags = static_cast<int>(horizontalAlignment(m_settings.alignment));
  QString text = m_caption;
  if (m_settings.wordWrap) {
    flags |= Qt::AlignTop | Qt::TextWordWrap;
  } else {
    // One line: line breaks are not honoured.
    text.remove(QLatin1Char('\n'));
    flags |= static_cast<int>(verticalAlignment(m_settings.verticalAlignment)) | Qt::TextSingleLine;
  }
  const QColor textColour = toQColor(m_settings.textColour);
  const auto draw = [&](const QColor& colour, int dx, int dy) {
    painter.setPen(colour);
    painter.drawText(area.translated(dx, dy), flags, text);
  };
  switch (m_settings.effect) {
    case kRaised: draw(Qt::white, 1, 1); draw(textColour, 0, 0); break;
    case kSunken: draw(Qt::white, 0, 0); draw(textColour, 1, 1); break;
    case kShadow: draw(Qt::black, 2, 2); draw(textColour, 0, 0); break;
    default: draw(textColour, 0, 0); break;
  }
}

}  // namespace guild
