// A window's status bar: panes side by side with sunken texts and their tooltips, docked at the
// bottom or the top of the window or placed freely, with an optional size grip.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "forms/kinds/control.h"
#include "forms/kinds/shown_picture.h"

class QSizeGrip;

namespace guild {

class StatusBar final : public QWidget, public Control {
  Q_OBJECT

 public:
  using Settings = StatusBarSettings;
  StatusBar(const StatusBarSettings& settings, QWidget* parent);

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  // The right edge of each part; an empty pane list gives one empty part across the bar.
  std::vector<int> partEdges() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // A docked bar spans its window's width at the top or bottom, whatever its own place says.
  void dock();
  void watchParent();
  int partAt(QPoint point) const;

  StatusBarSettings m_settings;
  std::vector<QString> m_texts;
  std::vector<std::unique_ptr<ShownPicture>> m_icons;
  QSizeGrip* m_grip = nullptr;
  QWidget* m_watched = nullptr;
};

}  // namespace guild
