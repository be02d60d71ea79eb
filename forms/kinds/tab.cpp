/*
 * A tab control that draws its own strip and page frame and decides which child controls show.
 * layoutStrip measures the captions, has layoutTabRows give each tab a row and an offset, and
 * turns that into m_tabs and m_page; it runs at construction, on resize and after writes. Children
 * come in through adoptChild, each placed by finding its number in the definition's pages, and
 * switchPages hides those of other pages and shows the current page's. A choice by mouse, key or
 * assistive press goes through chooseByUser, whose kTabAboutToChange event can refuse it; writing
 * the current page raises no events. An accessibility factory presents each tab as a page tab.
 */
#include "forms/kinds/tab.h"

#include <qdrawutil.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <algorithm>

#include "core/codec.h"
#include "core/numbers.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

// In the order of stripPosition's values 0 to 3.
enum Side { kStripTop, kStripBottom, kStripLeft, kStripRight };

using S = TabSettings;
// The current page is handled apart, because it must be clamped to the caption count and it
// switches pages.
const SettingField<S> kFields[] = {
    {S::kStripPosition, &S::stripPosition, 0, 3},
    {S::kSeveralRows, &S::severalRows},
    {S::kPlainContainer, &S::plainContainer},
};

// The strip starts this far from the control's edge, and the current tab stands out this far.
constexpr int kStripMargin = 2;
// kRaise is also added to the strip's depth, leaving room for the current tab to stand out.
constexpr int kRaise = 2;
// Room around a caption inside its tab.
constexpr int kCaptionPadding = 7;
constexpr int kDepthPadding = 7;

}  // namespace

// Fills rows greedily and starts a new row only when the current row is not empty, so a tab longer
// than the strip still gets a row of its own. Without severalRows every tab stays on one row, even
// one that overflows. Example: lengths 60, 60, 60 with 150 available give rows {0, 1} and {2}; row
// 0 is stretched to 75 and 75, and row 1 to 150.
TabRowLayout layoutTabRows(const std::vector<int>& lengths, int available, bool severalRows, int current) {
  TabRowLayout layout;
  layout.tabs.resize(lengths.size());
  // With no tabs the early return skips the row arithmetic entirely.
  if (lengths.empty()) return layout;
  int row = 0;
  int used = 0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (severalRows && used > 0 && used + lengths[i] > available) {
      ++row;
      used = 0;
    }
    layout.tabs[i] = {used, lengths[i], row};
    used += lengths[i];
  }
  layout.rows = row + 1;
  if (layout.rows > 1) {
    // Each row is stretched to the strip's length, the last tab of a row taking what is left over.
    for (int r = 0; r < layout.rows; ++r) {
      std::vector<TabRowLayout::Slot*> inRow;
      int total = 0;
      for (auto& tab : layout.tabs) {
        if (tab.row == r) {
          inRow.push_back(&tab);
          total += tab.length;
        }
      }
      const int extra = available - total;
      // A row at or over the strip's length, which only a lone oversized tab can give, is left as
      // it is.
      if (extra <= 0) continue;
      const int each = extra / static_cast<int>(inRow.size());
      int offset = 0;
      for (TabRowLayout::Slot* tab : inRow) {
        tab->offset = offset;
        // The last tab takes the remainder, so a row sums to exactly available: 10 spare pixels
        // over 3 tabs gives 3, 3 and 4.
        tab->length += tab == inRow.back() ? extra - each * static_cast<int>(inRow.size() - 1) : each;
        offset += tab->length;
      }
    }
  }
  const int currentRow =
      current >= 0 && static_cast<std::size_t>(current) < layout.tabs.size() ? layout.tabs[current].row : 0;
  // Rotates the rows so that the current tab's row becomes row 0, the one next to the page. With 2
  // rows and the current tab on row 1, row 1 becomes 0 and row 0 becomes 1. An invalid current
  // leaves the rows unrotated.
  for (auto& tab : layout.tabs) tab.row = (tab.row - currentRow + layout.rows) % layout.rows;
  return layout;
}

namespace {

// One tab of the strip as assistive technology sees it: a page tab named by its caption, selected
// when its page shows, pressed like a click.
class AccessibleTabPage final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // m_tab is a QPointer, so once the Tab is deleted isValid is false and every query answers
  // empty.
  AccessibleTabPage(Tab* tab, int page) : m_tab(tab), m_page(page) {}

