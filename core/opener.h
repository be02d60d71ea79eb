// Handing addresses to the desktop: its opener, and the browser registered for HTML files as the
// fallback when the opener cannot be used. Nothing here goes through a shell.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace guild {

// Whether a target may go to the opener at all: not empty or blank, not beginning with "-" (which
// the opener would take for an option), and an address that Qt can hold once its outer blanks are
// left aside.
bool isOpenable(const QString& target);

// Hands a target to the desktop's opener as one argument; true when the opener could be started.
// A target that is not openable is refused.
bool openWithDesktop(const QString& target);

// As openWithDesktop, but done learns whether the opener opened the target: its exit status 0, or
// still running after a few seconds, is success; another status, or no opener at all, is failure.
// done runs from the event loop later (at once when nothing could be started), and not at all once
// context is gone.
void openWithDesktopWatched(const QString& target, QObject* context, std::function<void(bool)> done);

// Starts the program registered for HTML files with the target appended as one argument; true
// when it could be started. A target that is not openable is refused.
bool openWithRegisteredBrowser(const QString& target);

// An Exec line of a desktop entry split into its arguments by the desktop-entry rules, with its
// field codes (%u, %f, ...) left out and %% made %; empty when the line is malformed.
QStringList splitDesktopExec(const QString& exec);

}  // namespace guild
