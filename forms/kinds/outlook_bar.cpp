/*
 * Draws a roll-up menu of folder headers and the items of the one open folder, and turns mouse and
 * wheel input into scrolling, highlighting and raised events. The geometry helpers come first:
 * headerRect, itemArea and shownItemArea place everything from the folder count, the open folder
 * and the widget size. itemRect and spotAt build on them to map points to headers or items.
 * placeScrollButtons must run after anything that changes the open folder, the scroll position or
 * the size, because it clamps m_firstItem and shows or hides the two arrow buttons. Painting reads
 * m_hover and m_pressed, which the mouse handlers keep up to date.
 */
#include "forms/kinds/outlook_bar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "core/codec.h"
#include "core/numbers.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

using S = OutlookBarSettings;
// Only these fields can be read or written by number, so the folder list and the two fonts are
// fixed after construction. This is why m_itemHeight can be computed once.
const SettingField<S> kFields[] = {
    {S::kCrBackGroundColor, &S::crBackGroundColor},
    {S::kIconSize, &S::iconSize, 0, 1},
    {S::kOpenFolder, &S::openFolder},
    {S::kSelectedItem, &S::selectedItem},
    {S::kCrFolderBgColor, &S::crFolderBgColor},
    {S::kCrFolderBgDownColor, &S::crFolderBgDownColor},
    {S::kCrFolderBgHoverColor, &S::crFolderBgHoverColor},
    {S::kCrFolderSelBgColor, &S::crFolderSelBgColor},
    {S::kCrFolderTextColor, &S::crFolderTextColor},
    {S::kCrFolderTextDownColor, &S::crFolderTextDownColor},
    {S::kCrFolderTextHoverColor, &S::crFolderTextHoverColor},
    {S::kCrFolderSelTextColor, &S::crFolderSelTextColor},
    {S::kCrItemTextColor, &S::crItemTextColor},
    {S::kCrItemTextHoverColor, &S::crItemTextHoverColor},
    {S::kCrItemSelTextColor, &S::crItemSelTextColor},
    {S::kCrHilightBorder, &S::crHilightBorder},
    {S::kCrDkShadowBorder, &S::crDkShadowBorder},
    {S::kCr3dFace, &S::cr3dFace},
    {S::kFolderHeight, &S::folderHeight},
};

// Used when the stored folder height is below 1.
constexpr int kDefaultFolderHeight = 20;
// Room above and below an item's text, and the size of a scroll button.
constexpr int kItemPadding = 8;
constexpr int kScrollButton = 16;

// A raised or sunken edge of one pixel in the bar's own light and dark colours.
void drawEdge(QPainter& painter, const QRect& r, const QColor& light, const QColor& dark, bool sunken) {
  // Light on the top and left and dark on the bottom and right looks raised; swapping the two
  // looks sunken.
  painter.setPen(sunken ? dark : light);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(sunken ? light : dark);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

OutlookBar::OutlookBar(const OutlookBarSettings& settings, QWidget* parent, const ControlContext& context)
    : QWidget(parent),
      m_settings(settings),
      m_context(context),
      m_folderFont(toQFont(settings.folderFont)),
      m_itemFont(toQFont(settings.itemFont)),
      m_itemHeight(QFontMetrics(m_itemFont).height() + 2 * kItemPadding),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
  // paintEvent fills the whole rect first, so Qt need not erase the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking lets mouseMoveEvent update the hover highlight even when no button is held.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  // With no folders, last is 0 and openFolder becomes 0. Every later index into folders is guarded
  // by an emptiness check.
  const int last = std::max(0, static_cast<int>(m_settings.folders.size()) - 1);
  m_settings.openFolder = std::clamp(m_settings.openFolder, 0, last);
  QStringList names;
  for (const OutlookFolder& folder : m_settings.folders) names << toDisplayString(folder.name);
  setAccessibleName(names.join(QLatin1Char(' ')));
  // Auto-repeat makes a held arrow keep emitting clicked, and each click scrolls one item up (-1)
  // or down (+1).
  const auto setUp = [this](QToolButton* button, Qt::ArrowType arrow, const char* tip, int step) {
    button->setArrowType(arrow);
    button->setToolTip(QString::fromUtf8(tip));
    button->setAccessibleName(button->toolTip());
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    connect(button, &QToolButton::clicked, this, [this, step] { scrollBy(step); });
  };
  setUp(m_up, Qt::UpArrow, "向上滚动项目", -1);
  setUp(m_down, Qt::DownArrow, "向下滚动项目", 1);
  // Places the buttons and hides them according to the clamped starting scroll position.
  placeScrollButtons();
}

