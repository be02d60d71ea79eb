// What the browser box library makes visible to the program and to its tests.
#pragma once

#include <QtGlobal>

#ifdef GUILD_WEB_BUILD
#define GUILD_WEB_EXPORT Q_DECL_EXPORT
#else
#define GUILD_WEB_EXPORT Q_DECL_IMPORT
#endif
