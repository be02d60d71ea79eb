#include "forms/kinds/pic_box.h"

#include <QPainter>
#include <algorithm>

#include "core/numbers.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

using S = PicBoxSettings;
const SettingField<S> kFields[] = {
    {S::kBorder, &S::border, 0, 5},           {S::kBackground, &S::background}, {S::kPicture, &S::picture},
    {S::kDisplayMode, &S::displayMode, 0, 2}, {S::kAnimate, &S::animate},
};

}  // namespace

PicBox::PicBox(const PicBoxSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_picture(this) {
  // The paint fills the whole box, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  loadPicture();
}

PropertyValue PicBox::readSetting(std::int32_t number) const {
  return readField(m_settings, kFields, number);
}

void PicBox::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (!writeField(m_settings, kFields, number, value)) return;
  // The background shows through a GIF's transparent pixels, and animate decides whether it
  // plays: both are decoded into the picture.
  if (number == PicBoxSettings::kPicture || number == PicBoxSettings::kBackground ||
      number == PicBoxSettings::kAnimate)
    loadPicture();
  update();
}

void PicBox::loadPicture() {
  m_picture.set(m_settings.picture, toQColor(m_settings.background), m_settings.animate);
}

void PicBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect area = rect();
  drawBorder(painter, area, m_settings.border);
  painter.fillRect(area, toQColor(m_settings.background));
  static constexpr ShownPicture::Mode kModes[] = {ShownPicture::Mode::Natural, ShownPicture::Mode::Stretched,
                                                  ShownPicture::Mode::Fitted};
  m_picture.draw(painter, area, kModes[std::clamp(m_settings.displayMode, 0, 2)]);
}

}  // namespace guild
