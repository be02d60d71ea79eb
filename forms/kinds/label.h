// A text that the control draws itself over a filled background, in one pass.
#pragma once

#include <QWidget>

#include "forms/kinds/control.h"
#include "forms/kinds/shown_picture.h"

namespace guild {

class Label final : public QWidget, public Control {
  Q_OBJECT

 public:
  using Settings = LabelSettings;
  Label(const LabelSettings& settings, QWidget* parent);

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  QString caption() const { return m_caption; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void settingsChanged();
  void loadPicture();

  LabelSettings m_settings;
  ShownPicture m_picture;
  QString m_caption;
};

}  // namespace guild
