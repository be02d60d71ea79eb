/*
 * Draws a captioned group frame itself instead of using the style's QGroupBox look.
 * settingsChanged pushes the caption, alignment, text colour and background onto the widget, and
 * paintEvent reads them back through title() and palette(). The font is set only once, at
 * construction.
 */
#include "forms/kinds/group_box.h"

#include <qdrawutil.h>

#include <QPainter>

#include "core/codec.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

using S = GroupBoxSettings;
// Setting number to member, with a 0 to 2 range for the alignment.
const SettingField<S> kFields[] = {
    {S::kCaption, &S::caption},
    {S::kAlignment, &S::alignment, 0, 2},
    {S::kTextColour, &S::textColour},
    {S::kBackground, &S::background},
};

// The caption starts this far in from the frame's corner, as the platform draws it.
constexpr int kCaptionIndent = 8;
// Space left on each side of the caption inside the gap it cuts in the frame line.
constexpr int kCaptionPadding = 2;

}  // namespace

GroupBox::GroupBox(const GroupBoxSettings& settings, QWidget* parent)
    : QGroupBox(parent), m_settings(settings) {
  setFont(toQFont(m_settings.font));
  // A group box never takes focus itself.
  setFocusPolicy(Qt::NoFocus);
  settingsChanged();
}

PropertyValue GroupBox::readSetting(std::int32_t number) const {
  return readField(m_settings, kFields, number);
}

void GroupBox::writeSetting(std::int32_t number, const PropertyValue& value) {
  // Applied only when writeField reports that the setting was written.
  if (writeField(m_settings, kFields, number, value)) settingsChanged();
}

void GroupBox::settingsChanged() {
  setTitle(toDisplayString(m_settings.caption));
  setAlignment(horizontalAlignment(m_settings.alignment));
  QPalette colours = palette();
  const QColor text = toQColor(m_settings.textColour);
  colours.setColor(QPalette::WindowText, text);
  setPalette(colours);
  setBackground(this, m_settings.background);
}

void GroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const QString caption = title();
  QRect frame = rect();
  // The frame's top sits at half the font height, so its line runs through the middle of the
  // caption.
  frame.setTop(metrics.height() / 2);
  // A sunken shade rectangle with a line width of 1 and no mid line draws the etched look.
  qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
  if (caption.isEmpty()) return;
  const int width = metrics.horizontalAdvance(caption) + 2 * kCaptionPadding;
  int left = kCaptionIndent;
  // Alignment 1 centres the caption and 2 sets it against the right edge. For a width of 200 and a
  // caption advance of 40 the area is 44 wide, so left is 78 when centred and 200 - 8 - 44 = 148
  // when on the right.
  if (m_settings.alignment == 1) left = (rect().width() - width) / 2;
  if (m_settings.alignment == 2) left = rect().width() - kCaptionIndent - width;
  const QRect captionArea(left, 0, width, metrics.height());
  // Filling the caption's area with the window colour erases the frame line behind the text.
  painter.fillRect(captionArea, palette().color(QPalette::Window));
  painter.setPen(toQColor(m_settings.textColour));
  painter.drawText(captionArea, Qt::AlignCenter | Qt::TextSingleLine, caption);
}

}  // namespace guild
