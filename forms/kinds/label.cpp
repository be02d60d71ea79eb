#include "forms/kinds/label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <vector>

#include "core/codec.h"
#include "core/numbers.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

// The start of one line of text as far as it reaches past width, in whole chunks and one chunk
// more (glyphs may join across a cut); the rest of a left-aligned line lies beyond the label. A
// marquee's caption is mostly padding far past its label: laid out whole, it cost most of each tick.
// Short chunks keep what is laid out twice (measured here, then drawn) close to what shows.
QString visibleStart(const QString& text, const QFontMetrics& metrics, int width) {
  constexpr qsizetype kChunk = 16;
  const auto chunkEnd = [&text](qsizetype from) {
    qsizetype end = std::min(text.size(), from + kChunk);
    if (end < text.size() && text.at(end).isLowSurrogate()) ++end;
    return end;
  };
  qsizetype end = 0;
  for (int reached = 0; end < text.size() && reached <= width;) {
    const qsizetype next = chunkEnd(end);
    reached += metrics.horizontalAdvance(text.sliced(end, next - end));
    end = next;
  }
  return text.left(chunkEnd(end));
}

using S = LabelSettings;
const SettingField<S> kFields[] = {
    {S::kCaption, &S::caption},
    {S::kEffect, &S::effect, 0, 3},
    {S::kBorder, &S::border, 0, 6},
    {S::kFrameWidth, &S::frameWidth, 5, INT_MAX},
    {S::kFrameColour1, &S::frameColour1},
    {S::kFrameColour2, &S::frameColour2},
    {S::kFrameColour3, &S::frameColour3},
    {S::kTextColour, &S::textColour},
    {S::kBackground, &S::background},
    {S::kPicture, &S::picture},
    {S::kPictureMode, &S::pictureMode, 0, 2},
    {S::kGradientMode, &S::gradientMode, 0, 8},
    {S::kGradient1, &S::gradient1},
    {S::kGradient2, &S::gradient2},
    {S::kGradient3, &S::gradient3},
    {S::kAlignment, &S::alignment, 0, 2},
    {S::kWordWrap, &S::wordWrap},
    {S::kVerticalAlignment, &S::verticalAlignment, 0, 2},
};

enum Effect { kNone, kRaised, kSunken, kShadow };
constexpr std::int32_t kGradientFrame = 6;

// The colours of a gradient, leaving out the unset ones; fewer than two make no gradient.
std::vector<QColor> gradientColours(std::initializer_list<Colour> colours) {
  std::vector<QColor> set;
  for (Colour colour : colours) {
    if (colour != kDefaultColour) set.push_back(toQColor(colour));
  }
  if (set.size() < 2) set.clear();
  return set;
}

// The colour at t (0..1) of a gradient running through the colours at even steps.
QColor colourAt(const std::vector<QColor>& colours, double t) {
  const double at = t * static_cast<double>(colours.size() - 1);
  const std::size_t from = std::min(static_cast<std::size_t>(at), colours.size() - 2);
  const double f = at - static_cast<double>(from);
  const QColor& a = colours[from];
  const QColor& b = colours[from + 1];
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f, a.greenF() + (b.greenF() - a.greenF()) * f,
                          a.blueF() + (b.blueF() - a.blueF()) * f);
}

// A frame of width rings whose colour runs from the outer colour at the edge to the last one inside.
void drawGradientFrame(QPainter& painter, QRect& area, int width, const std::vector<QColor>& colours) {
  width = std::min(width, (std::min(area.width(), area.height()) + 1) / 2);
  for (int ring = 0; ring < width; ++ring) {
    const double t = width > 1 ? static_cast<double>(ring) / (width - 1) : 0.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourAt(colours, t));
    const QRect r = area.adjusted(ring, ring, -ring, -ring);
    // Four one-pixel sides, so that the inside is left for the one pass that follows.
    painter.drawRect(r.left(), r.top(), r.width(), 1);
    painter.drawRect(r.left(), r.bottom(), r.width(), 1);
    painter.drawRect(r.left(), r.top(), 1, r.height());
    painter.drawRect(r.right(), r.top(), 1, r.height());
  }
  area.adjust(width, width, -width, -width);
}