  bool isValid() const override { return m_tab && m_page < m_tab->pageCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return m_tab ? m_tab->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_tab); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    return isValid() && kind == QAccessible::Name ? m_tab->caption(m_page) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    // Tab rectangles are in widget coordinates; assistive tools expect screen coordinates.
    const QRect local = m_tab->tabRects()[static_cast<std::size_t>(m_page)];
    return QRect(m_tab->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.selectable = true;
    state.selected = isValid() && m_tab->currentPage() == m_page;
    state.invisible = !m_tab || !m_tab->isVisible();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // The same as a click: the page is chosen and kTabClicked is raised.
    if (isValid() && name == pressAction()) m_tab->pressTab(m_page);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<Tab> m_tab;
  int m_page;
};

// The strip as a page tab list whose first children are its tabs, then the controls on the pages.
class AccessibleTab final : public QAccessibleWidget {
 public:
  // One interface per page counted now, each registered so that it gets an id, which the
  // destructor uses to delete it.
  explicit AccessibleTab(Tab* tab) : QAccessibleWidget(tab, QAccessible::PageTabList) {
    for (int page = 0; page < tab->pageCount(); ++page) {
      auto* interface = new AccessibleTabPage(tab, page);
      QAccessible::registerAccessibleInterface(interface);
      m_pages.push_back(interface);
    }
  }
  ~AccessibleTab() override {
    for (QAccessibleInterface* page : m_pages)
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(page));
  }
  int childCount() const override {
    return static_cast<int>(m_pages.size()) + QAccessibleWidget::childCount();
  }
  QAccessibleInterface* child(int index) const override {
    const int pages = static_cast<int>(m_pages.size());
    // Tabs come first as children, then the widget's own children shifted by the page count; a
    // negative index gives none.
    return index < pages ? (index < 0 ? nullptr : m_pages[static_cast<std::size_t>(index)])
                         : QAccessibleWidget::child(index - pages);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto found = std::find(m_pages.begin(), m_pages.end(), child);
    if (found != m_pages.end()) return static_cast<int>(found - m_pages.begin());
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? -1 : index + static_cast<int>(m_pages.size());
  }

 private:
  std::vector<QAccessibleInterface*> m_pages;
};

QAccessibleInterface* accessibleTab(const QString& className, QObject* object) {
  // Matched by the QObject class name, which includes the namespace.
  if (className != QLatin1String("guild::Tab") || !object) return nullptr;
  return new AccessibleTab(static_cast<Tab*>(object));
}

}  // namespace

void Tab::pressTab(int page) {
  // Handlers of the events that chooseByUser raises may delete the tab, so kTabClicked is raised
  // only if it still exists.
  QPointer<Tab> alive(this);
  chooseByUser(page);
  if (alive) m_context.raise(kTabClicked);
}

Tab::Tab(const ElementDefinition& definition, QWidget* parent, const ControlContext& context)
    : QWidget(parent),
      m_settings(std::get<TabSettings>(definition.settings)),
      m_context(context),
      m_pages(definition.pages) {
  // The static is initialised once, so the factory is installed by the first Tab only.
  static const bool factoryInstalled = (QAccessible::installFactory(&accessibleTab), true);
  (void)factoryInstalled;
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  setFont(toQFont(m_settings.font));
  for (const Text& caption : m_settings.pageCaptions) m_captions.push_back(toDisplayString(caption));
  // With no captions the page is clamped to 0.
  const int last = std::max(0, static_cast<int>(m_captions.size()) - 1);
  m_settings.currentPage = std::clamp(m_settings.currentPage, 0, last);
  // Clamped here because a definition's values bypass writeField's clamping.
  m_settings.stripPosition = std::clamp(m_settings.stripPosition, 0, 3);
  layoutStrip();
}

PropertyValue Tab::readSetting(std::int32_t number) const {
  if (number == TabSettings::kCurrentPage) return m_settings.currentPage;
  return readField(m_settings, kFields, number);
}

void Tab::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (number == TabSettings::kCurrentPage) {
    // Selects the page without the events of a user's choice.
    const int last = std::max(0, static_cast<int>(m_captions.size()) - 1);
    // Writing the page already shown still relays out and switches, giving the focus again.
    m_settings.currentPage = std::clamp(asInteger(value), 0, last);
    layoutStrip();
    switchPages(true);
    return;
  }
  // Other settings only change the strip's shape, so the page's controls are left as they are.
  if (writeField(m_settings, kFields, number, value)) layoutStrip();
}

