// The site of a web address, as the browser boxes keep pages apart: the scheme with the
// registrable domain (the public suffix and one label more), or with the whole host where the
// public suffix list cannot place it (an IP address, localhost, a single-label host).
#pragma once

#include <QString>
#include <QUrl>

#include "forms/kinds/web/web_export.h"

namespace guild {

GUILD_WEB_EXPORT QString siteOf(const QUrl& address);

}  // namespace guild
