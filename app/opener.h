// Handing addresses to the desktop: its opener, and the browser registered for HTML files as the
// fallback when the opener cannot be used. Nothing here goes through a shell.
#pragma once

#include <QString>
#include <QStringList>

namespace guild {

// Hands a target to the desktop's opener as one argument; true when the opener could be started.
// A target that begins with "-", which the opener would take for an option, is refused.
bool openWithDesktop(const QString& target);

// Starts the program registered for HTML files with the target appended as one argument; true
// when it could be started. A target that begins with "-" is refused.
bool openWithRegisteredBrowser(const QString& target);

// An Exec line of a desktop entry split into its arguments by the desktop-entry rules, with its
// field codes (%u, %f, ...) left out and %% made %; empty when the line is malformed.
QStringList splitDesktopExec(const QString& exec);

}  // namespace guild