PropertyValue OutlookBar::readSetting(std::int32_t number) const {
  return readField(m_settings, kFields, number);
}

// Any accepted write re-clamps the open folder, returns to the first item and re-places the
// buttons, even if the written value does not affect the layout.
void OutlookBar::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (!writeField(m_settings, kFields, number, value)) return;
  const int last = std::max(0, static_cast<int>(m_settings.folders.size()) - 1);
  m_settings.openFolder = std::clamp(m_settings.openFolder, 0, last);
  m_firstItem = 0;
  placeScrollButtons();
  update();
}

int OutlookBar::folderHeight() const {
  return m_settings.folderHeight < 1 ? kDefaultFolderHeight : m_settings.folderHeight;
}

// For example, with 4 folders, h=20, height 200 and folder 1 open, the tops are 0, 20, 160 and
// 180.
QRect OutlookBar::headerRect(int folder) const {
  const int count = static_cast<int>(m_settings.folders.size());
  const int h = folderHeight();
  // Headers up to the open one sit at the top, the rest at the bottom.
  const int top = folder <= m_settings.openFolder ? folder * h : height() - (count - folder) * h;
  return QRect(0, top, width(), h);
}

// With the same numbers, the items get y 40 to 160, 120 pixels. If the headers fill the bar, the
// height stays at 0.
QRect OutlookBar::itemArea() const {
  const int count = static_cast<int>(m_settings.folders.size());
  const int top = (m_settings.openFolder + 1) * folderHeight();
  const int bottom = height() - (count - m_settings.openFolder - 1) * folderHeight();
  return QRect(0, top, width(), std::max(0, bottom - top));
}

QRect OutlookBar::shownItemArea() const {
  // The part of the bar that its window shows: a tab control may reach past the window's edge.
  QRect shown = rect();
  // Each step intersects the bar's rect with one ancestor's rect mapped into the bar's
  // coordinates, stopping at the window.
  for (const QWidget* widget = this; !widget->isWindow() && widget->parentWidget();
       widget = widget->parentWidget())
    shown &= QRect(mapFrom(widget->parentWidget(), QPoint(0, 0)), widget->parentWidget()->size());
  const QRect area = itemArea();
  const QRect seen = area.intersected(shown);
  // When none of the item area is in view, the whole area is used, so the row count and the button
  // positions still have something to work with.
  return seen.isEmpty() ? area : seen;
}

// For example, a 120-pixel area with items 32 pixels high shows 3 items. Even a tiny area counts
// as 1.
int OutlookBar::visibleItems() const { return std::max(1, shownItemArea().height() / m_itemHeight); }

QRect OutlookBar::itemRect(int item) const {
  const QRect area = itemArea();
  const int row = item - m_firstItem;
  // Only rows from m_firstItem through the visible count get a rect. Items scrolled above or below
  // return an empty one.
  if (row < 0 || row >= visibleItems()) return {};
  // The intersection trims a last row that reaches past the item area.
  return QRect(area.left(), area.top() + row * m_itemHeight, area.width(), m_itemHeight).intersected(area);
}

OutlookBar::Spot OutlookBar::spotAt(QPoint point) const {
  for (int folder = 0; folder < static_cast<int>(m_settings.folders.size()); ++folder) {
    // Headers are tested first, so a point on a bottom header never counts as an item.
    if (headerRect(folder).contains(point)) return {Spot::Header, folder};
  }
  if (m_settings.folders.empty()) return {};
  const auto& items = m_settings.folders[static_cast<std::size_t>(m_settings.openFolder)].items;
  // Items past the visible rows get an empty rect, which contains no point.
  for (int item = m_firstItem; item < static_cast<int>(items.size()); ++item) {
    if (itemRect(item).contains(point)) return {Spot::Item, item};
  }
  return {};
}

