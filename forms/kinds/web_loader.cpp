#include "forms/kinds/web_loader.h"

#include <QCoreApplication>
#include <QLibrary>

namespace guild {
namespace {

// One renderer per site rather than per page: the main window's ten boxes show pages of a few
// sites, and sharing their renderers takes the process tree from about 1.2 GB to about 0.4 GB and
// loads the pages sooner (bench/web_boxes.sh). A process model already given is kept.
void chooseProcessModel() {
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  for (const char* model : {"--process-per-site", "--process-per-tab", "--single-process"}) {
    if (flags.contains(model)) return;
  }
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
          flags.isEmpty() ? QByteArray("--process-per-site") : flags + " --process-per-site");
}

}  // namespace

Control* createHtmlViewer(const ElementDefinition& definition, QWidget* parent,
                          const ControlContext& context) {
  static const CreateControl create = [] {
    chooseProcessModel();
    // Beside the executable as built (and on Windows), in lib/lanqi-client as installed, or by the
    // loader's own search.
    const QString folder = QCoreApplication::applicationDirPath();
    QLibrary library(folder + QStringLiteral("/guild_web"));
    if (!library.load())
      library.setFileName(folder + QStringLiteral("/../" GUILD_LIBRARY_FOLDER "/lanqi-client/guild_web"));
    if (!library.load()) library.setFileName(QStringLiteral("guild_web"));
    return reinterpret_cast<CreateControl>(library.resolve("guildCreateHtmlViewer"));
  }();
  return create ? create(definition, parent, context) : nullptr;
}

}  // namespace guild