// Modes 1 to 8: left to right, top to bottom, the two diagonals, from the middle out across and
// down, from the centre out in circles, and round the centre.
QBrush gradientBrush(const QRect& area, std::int32_t mode, const std::vector<QColor>& colours) {
  const QPointF centre = QRectF(area).center();
  QGradient gradient;
  switch (mode) {
    case 1:
      gradient = QLinearGradient(area.topLeft(), area.topRight());
      break;
    case 2:
      gradient = QLinearGradient(area.topLeft(), area.bottomLeft());
      break;
    case 3:
      gradient = QLinearGradient(area.topLeft(), area.bottomRight());
      break;
    case 4:
      gradient = QLinearGradient(area.bottomLeft(), area.topRight());
      break;
    case 5:
      gradient = QLinearGradient(centre, QPointF(area.right() + 1, centre.y()));
      break;
    case 6:
      gradient = QLinearGradient(centre, QPointF(centre.x(), area.bottom() + 1));
      break;
    case 7:
      gradient = QRadialGradient(centre, std::max(area.width(), area.height()) / 2.0);
      break;
    default:
      gradient = QConicalGradient(centre, 90);
      break;
  }
  if (mode == 5 || mode == 6) gradient.setSpread(QGradient::ReflectSpread);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    gradient.setColorAt(static_cast<double>(i) / static_cast<double>(colours.size() - 1), colours[i]);
  }
  return QBrush(gradient);
}

// A self-drawn label reads to assistive technology as static text named by its caption.
QAccessibleInterface* accessibleLabel(const QString& className, QObject* object) {
  if (className != QLatin1String("guild::Label") || !object || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
}

}  // namespace

Label::Label(const LabelSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_picture(this) {
  static const bool factoryInstalled = (QAccessible::installFactory(&accessibleLabel), true);
  (void)factoryInstalled;
  // The paint fills the whole label, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setFont(toQFont(m_settings.font));
  loadPicture();
  settingsChanged();
}

PropertyValue Label::readSetting(std::int32_t number) const { return readField(m_settings, kFields, number); }

void Label::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (!writeField(m_settings, kFields, number, value)) return;
  // A GIF's transparent pixels show the background, which is decoded into the picture.
  if (number == LabelSettings::kPicture || number == LabelSettings::kBackground) loadPicture();
  settingsChanged();
}

void Label::loadPicture() {
  // A background picture does not animate: a GIF shows its first frame.
  m_picture.set(m_settings.picture, toQColor(m_settings.background), false);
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
  if (m_settings.border == kGradientFrame) {
    const auto colours =
        gradientColours({m_settings.frameColour1, m_settings.frameColour2, m_settings.frameColour3});
    if (m_settings.frameWidth > 0 && !colours.empty())
      drawGradientFrame(painter, area, m_settings.frameWidth, colours);
  } else {
    drawBorder(painter, area, m_settings.border);
  }

  // One pass: the picture or the gradient, then the background colour only where neither drew.
  painter.setClipRect(area);
  QRect covered;
  if (!m_picture.isEmpty()) {
    static constexpr ShownPicture::Mode kModes[] = {ShownPicture::Mode::Natural, ShownPicture::Mode::Tiled,
                                                    ShownPicture::Mode::Fitted};
    covered = m_picture.draw(painter, area, kModes[std::clamp(m_settings.pictureMode, 0, 2)]);
  } else if (m_settings.gradientMode > 0) {
    const auto colours = gradientColours({m_settings.gradient1, m_settings.gradient2, m_settings.gradient3});
    if (!colours.empty()) {
      painter.fillRect(area, gradientBrush(area, m_settings.gradientMode, colours));
      covered = area;
    }
  }
  if (covered != area) {
    painter.setClipRegion(QRegion(area).subtracted(covered));
    painter.fillRect(area, toQColor(m_settings.background));
    painter.setClipRect(area);
  }
  if (m_caption.isEmpty()) return;

  painter.setFont(font());
  int flags = static_cast<int>(horizontalAlignment(m_settings.alignment));
  QString text = m_caption;
  if (m_settings.wordWrap) {
    flags |= Qt::AlignTop | Qt::TextWordWrap;
  } else {
    // One line: line breaks are not honoured.
    text.remove(QLatin1Char('\n'));
    flags |= static_cast<int>(verticalAlignment(m_settings.verticalAlignment)) | Qt::TextSingleLine;
    if (flags & Qt::AlignLeft) text = visibleStart(text, painter.fontMetrics(), area.width());
  }
  const QColor textColour = toQColor(m_settings.textColour);
  const auto draw = [&](const QColor& colour, int dx, int dy) {
    painter.setPen(colour);
    painter.drawText(area.translated(dx, dy), flags, text);
  };
  switch (m_settings.effect) {
    case kRaised:
      draw(Qt::white, 1, 1);
      draw(textColour, 0, 0);
      break;
    case kSunken:
      draw(Qt::white, 0, 0);
      draw(textColour, 1, 1);
      break;
    case kShadow:
      draw(Qt::black, 2, 2);
      draw(textColour, 0, 0);
      break;
    default:
      draw(textColour, 0, 0);
      break;
  }
}

}  // namespace guild