void Tab::layoutStrip() {
  m_tabs.assign(m_captions.size(), QRect());
  m_page = rect();
  // A plain container, or one with no captions, uses the whole control as its page.
  if (m_settings.plainContainer || m_captions.empty()) {
    m_layout = {};
    update();
    return;
  }
  const QFontMetrics metrics(font());
  const bool across = m_settings.stripPosition == kStripTop || m_settings.stripPosition == kStripBottom;
  std::vector<int> lengths;
  for (const QString& caption : m_captions)
    lengths.push_back(metrics.horizontalAdvance(caption) + 2 * kCaptionPadding);
  // The length along the strip, less the margin at both ends.
  const int available = (across ? width() : height()) - 2 * kStripMargin;
  m_layout = layoutTabRows(lengths, available, m_settings.severalRows, m_settings.currentPage);
  const int depth = metrics.height() + kDepthPadding;
  // With a 13-pixel font a tab is 20 deep, so two rows make a strip 42 deep.
  const int strip = m_layout.rows * depth + kRaise;

  for (std::size_t i = 0; i < m_tabs.size(); ++i) {
    const TabRowLayout::Slot& slot = m_layout.tabs[i];
    const int along = kStripMargin + slot.offset;
    // Rows count outwards from the page.
    const int outward = slot.row * depth;
    QRect tab;
    switch (m_settings.stripPosition) {
      case kStripTop:
        // With a top strip 42 deep, row 0 spans y 22 to 41, just above the page, and row 1 spans y
        // 2 to 21.
        tab = QRect(along, strip - outward - depth, slot.length, depth);
        break;
      case kStripBottom:
        tab = QRect(along, height() - strip + outward, slot.length, depth);
        break;
      case kStripLeft:
        tab = QRect(strip - outward - depth, along, depth, slot.length);
        break;
      default:
        tab = QRect(width() - strip + outward, along, depth, slot.length);
        break;
    }
    // The current tab stands out from the strip, a little to each side and over the page's edge.
    if (static_cast<int>(i) == m_settings.currentPage) tab.adjust(-kRaise, -kRaise, kRaise, kRaise);
    m_tabs[i] = tab;
  }
  switch (m_settings.stripPosition) {
    case kStripTop:
      // The page starts where the strip ends, so the raised current tab overlaps its edge by
      // kRaise.
      m_page.setTop(strip);
      break;
    case kStripBottom:
      // setBottom and setRight take the last pixel inclusive, hence the -1.
      m_page.setBottom(height() - strip - 1);
      break;
    case kStripLeft:
      m_page.setLeft(strip);
      break;
    default:
      m_page.setRight(width() - strip - 1);
      break;
  }
  update();
}

void Tab::resizeEvent(QResizeEvent*) { layoutStrip(); }

void Tab::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.color(QPalette::Window));
  if (m_tabs.empty()) return;
  // The page frame is drawn before the tabs so that they cover its edge.
  qDrawWinPanel(&painter, m_page, colours, false);
  painter.setFont(font());
  for (std::size_t i = 0; i < m_tabs.size(); ++i) {
    if (static_cast<int>(i) != m_settings.currentPage) drawTab(painter, i);
  }
  // The current tab last: it covers its neighbours and the page's edge beneath it.
  drawTab(painter, static_cast<std::size_t>(m_settings.currentPage));
}

void Tab::drawTab(QPainter& painter, std::size_t index) const {
  const QPalette& colours = palette();
  const QRect r = m_tabs[index];
  const int side = m_settings.stripPosition;
  painter.fillRect(r, colours.color(QPalette::Window));
  // Lit from the top left like every raised edge; the edge towards the page stays open.
  painter.setPen(colours.color(QPalette::Light));
  // Light lines go on the left and top unless that side faces the page; dark and shadow lines go
  // on the right and bottom under the same rule.
  if (side != kStripRight) painter.drawLine(r.topLeft(), r.bottomLeft());
  if (side != kStripBottom) painter.drawLine(r.topLeft(), r.topRight());
  if (side != kStripLeft) {
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(colours.color(QPalette::Dark));
    // On a top strip the inner dark line runs to the open bottom; otherwise it stops one pixel
    // short of the shadow line.
    painter.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, side == kStripTop ? 0 : -1));
  }
  if (side != kStripTop) {
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(r.bottomLeft() + QPoint(1, -1),
                     r.bottomRight() + QPoint(side == kStripLeft ? 0 : -1, -1));
  }

  // Captions of a side strip read upwards on the left and downwards on the right.
  painter.save();
  QRect text = r;
  if (side == kStripLeft || side == kStripRight) {
    // Rotating about the tab's centre turns it sideways, so the text rectangle's width and height
    // are swapped in the rotated coordinates.
    painter.translate(r.center() + QPointF(0.5, 0.5));
    painter.rotate(side == kStripLeft ? -90 : 90);
    text = QRect(-r.height() / 2, -r.width() / 2, r.height(), r.width());
  }
  painter.setPen(colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, m_captions[index]);
  // The focus frame marks only the current tab, and only while the control itself has the focus.
  if (static_cast<int>(index) == m_settings.currentPage && hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = text.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
  painter.restore();
}

