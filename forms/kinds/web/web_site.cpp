#include "forms/kinds/web/web_site.h"

#include <libpsl.h>

#include <QHostAddress>

namespace guild {
namespace {

// The newest list the system has (Debian's publicsuffix), else the one built into libpsl.
const psl_ctx_t* publicSuffixes() {
  static const psl_ctx_t* const list = [] {
    const psl_ctx_t* latest = psl_latest(nullptr);
    return latest ? latest : psl_builtin();
  }();
  return list;
}

}  // namespace

QString siteOf(const QUrl& address) {
  const QString scheme = address.scheme().toLower();
  const QString host = address.host();  // lower case, international names in Unicode
  if (host.isEmpty()) return scheme + QLatin1Char(':');
  const QString prefix = scheme + QStringLiteral("://");
  if (!QHostAddress(host).isNull()) return prefix + host;
  const psl_ctx_t* list = publicSuffixes();
  const QByteArray name = host.toUtf8();
  const char* registrable = list ? psl_registrable_domain(list, name.constData()) : nullptr;
  return prefix + (registrable ? QString::fromUtf8(registrable) : host);
}

}  // namespace guild
