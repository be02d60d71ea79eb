#include "forms/kinds/web_loader.h"

#include <QCoreApplication>
#include <QLibrary>

namespace guild {
namespace {

// One renderer per site: boxes of one site share it, boxes of different sites never do, so that a
// site that crashes, spins or eats memory takes down only its own boxes. Per site alone, the
// engine puts every site that it does not isolate into one shared renderer; isolating every site
// gives each its own. Two of the engine's processes are left out, each as large as half a
// renderer: the spare renderer that it starts ahead for the next site, and the zygote for
// processes that run without the sandbox (the few there are start directly; the renderers keep
// their sandboxed zygote). Ten boxes on five sites then take under 0.6 of the memory of a renderer
// per box (bench/web_boxes.sh). A process model already given is kept.
void chooseProcessModel() {
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  for (const char* model : {"--process-per-site", "--process-per-tab", "--single-process",
                            "--site-per-process", "--disable-site-isolation-trials"}) {
    if (flags.contains(model)) return;
  }
  const QByteArray ours(
      "--process-per-site --site-per-process --disable-features=SpareRendererForSitePerProcess "
      "--no-unsandboxed-zygote");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.isEmpty() ? ours : flags + ' ' + ours);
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