void OutlookBar::placeScrollButtons() {
  const int items =
      m_settings.folders.empty()
          ? 0
          : static_cast<int>(
                m_settings.folders[static_cast<std::size_t>(m_settings.openFolder)].items.size());
  // Keeps the last page full. For example, 10 items with 3 visible allow first items 0 to 7.
  m_firstItem = std::clamp(m_firstItem, 0, std::max(0, items - visibleItems()));
  const QRect shown = shownItemArea();
  // Both buttons sit 2 pixels inside the right edge of the shown area, one at its top and one at
  // its bottom.
  const int x = shown.right() - kScrollButton - 2;
  m_up->setGeometry(x, shown.top() + 2, kScrollButton, kScrollButton);
  m_down->setGeometry(x, shown.bottom() - kScrollButton - 1, kScrollButton, kScrollButton);
  // Up appears only when items are hidden above, and down only when items remain below the visible
  // rows.
  m_up->setVisible(m_firstItem > 0);
  m_down->setVisible(m_firstItem + visibleItems() < items);
}

void OutlookBar::scrollBy(int items) {
  // Overshoot is allowed here because placeScrollButtons clamps it straight away.
  m_firstItem += items;
  placeScrollButtons();
  update();
}

void OutlookBar::resizeEvent(QResizeEvent*) { placeScrollButtons(); }

void OutlookBar::showEvent(QShowEvent*) { placeScrollButtons(); }

void OutlookBar::wheelEvent(QWheelEvent* event) {
  // One item per notch of the wheel; finer wheels add up to notches.
  constexpr int kNotch = 120;
  // For example, two 60-unit steps add up to 120 and make one notch. A -180 delta gives -1 notch
  // and keeps -60, because the division truncates toward zero.
  m_wheel += event->angleDelta().y();
  const int notches = m_wheel / kNotch;
  m_wheel -= notches * kNotch;
  // Turning the wheel forward gives a positive delta, which scrolls toward earlier items.
  if (notches != 0) scrollBy(-notches);
  event->accept();
}

void OutlookBar::drawHeader(QPainter& painter, int folder) {
  const QRect r = headerRect(folder);
  const Spot spot{Spot::Header, folder};
  Colour background = m_settings.crFolderBgColor;
  Colour text = m_settings.crFolderTextColor;
  // The pressed look shows only while the mouse is still over the pressed header. Hover wins over
  // the open folder's selected colours.
  if (m_pressed == spot && m_hover == spot) {
    background = m_settings.crFolderBgDownColor;
    text = m_settings.crFolderTextDownColor;
  } else if (m_hover == spot) {
    background = m_settings.crFolderBgHoverColor;
    text = m_settings.crFolderTextHoverColor;
  } else if (folder == m_settings.openFolder) {
    background = m_settings.crFolderSelBgColor;
    text = m_settings.crFolderSelTextColor;
  }
  painter.fillRect(r, toQColor(background));
  drawEdge(painter, r, toQColor(m_settings.crHilightBorder), toQColor(m_settings.crDkShadowBorder),
           m_pressed == spot && m_hover == spot);
  painter.setFont(m_folderFont);
  painter.setPen(toQColor(text));
  painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
                   toDisplayString(m_settings.folders[static_cast<std::size_t>(folder)].name));
}

// Item text colours go from normal to selected, and hover overrides both. The raised or sunken box
// is drawn only for the hovered item.
void OutlookBar::drawItem(QPainter& painter, int item) {
  const QRect r = itemRect(item);
  if (r.isEmpty()) return;
  const Spot spot{Spot::Item, item};
  Colour text = m_settings.crItemTextColor;
  // selectedItem is an index into the open folder and is reset to -1 when another folder opens.
  if (item == m_settings.selectedItem) text = m_settings.crItemSelTextColor;
  if (m_hover == spot) {
    text = m_settings.crItemTextHoverColor;
    // The item under the mouse stands out, pressed in while the button is down on it.
    drawEdge(painter, r.adjusted(2, 1, -2, -1), toQColor(m_settings.crHilightBorder),
             toQColor(m_settings.crDkShadowBorder), m_pressed == spot);
  }
  painter.setFont(m_itemFont);
  painter.setPen(toQColor(text));
  // Re-fetches the open folder's items because drawItem only receives an index.
  const auto& items = m_settings.folders[static_cast<std::size_t>(m_settings.openFolder)].items;
  painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
                   toDisplayString(items[static_cast<std::size_t>(item)].text));
}

void OutlookBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), toQColor(m_settings.crBackGroundColor));
  // Without folders only the background is drawn.
  if (m_settings.folders.empty()) return;
  for (int folder = 0; folder < static_cast<int>(m_settings.folders.size()); ++folder)
    drawHeader(painter, folder);
  const auto& items = m_settings.folders[static_cast<std::size_t>(m_settings.openFolder)].items;
  // The clip keeps items from painting over the headers stacked below the item area.
  painter.setClipRect(itemArea());
  for (int item = m_firstItem; item < static_cast<int>(items.size()); ++item) drawItem(painter, item);
}

void OutlookBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A press outside any header or item records None, so the release that follows does nothing.
  m_pressed = spotAt(event->position().toPoint());
  update();
}

void OutlookBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The pressed spot is cleared before any event is raised, so the pressed look is gone whatever
  // the handler does.
  const Spot pressed = m_pressed;
  m_pressed = {};
  update();
  // A click is a press and a release over the same header or item.
  if (pressed.kind == Spot::None || spotAt(event->position().toPoint()) != pressed) return;
  // A handler of the raised event may destroy the bar, so alive is checked before touching members
  // again.
  QPointer<OutlookBar> alive(this);
  if (pressed.kind == Spot::Header) {
    const std::int32_t folder = pressed.index;
    m_context.raise(kOutlookHeaderClicked, std::array{folder});
    // Clicking the header of the folder that is already open raises only the header event.
    if (!alive || folder == m_settings.openFolder) return;
    m_settings.openFolder = folder;
    m_firstItem = 0;
    m_settings.selectedItem = -1;
    placeScrollButtons();
    update();
    // Raised after the new folder, the reset scroll and the cleared selection are in place, so
    // handlers see the new state.
    m_context.raise(kOutlookFolderOpened, std::array{folder});
    return;
  }
  // The item is selected and repainted before kOutlookItemClicked is raised with the folder and
  // item numbers.
  m_settings.selectedItem = pressed.index;
  update();
  m_context.raise(kOutlookItemClicked, std::array{m_settings.openFolder, pressed.index});
}

// The double-click event is raised first, then the double click is treated as a press, so the
// release after it still makes a normal click.
void OutlookBar::mouseDoubleClickEvent(QMouseEvent* event) {
  const Spot spot = spotAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && spot.kind == Spot::Item) {
    m_context.raise(kOutlookItemDoubleClicked, std::array{m_settings.openFolder, spot.index});
  }
  mousePressEvent(event);
}

void OutlookBar::mouseMoveEvent(QMouseEvent* event) {
  const Spot spot = spotAt(event->position().toPoint());
  // Repaints only when the mouse moves onto a different header or item.
  if (spot == m_hover) return;
  m_hover = spot;
  update();
}

// Clears the highlight, because no move event arrives once the mouse has left the bar.
void OutlookBar::leaveEvent(QEvent*) {
  m_hover = {};
  update();
}

bool OutlookBar::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const Spot spot = spotAt(help->pos());
  QString tip;
  if (spot.kind == Spot::Header) {
    tip = toDisplayString(m_settings.folders[static_cast<std::size_t>(spot.index)].tooltip);
  } else if (spot.kind == Spot::Item) {
    tip = toDisplayString(m_settings.folders[static_cast<std::size_t>(m_settings.openFolder)]
                              .items[static_cast<std::size_t>(spot.index)]
                              .tooltip);
  }
  // An empty tip, for a spot outside any header or item or with no tooltip text, hides any tooltip
  // that is showing.
  return answerToolTip(this, help, tip);
}

}  // namespace guild
