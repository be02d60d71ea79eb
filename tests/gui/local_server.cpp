/*
 * Serves HTML over minimal HTTP on a QTcpServer. answer takes each request once its headers are
 * complete, records its path, and after the reply's delay sends the registered page, or a 404 page
 * for unknown paths, then closes the connection. formsOnLocalPages points every browser box of the
 * main window at its own page on such a server. unreachableAddress builds an address on a port
 * that was just freed.
 */
#include "local_server.h"

#include <QTcpSocket>
#include <QTimer>

#include "core/codec.h"
#include "windows/form_data.h"
#include "windows/main/main_form.h"

namespace guild::test {

// No port is given, so the system picks a free one; the listen result is not checked.
LocalServer::LocalServer(const QHostAddress& address) {
  listen(address);
  connect(this, &QTcpServer::newConnection, this, &LocalServer::answer);
}

QUrl LocalServer::url(const QString& path) const {
  return QUrl(QStringLiteral("http://%1:%2%3").arg(serverAddress().toString()).arg(serverPort()).arg(path));
}

void LocalServer::answer() {
  while (QTcpSocket* socket = nextPendingConnection()) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      // peek leaves the bytes in the socket, so a request that arrives in pieces is read again
      // until the blank line ends its headers; any body is discarded.
      const QByteArray request = socket->peek(socket->bytesAvailable());
      if (!request.contains("\r\n\r\n")) return;
      socket->readAll();
      // A request line such as "GET /popups HTTP/1.1" splits on spaces into its path "/popups"; a
      // line with no space yields an empty path.
      const QString path = QString::fromLatin1(request.split(' ').value(1));
      m_requested.append(path);
      // "/never" keeps the connection open without a word.
      if (path == QLatin1String("/never")) return;
      const Reply reply = m_pages.value(path, {"404 Not Found", {}, "<title>404</title>not here"});
      // The timer belongs to the socket, so a socket deleted before the delay ends sends nothing.
      QTimer::singleShot(reply.delayMs, socket, [socket, reply] {
        socket->write("HTTP/1.1 " + reply.status + "\r\n" + reply.headers +
                      "Content-Type: text/html; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
        socket->disconnectFromHost();
      });
    });
  }
}

FormData formsOnLocalPages(LocalServer& server, QStringList* paths) {
  FormReader reader;
  FormData forms = readFormData(reader);
  for (WindowDefinition& window : forms) {
    if (window.number != kMainWindow.number) continue;
    for (ElementDefinition& element : window.elements) {
      if (auto* viewer = std::get_if<HtmlViewerSettings>(&element.settings)) {
        const QString path = QStringLiteral("/box/%1").arg(element.number);
        server.page(path, "<title>box</title>");
        if (paths) paths->append(path);
        viewer->address = fromQString(server.url(path).toString());
      }
    }
  }
  return forms;
}

// Nothing listens on the port once the server is closed, so the address points at a port that was
// free a moment ago.
QString unreachableAddress(const QString& path) {
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost);
  const quint16 port = closed.serverPort();
  closed.close();
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
}

}  // namespace guild::test
