/*
 * Paints a status bar from its settings. Pane texts become display strings in m_texts, and icons
 * become ShownPictures, both once at construction; later writes through kFields can change only
 * the background, the position and the size grip. dock() keeps the bar at its window edge. It runs
 * on construction, after each write, when the parent changes, on the bar's own moves and resizes,
 * and on resizes of the parent, which watchParent filters. partEdges splits the width into parts,
 * and both painting and tooltip lookup through partAt use it.
 */
#include "forms/kinds/status_bar.h"

#include <qdrawutil.h>

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QSizeGrip>
#include <algorithm>

#include "core/codec.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

using S = StatusBarSettings;
// The position is clamped to 0 to 2, which are the values of Position below.
const SettingField<S> kFields[] = {
    {S::kBackground, &S::background},
    {S::kPosition, &S::position, 0, 2},
    {S::kSizeGrip, &S::sizeGrip},
};

enum Position { kBottom, kTop, kFree };
// Bits of a pane's style: kNoBorders skips the panel, and kRaised draws it raised instead of
// sunken.
constexpr std::int32_t kNoBorders = 0x100;
constexpr std::int32_t kRaised = 0x200;
// Room between a part's edge and its text or icon, and the least height of a docked bar.
constexpr int kPadding = 3;
// A docked bar is max(20, font height + 6) tall; a 13-pixel font gives 19, so it is 20.
constexpr int kLeastHeight = 20;

}  // namespace

StatusBar::StatusBar(const StatusBarSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
  // paintEvent fills the whole rectangle with the background, so nothing beneath needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setFont(toQFont(m_settings.font));
  QStringList names;
  for (const StatusPane& pane : m_settings.panes) {
    m_texts.push_back(toDisplayString(pane.text));
    names.push_back(m_texts.back());
  }
  setAccessibleName(names.join(QLatin1Char(' ')));
  // Each icon gets the bar's background as its canvas colour and is never animated.
  for (const Picture& icon : m_settings.icons) {
    m_icons.push_back(std::make_unique<ShownPicture>(this));
    m_icons.back()->set(icon, toQColor(m_settings.background), false);
  }
  // Created before dock(), which also places the grip.
  m_grip = new QSizeGrip(this);
  m_grip->setVisible(m_settings.sizeGrip);
  watchParent();
  dock();
}

PropertyValue StatusBar::readSetting(std::int32_t number) const {
  return readField(m_settings, kFields, number);
}

void StatusBar::writeSetting(std::int32_t number, const PropertyValue& value) {
  // Fonts, panes and icons are not in the table, so m_texts and m_icons never need rebuilding.
  if (!writeField(m_settings, kFields, number, value)) return;
  m_grip->setVisible(m_settings.sizeGrip);
  dock();
  update();
}

void StatusBar::watchParent() {
  // Moves the filter from the parent watched so far to the current one; an unchanged parent does
  // nothing.
  if (m_watched == parentWidget()) return;
  if (m_watched) m_watched->removeEventFilter(this);
  m_watched = parentWidget();
  if (m_watched) m_watched->installEventFilter(this);
}

void StatusBar::dock() {
  const QSize grip = m_grip->sizeHint();
  // The grip goes to the bar's bottom-right corner even when the bar is placed freely.
  m_grip->setGeometry(width() - grip.width(), height() - grip.height(), grip.width(), grip.height());
  // A free bar, or one without a parent, keeps whatever geometry it was given.
  if (m_settings.position == kFree || !parentWidget()) return;
  const int barHeight = std::max(kLeastHeight, fontMetrics().height() + 2 * kPadding);
  const QRect area = parentWidget()->rect();
  // Docked at the bottom of a window 300 pixels tall with a 20-pixel bar, the top is at y 280.
  const QRect docked(0, m_settings.position == kTop ? 0 : area.height() - barHeight, area.width(), barHeight);
  // setGeometry sends Move and Resize events that call dock() again; the comparison ends that
  // loop.
  if (geometry() != docked) setGeometry(docked);
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
  // The parent's resize is observed, never consumed.
  if (watched == m_watched && event->type() == QEvent::Resize) dock();
  return QWidget::eventFilter(watched, event);
}

