// A roll-up menu: folders as header bars, exactly one open with its items below it and the
// following headers stacked at the bottom; clicks on headers and items raise its events.
#pragma once

#include <QWidget>

#include "forms/kinds/control.h"

class QToolButton;

namespace guild {

class OutlookBar final : public QWidget, public Control {
  Q_OBJECT

 public:
  using Settings = OutlookBarSettings;
  OutlookBar(const OutlookBarSettings& settings, QWidget* parent, const ControlContext& context);

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  int openFolder() const { return m_settings.openFolder; }
  int selectedItem() const { return m_settings.selectedItem; }
  QRect headerRect(int folder) const;
  // The rectangle of an item of the open folder as now scrolled; empty when it is out of view.
  QRect itemRect(int item) const;
  QToolButton* scrollButton(bool up) const { return up ? m_up : m_down; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // What lies under a point: a folder's header or an item of the open folder.
  struct Spot {
    enum Kind { None, Header, Item } kind = None;
    int index = -1;
    friend bool operator==(const Spot&, const Spot&) = default;
  };

  int folderHeight() const;
  QRect itemArea() const;
  // The item area as far as the window shows it, where the items are listed and scrolled.
  QRect shownItemArea() const;
  int visibleItems() const;
  Spot spotAt(QPoint point) const;
  void scrollBy(int items);
  void placeScrollButtons();
  void drawHeader(QPainter& painter, int folder);
  void drawItem(QPainter& painter, int item);

  OutlookBarSettings m_settings;
  ControlContext m_context;
  QFont m_folderFont;
  QFont m_itemFont;
  int m_itemHeight;  // the item font does not change after creation
  QToolButton* m_up;
  QToolButton* m_down;
  int m_firstItem = 0;  // the scroll position: the first item in view
  int m_wheel = 0;      // wheel turns short of a notch
  Spot m_hover;
  Spot m_pressed;
};

}  // namespace guild
