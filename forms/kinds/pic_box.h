// A box that shows a picture over its background; it holds controls.
#pragma once

#include <QWidget>

#include "forms/kinds/control.h"
#include "forms/kinds/shown_picture.h"

namespace guild {

// The box is both a control, through Control, and a container for other controls.
class PicBox final : public QWidget, public Control {
  Q_OBJECT

 public:
  using Settings = PicBoxSettings;
  PicBox(const PicBoxSettings& settings, QWidget* parent);

  QWidget* widget() override { return this; }
  // Held controls become children of the box itself, so they are drawn over its painted picture.
  QWidget* childArea() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  // Gives read-only access to the picture as decoded.
  const ShownPicture& picture() const { return m_picture; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void loadPicture();

  PicBoxSettings m_settings;
  ShownPicture m_picture;
};

}  // namespace guild
