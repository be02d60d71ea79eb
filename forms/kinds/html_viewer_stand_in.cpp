#include "forms/kinds/html_viewer_stand_in.h"

#include <QLabel>

#include "core/codec.h"
#include "core/opener.h"
#include "forms/kinds/html_viewer_fields.h"
#include "forms/kinds/keys.h"

namespace guild {

// reason needs at least two entries; a fixed sentence is appended to the second, the line under
// the heading.
QStringList withWhereToSeeIt(QStringList reason) {
  reason[1] += QStringLiteral("可在桌面的浏览器中打开此页面：");
  return reason;
}

HtmlViewerStandIn::HtmlViewerStandIn(const HtmlViewerSettings& settings, QWidget* parent,
                                     const QStringList& reason)
    : OwnPage(parent), m_settings(settings), m_reason(reason) {
  setCursor(Qt::ArrowCursor);
  // The lambda reads m_settings.address when the link is clicked, so a later address write opens
  // the new address.
  connect(this, &OwnPage::linkActivated, this, [this] { openWithDesktop(toQString(m_settings.address)); });
  showAddress();
}

void HtmlViewerStandIn::showAddress() {
  showPage(m_reason.value(0), m_reason.value(1), toQString(m_settings.address));
  // With no address, the link is hidden.
  link()->setVisible(!m_settings.address.isEmpty());
}

bool HtmlViewerStandIn::wantsKey(std::int32_t code) const { return code == kKeyReturn; }

PropertyValue HtmlViewerStandIn::readSetting(std::int32_t number) const {
  if (number == HtmlViewerSettings::kStatusText || number == HtmlViewerSettings::kTitle) return Text();
  return readField(m_settings, kHtmlViewerFields, number);
}

// Every listed field is stored, but only an address change redraws the page.
void HtmlViewerStandIn::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (writeField(m_settings, kHtmlViewerFields, number, value) && number == HtmlViewerSettings::kAddress)
    showAddress();
}

}  // namespace guild
