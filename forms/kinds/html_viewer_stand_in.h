// What stands in a browser box's place where the web engine cannot run: its library is missing or
// damaged, or the user is root, whom the engine's sandbox cannot protect. It shows our own page
// saying so, with the box's address as a link that hands it to the desktop's browser. Its settings
// read and write as a browser box's; it raises no events of its own.
#pragma once

#include "forms/kinds/control.h"
#include "forms/kinds/own_page.h"

namespace guild {

// A reason for the stand-in page (its heading and the line below it), the line ending with where
// the page can be seen instead.
QStringList withWhereToSeeIt(QStringList reason);

class HtmlViewerStandIn final : public OwnPage, public Control {
  Q_OBJECT

 public:
  // reason: the page's heading and the line below it.
  HtmlViewerStandIn(const HtmlViewerSettings& settings, QWidget* parent, const QStringList& reason);

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;
  // Enter follows the link.
  bool wantsKey(std::int32_t code) const override;

 private:
  void showAddress();

  HtmlViewerSettings m_settings;
  QStringList m_reason;
};

}  // namespace guild