void Tab::chooseByUser(int page) {
  // Out-of-range pages, such as -1 from Left on the first page, do nothing; nothing wraps round.
  if (page == m_settings.currentPage || page < 0 || page >= static_cast<int>(m_captions.size())) return;
  QPointer<Tab> alive(this);
  // A handler answering false keeps the current page, and so does a handler that deleted the tab.
  if (isFalse(m_context.raise(kTabAboutToChange)) || !alive) return;
  m_settings.currentPage = page;
  // Laid out before kTabPageChanged so handlers see the new strip; pages are switched afterwards,
  // and only if the tab survived.
  layoutStrip();
  m_context.raise(kTabPageChanged);
  if (alive) switchPages(true);
}

void Tab::adoptChild(const ElementDefinition& child, QWidget* widget) {
  const auto [page, position] = placeOf(child.number);
  // A child listed on no page is not managed here, and showsChild counts it as always shown.
  if (page < 0) return;
  const PageControl control{&child, widget, page, position};
  // Kept in the pages' order: among equal tab orders the first listed takes the focus.
  const auto at = std::upper_bound(m_pageControls.begin(), m_pageControls.end(), control,
                                   [](const PageControl& a, const PageControl& b) {
                                     return std::pair(a.page, a.position) < std::pair(b.page, b.position);
                                   });
  m_pageControls.insert(at, control);
}

bool Tab::showsChild(ElementNumber child) const {
  const int page = placeOf(child).first;
  return page < 0 || page == m_settings.currentPage;
}

std::pair<int, std::size_t> Tab::placeOf(ElementNumber child) const {
  // A linear search; the first page listing the number wins.
  for (std::size_t page = 0; page < m_pages.size(); ++page) {
    const auto found = std::find(m_pages[page].begin(), m_pages[page].end(), child);
    if (found != m_pages[page].end())
      return {static_cast<int>(page), static_cast<std::size_t>(found - m_pages[page].begin())};
  }
  return {-1, 0};
}

void Tab::switchPages(bool giveFocus) {
  for (const PageControl& control : m_pageControls) {
    // Already hidden widgets are skipped, which saves them redundant hide events.
    if (control.page != m_settings.currentPage && !control.widget->isHidden()) control.widget->hide();
  }
  const PageControl* first = nullptr;
  for (const PageControl& control : m_pageControls) {
    if (control.page != m_settings.currentPage || !control.definition->visible) continue;
    control.widget->show();
    // Only a visible, enabled control of a kind that takes the focus qualifies; the strict
    // less-than keeps the earlier one on equal tab orders.
    if (takesFocus(control.definition->kind()) && !control.definition->disabled &&
        (!first || control.definition->tabOrder < first->definition->tabOrder))
      first = &control;
  }
  if (giveFocus && first) first->widget->setFocus(Qt::OtherFocusReason);
}

void Tab::showEvent(QShowEvent* event) {
  // Showing the control does not take the focus from elsewhere.
  switchPages(false);
  QWidget::showEvent(event);
}

void Tab::mousePressEvent(QMouseEvent* event) {
  // Only a press on the control itself counts, not one that a control on a page passed up.
  m_pressedOnControl = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
  if (!m_pressedOnControl) {
    // Ignored, so the press goes on to the parent.
    event->ignore();
    return;
  }
  const QPoint at = event->position().toPoint();
  // The current tab is drawn over its neighbours, so it is hit first.
  const auto current = static_cast<std::size_t>(m_settings.currentPage);
  // A press on the current tab changes nothing, but its release still raises kTabClicked.
  if (current < m_tabs.size() && m_tabs[current].contains(at)) return;
  for (std::size_t i = 0; i < m_tabs.size(); ++i) {
    if (m_tabs[i].contains(at)) {
      // The release raises kTabClicked even when the change was refused.
      chooseByUser(static_cast<int>(i));
      return;
    }
  }
}

void Tab::mouseReleaseEvent(QMouseEvent* event) {
  // A release without a matching left press on the control itself is passed on.
  if (!m_pressedOnControl || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  m_pressedOnControl = false;
  m_context.raise(kTabClicked);
}

void Tab::keyPressEvent(QKeyEvent* event) {
  // Modified keys, and every key on a control without captions, keep QWidget's handling.
  if (event->modifiers() != Qt::NoModifier || m_captions.empty()) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      // At the first or the last page, chooseByUser turns away the out-of-range page, so the key
      // does nothing.
      chooseByUser(m_settings.currentPage - 1);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      chooseByUser(m_settings.currentPage + 1);
      break;
    case Qt::Key_Home:
      chooseByUser(0);
      break;
    case Qt::Key_End:
      chooseByUser(static_cast<int>(m_captions.size()) - 1);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
}

}  // namespace guild
