// A slider (track bar) over a range, with tick marks and an optional selection range shown.
#pragma once

#include <QWidget>

#include "forms/kinds/control.h"

class QSlider;

namespace guild {

class SliderBar final : public QWidget, public Control {
  Q_OBJECT

 public:
  using Settings = SliderBarSettings;
  SliderBar(const SliderBarSettings& settings, QWidget* parent, const ControlContext& context);

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  QSlider* slider() const { return m_slider; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applySettings();

  SliderBarSettings m_settings;
  ControlContext m_context;
  QSlider* m_slider;
  // Set while the settings are applied, so that a clamped position is no event.
  bool m_applying = false;
};

}  // namespace guild
