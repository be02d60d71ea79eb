// A link text: drawn in its colour for rest, hover or visited, and opening its web or e-mail
// target on the desktop when clicked.
#pragma once

#include <QWidget>

#include "forms/kinds/control.h"

namespace guild {

class HyperLinker final : public QWidget, public Control {
  Q_OBJECT

 public:
  using Settings = HyperLinkerSettings;
  HyperLinker(const HyperLinkerSettings& settings, QWidget* parent);

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  bool isVisited() const { return m_visited; }
  // What the box shows: the caption, or the target when the caption is empty.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void setHover(bool hover);

  HyperLinkerSettings m_settings;
  bool m_hover = false;
  bool m_visited = false;
};

}  // namespace guild
