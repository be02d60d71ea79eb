/*
 * Draws a link text in one of three colours and opens its target through the desktop when it is
 * left-clicked. The hover state follows the pointer through the enter, leave and move events,
 * while the visited state is set by the result of the open. Each setting write refreshes the
 * accessible name from shownText and repaints.
 */
#include "forms/kinds/hyper_linker.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/codec.h"
#include "core/opener.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

using S = HyperLinkerSettings;
// Setting number to member; linkType takes 0 or 1 and border 0 to 5.
const SettingField<S> kFields[] = {
    {S::kCaption, &S::caption},           {S::kLinkType, &S::linkType, 0, 1},
    {S::kEmailAddress, &S::emailAddress}, {S::kWebAddress, &S::webAddress},
    {S::kTextColour, &S::textColour},     {S::kVisitedColour, &S::visitedColour},
    {S::kHoverColour, &S::hoverColour},   {S::kBackground, &S::background},
    {S::kBorder, &S::border, 0, 5},
};

// linkType 1 targets webAddress; any other value targets emailAddress.
constexpr std::int32_t kWebPage = 1;

}  // namespace

HyperLinker::HyperLinker(const HyperLinkerSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
  // The paint fills the whole box, so Qt need not erase it first. Mouse tracking delivers the
  // moves that keep the hover state current.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  setFont(toQFont(m_settings.font));
  setAccessibleName(shownText());
}

PropertyValue HyperLinker::readSetting(std::int32_t number) const {
  return readField(m_settings, kFields, number);
}

void HyperLinker::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (!writeField(m_settings, kFields, number, value)) return;
  setAccessibleName(shownText());
  update();
}

QString HyperLinker::shownText() const {
  if (!m_settings.caption.isEmpty()) return toDisplayString(m_settings.caption);
  // With an empty caption the box shows the address it would open.
  return toDisplayString(m_settings.linkType == kWebPage ? m_settings.webAddress : m_settings.emailAddress);
}

void HyperLinker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect area = rect();
  drawBorder(painter, area, m_settings.border);
  painter.fillRect(area, toQColor(m_settings.background));
  // Hover outranks visited, and visited outranks the plain colour. A hoverColour of
  // kSystemHighlight takes the palette's highlight colour.
  QColor colour = toQColor(m_visited ? m_settings.visitedColour : m_settings.textColour);
  if (m_hover) {
    colour = m_settings.hoverColour == kSystemHighlight ? palette().color(QPalette::Highlight)
                                                        : toQColor(m_settings.hoverColour);
  }
  painter.setPen(colour);
  painter.setFont(font());
  // One line, centred both ways, not clipped to the box; "&" is drawn as it is.
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, shownText());
}

// Repaints only on a real change, since every mouse move calls this.
void HyperLinker::setHover(bool hover) {
  if (hover == m_hover) return;
  m_hover = hover;
  update();
}

void HyperLinker::enterEvent(QEnterEvent*) { setHover(true); }
void HyperLinker::leaveEvent(QEvent*) { setHover(false); }
// While a button is held the pointer may leave without a leave event, so each move rechecks the
// rectangle.
void HyperLinker::mouseMoveEvent(QMouseEvent* event) {
  setHover(rect().contains(event->position().toPoint()));
}

void HyperLinker::mousePressEvent(QMouseEvent* event) {
  // Only the left button opens the link.
  if (event->button() != Qt::LeftButton) return;
  const bool web = m_settings.linkType == kWebPage;
  const Text& address = web ? m_settings.webAddress : m_settings.emailAddress;
  // A click with no address does not open anything and marks the link unvisited again.
  if (address.isEmpty()) {
    m_visited = false;
    update();
    return;
  }
  // An e-mail address is opened as a mailto: address.
  const QString target = web ? toQString(address) : QStringLiteral("mailto:") + toQString(address);
  // The registered browser takes over where the opener failed; visited once either opened it.
  openWithDesktopWatched(target, this, [this, target](bool opened) {
    m_visited = opened || openWithRegisteredBrowser(target);
    update();
  });
}

}  // namespace guild
