// On Windows the browser boxes are the system's web view, where this machine has one new enough;
// where it has none, each box says why and where its page can be seen.
#include "forms/kinds/web_loader.h"

#include "forms/kinds/html_viewer_stand_in.h"
#include "forms/kinds/webview2/html_viewer.h"
#include "forms/kinds/webview2/runtime.h"

namespace guild {

Control* createHtmlViewer(const ElementDefinition& definition, QWidget* parent,
                          const ControlContext& context) {
  static const std::optional<QStringList> unavailable = webView2Unavailable();
  const auto& settings = std::get<HtmlViewerSettings>(definition.settings);
  if (!unavailable) return new HtmlViewer(settings, parent, context);
  static const QStringList reason = withWhereToSeeIt(*unavailable);
  return new HtmlViewerStandIn(settings, parent, reason);
}

}  // namespace guild
