// A tab control whose pages hold controls. It draws its own strip, so that it can lay the tabs
// out in several rows on any side; its controls sit on the control itself, strip included.
#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "forms/kinds/control.h"

namespace guild {

// Where the tabs of a strip go. Lengths run along the strip, depths across it; every tab is one
// row deep. The row of the current tab is next to the page and the others follow it outwards,
// in turn; rows are stretched to the strip's length when there are several.
struct TabRowLayout {
  struct Slot {
    int offset = 0;  // along the strip, from its start
    int length = 0;
    int row = 0;  // 0 next to the page
  };
  std::vector<Slot> tabs;
  int rows = 0;
};
TabRowLayout layoutTabRows(const std::vector<int>& lengths, int available, bool severalRows, int current);

class Tab final : public QWidget, public Control {
  Q_OBJECT

 public:
  using Settings = TabSettings;
  Tab(const ElementDefinition& definition, QWidget* parent, const ControlContext& context);

  QWidget* widget() override { return this; }
  QWidget* childArea() override { return this; }
  void adoptChild(const ElementDefinition& child, QWidget* widget) override;
  bool showsChild(ElementNumber child) const override;
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  int currentPage() const { return m_settings.currentPage; }
  // Each tab's rectangle on the control; empty for a plain container.
  const std::vector<QRect>& tabRects() const { return m_tabs; }
  // As a click on a tab does: the page is chosen, then the control is clicked. For assistive
  // technology, which presses the tabs by name.
  void pressTab(int page);
  int pageCount() const { return static_cast<int>(m_captions.size()); }
  const QString& caption(int page) const { return m_captions[static_cast<std::size_t>(page)]; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // A control on one of the pages, with its live definition (its visible and disabled state) and
  // its place in the page's list.
  struct PageControl {
    const ElementDefinition* definition;
    QWidget* widget;
    int page;
    std::size_t position;
  };
  void layoutStrip();
  void drawTab(QPainter& painter, std::size_t index) const;
  // The user picks a page: about to change, selected, page changed, then the pages switch.
  void chooseByUser(int page);
  // The page that lists the control, and where; page -1 when no page does.
  std::pair<int, std::size_t> placeOf(ElementNumber child) const;
  // Hides the controls of the other pages and shows the visible ones of the current page; with
  // giveFocus the enabled one of that page that is first in tab order takes the focus.
  void switchPages(bool giveFocus);

  TabSettings m_settings;
  ControlContext m_context;
  std::vector<std::vector<ElementNumber>> m_pages;
  std::vector<PageControl> m_pageControls;
  std::vector<QString> m_captions;
  TabRowLayout m_layout;
  std::vector<QRect> m_tabs;
  QRect m_page;
  bool m_pressedOnControl = false;
};

}  // namespace guild
