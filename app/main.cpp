#include <QApplication>

#include "app/runtime.h"
#include "forms/qt_values.h"
#include "windows/forms.h"
#include "windows/launcher/launcher_form.h"
#include "windows/main/program_state.h"

int main(int argc, char** argv) {
  // The web engine's start-up prerequisite: its views share OpenGL contexts with the windows.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("lanqi-client"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0.1.1"));
  guild::installFontSubstitutions();
  return guild::programEntry(&guild::readFormData, guild::kLauncherWindow, &guild::releaseMarqueeText);
}
