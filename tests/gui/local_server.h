// A small HTTP server on 127.0.0.1 for the browser box tests: fixed pages, redirects and downloads
// by path, and a path that never answers.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

#include "core/definition.h"

namespace guild::test {

class LocalServer : public QTcpServer {
 public:
  // On 127.0.0.1, or on another loopback address: another site to the browser.
  explicit LocalServer(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
  // Serves body (HTML, UTF-8) at path, delayMs after it is asked for.
  void page(const QString& path, const QByteArray& body, int delayMs = 0) {
    m_pages[path] = {"200 OK", {}, body, delayMs};
  }
  // Sends whoever asks for path on to target.
  void redirect(const QString& path, const QUrl& target) {
    m_pages[path] = {"302 Found", "Location: " + target.toEncoded() + "\r\n", {}};
  }
  // Serves body at path as a file to be saved.
  void attachment(const QString& path, const QByteArray& body) {
    m_pages[path] = {"200 OK", "Content-Disposition: attachment; filename=\"file.bin\"\r\n", body};
  }
  QUrl url(const QString& path) const;
  // The paths asked for so far, in order.
  const QStringList& requested() const { return m_requested; }

 private:
  struct Reply {
    QByteArray status;
    QByteArray headers;
    QByteArray body;
    int delayMs = 0;
  };
  void answer();
  QMap<QString, Reply> m_pages;
  QStringList m_requested;
};

// The program's forms with MainWindow's browser boxes on pages of the server ("/box/<number>");
// paths gets those pages.
FormData formsOnLocalPages(LocalServer& server, QStringList* paths = nullptr);

// An address on 127.0.0.1 where nothing listens.
QString unreachableAddress(const QString& path);

}  // namespace guild::test
