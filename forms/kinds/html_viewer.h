// An embedded web browser in a white host area. Web content is untrusted: pages cannot read local
// files, permission requests and certificate errors are refused, new windows go to the desktop's
// browser only for web addresses, and a page that fails or whose renderer dies shows a page of ours.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "forms/control.h"

class QWebEngineView;

#ifdef GUILD_WEB_BUILD
#define GUILD_WEB_EXPORT Q_DECL_EXPORT
#else
#define GUILD_WEB_EXPORT Q_DECL_IMPORT
#endif

namespace guild {

class GUILD_WEB_EXPORT HtmlViewer final : public QWidget, public Control {
  Q_OBJECT

 public:
  static Control* create(const ElementDefinition& definition, QWidget* parent, const ControlContext& context);

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  QWebEngineView* view() const { return m_view; }
  // The address shown now: the one that failed while our own page stands in for it.
  QString currentAddress() const;
  bool showsOwnPage() const { return m_ownPage; }

  // Called by the page: each raises its event with the address it concerns readable meanwhile.
  bool beforeNavigation(const QUrl& target);
  bool newWindowAllowed();
  bool isSilent() const { return m_settings.silent; }
  bool isOffline() const { return m_settings.offline; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  HtmlViewer(const HtmlViewerSettings& settings, QWidget* parent, const ControlContext& context);
  HandlerResult raiseAbout(const QString& address, EventNumber event, EventArgs args = {});
  void applySettings();
  void loadFinished(bool ok);
  void commandStateChanged();
  // Shows one of our own pages in place of the address, with a link that tries it again.
  void showOwnPage(const QString& message, const QString& address);

  HtmlViewerSettings m_settings;
  ControlContext m_context;
  QWebEngineView* m_view;
  std::optional<QString> m_eventAddress;
  QString m_statusText;
  bool m_ownPage = false;
  QString m_failedAddress;
  bool m_canGoBack = false;
  bool m_canGoForward = false;
};

}  // namespace guild

// What the program looks up when it loads the library at its first browser box.
extern "C" GUILD_WEB_EXPORT guild::Control* guildCreateHtmlViewer(const guild::ElementDefinition& definition,
                                                                  QWidget* parent,
                                                                  const guild::ControlContext& context);