bool StatusBar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ParentChange:
      watchParent();
      dock();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      // Whoever places the bar, a docked one goes back to its edge.
      dock();
      break;
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      const int part = partAt(help->pos());
      // No part (-1) and a part with no pane both give an empty tip.
      const QString tip = part >= 0 && static_cast<std::size_t>(part) < m_settings.panes.size()
                              ? toDisplayString(m_settings.panes[static_cast<std::size_t>(part)].tooltip)
                              : QString();
      return answerToolTip(this, help, tip);
    }
    default:
      break;
  }
  return QWidget::event(event);
}

// Widths accumulate left to right. A negative width stretches its pane to the bar's right edge and
// ends the list, so panes after it get no part. Example: widths 100, 50, -1 on a 400-wide bar give
// 100, 150, 400.
std::vector<int> StatusBar::partEdges() const {
  std::vector<int> edges;
  int edge = 0;
  for (const StatusPane& pane : m_settings.panes) {
    if (pane.width < 0) {
      edges.push_back(width());
      break;
    }
    edge += pane.width;
    edges.push_back(edge);
  }
  // Only an empty pane list reaches this, giving the single fallback part.
  if (edges.empty()) edges.push_back(width());
  return edges;
}

int StatusBar::partAt(QPoint point) const {
  const std::vector<int> edges = partEdges();
  for (std::size_t i = 0; i < edges.size(); ++i) {
    // The first edge beyond x names the part; a point right of the last edge gives -1.
    if (point.x() < edges[i]) return static_cast<int>(i);
  }
  return -1;
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), toQColor(m_settings.background));
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  const std::vector<int> edges = partEdges();
  int left = 0;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    QRect part(left, 2, edges[i] - left, height() - 2);
    left = edges[i];
    // Only the fallback part has no pane; it is drawn as a bare sunken panel.
    if (i >= m_settings.panes.size()) {
      qDrawShadePanel(&painter, part, palette(), true, 1);
      continue;
    }
    const StatusPane& pane = m_settings.panes[i];
    // The fourth argument asks for a sunken panel, so sunken is chosen unless kRaised is set.
    if (!(pane.style & kNoBorders)) qDrawShadePanel(&painter, part, palette(), !(pane.style & kRaised), 1);
    part.adjust(kPadding, 1, -kPadding, -1);
    painter.save();
    // Clipped, so that an icon or text stops at its part's edge.
    painter.setClipRect(part);
    // An icon index outside m_icons, or one naming an empty picture, shows no icon.
    if (pane.icon >= 0 && static_cast<std::size_t>(pane.icon) < m_icons.size() &&
        !m_icons[pane.icon]->isEmpty()) {
      ShownPicture& icon = *m_icons[static_cast<std::size_t>(pane.icon)];
      const QSize size = icon.size();
      // The icon is drawn at natural size, centred vertically, and the text then starts past it.
      icon.draw(painter, QRect(QPoint(part.left(), part.center().y() - size.height() / 2), size),
                ShownPicture::Mode::Natural);
      part.setLeft(part.left() + size.width() + kPadding);
    }
    // A tab starts centred text, a second tab right-aligned text, as the platform's bar does.
    const QStringList pieces = m_texts[i].split(QLatin1Char('\t'));
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // Each piece is drawn in the same rectangle with its own alignment: "A\tB\tC" puts A left, B
    // centred and C right. Pieces after the third are dropped.
    for (int piece = 0; piece < std::min<int>(3, static_cast<int>(pieces.size())); ++piece) {
      painter.drawText(part, static_cast<int>(kAlign[piece] | Qt::AlignVCenter | Qt::TextSingleLine),
                       pieces[piece]);
    }
    painter.restore();
  }
}

}  // namespace guild
