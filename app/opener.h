#pragma once

#include <QString>

namespace guild {

// Hands a target to the desktop's opener as one argument, never through a shell; true when the
// opener could be started.
bool openWithDesktop(const QString& target);

}  // namespace guild
