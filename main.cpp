#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "app/runtime.h"
#include "app/start_up.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/shown_picture.h"
#include "windows/form_data.h"
#include "windows/launcher/launcher_form.h"
#include "windows/main/marquee.h"
#include "windows/pictures.h"

int main(int argc, char** argv) {
  // Qt WebEngine's widgets need nothing before the application object: the engine starts with
  // the first browser box. Sharing OpenGL contexts up front would make every start pay for a GL
  // context, the launcher's included, though it shows no web page.
  guild::prepareStart();
  QApplication application(argc, argv);
  guild::started();
  QCoreApplication::setApplicationName(QStringLiteral("lanqi-client"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0.1.1"));
  // The desktop entry that names the program, its description and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("lanqi-client"));
  // Decoded by our own PNG decoder: Qt's image reader would load every image format plugin first.
  QApplication::setWindowIcon(QPixmap::fromImage(guild::stillImage(guild::pictures::icon)));
  guild::installFontSubstitutions();
  return guild::programEntry(&guild::readFormData, guild::kLauncherWindow, &guild::releaseMarqueeText);
}
