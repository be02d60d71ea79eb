#include "forms/kinds/web_loader.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QLibrary>

#include "forms/kinds/html_viewer_stand_in.h"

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

// The engine ends the whole program when it is started by root with its sandbox on: a sandbox
// cannot protect root. Only the user can turn it off, with Qt's own setting for it.
bool sandboxRefusesUser() {
  const QByteArray disabled = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
  const bool turnedOff = (!disabled.isEmpty() && disabled != "0") ||
                         qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
  return geteuid() == 0 && !turnedOff;
}

// Why the boxes show our page in place of the engine's: its heading, and the line below it.
QStringList whyNoEngine(bool asRoot) {
  if (asRoot)
    return {QStringLiteral("网页不向 root 用户显示"), QStringLiteral("网页引擎的沙盒无法保护 root 用户。")};
  return {QStringLiteral("此版本在浏览器中显示网页"), QStringLiteral("网页组件不可用。")};
}

}  // namespace

Control* createHtmlViewer(const ElementDefinition& definition, QWidget* parent,
                          const ControlContext& context) {
  static const bool asRoot = sandboxRefusesUser();
  static const CreateControl create = []() -> CreateControl {
    if (asRoot) return nullptr;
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
  if (create) return create(definition, parent, context);
  // Without the engine the program goes on, and each box says why and where its page can be seen.
  static const QStringList reason = withWhereToSeeIt(whyNoEngine(asRoot));
  return new HtmlViewerStandIn(std::get<HtmlViewerSettings>(definition.settings), parent, reason);
}

}  // namespace guild
