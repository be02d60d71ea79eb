#include "app/start_up.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "app/font_configuration.h"

namespace guild {
namespace {

constexpr const char* kVerbose = "LANQI_CLIENT_VERBOSE";
constexpr const char* kNoDisplay =
    "无法打开图形显示，客户端需要一个桌面才能运行。 No display could be opened: the client needs a desktop "
    "to run on.\n";

// The engine's notes on how it was started: they say nothing a user can act on.
constexpr const char* kEngineNotes[] = {
    "Qt WebEngine seems to be initialized from a plugin.",
    "Attribute Qt::AA_ShareOpenGLContexts must be set before QCoreApplication is created.",
};

QtMessageHandler g_toolkit = nullptr;
bool g_verbose = false;
bool g_starting = true;
std::mutex g_heldLock;
std::vector<std::pair<QtMsgType, QString>> g_held;
QMessageLogContext g_noContext;
// Never destroyed: an exit before it is joined must not end the program abnormally.
std::thread* g_fontConfiguration = nullptr;

void print(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (g_toolkit) {
    g_toolkit(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  {
    std::lock_guard lock(g_heldLock);
    if (g_starting) {
      // The toolkit failing to reach a display says so in several lines, then aborts with advice
      // to reinstall: the user gets one sentence and exit code 1 instead.
      if (type == QtFatalMsg) {
        if (g_verbose) {
          for (const auto& [heldType, heldMessage] : g_held) print(heldType, g_noContext, heldMessage);
          print(QtWarningMsg, context, message);
        }
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(1);
      }
      g_held.emplace_back(type, message);
      return;
    }
  }
  for (const char* note : kEngineNotes) {
    if (!g_verbose && message.startsWith(QLatin1String(note))) return;
  }
  print(type, context, message);
}

}  // namespace

void prepareStart() {
  // A Wayland session that also offers X: windows under X can be placed and centred as designed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsSet("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  g_verbose = qEnvironmentVariableIsSet(kVerbose);
  // The engine's dump of its GL set-up and start parameters; QT_LOGGING_RULES still overrides this.
  if (!g_verbose) QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  g_toolkit = qInstallMessageHandler(&handleMessage);
  g_fontConfiguration = new std::thread(&readFontConfiguration);
}

void started() {
  if (g_fontConfiguration) {
    g_fontConfiguration->join();
    delete g_fontConfiguration;
    g_fontConfiguration = nullptr;
  }
  std::vector<std::pair<QtMsgType, QString>> held;
  {
    std::lock_guard lock(g_heldLock);
    if (!g_starting) return;
    g_starting = false;
    held.swap(g_held);
  }
  // What the toolkit said while it started, now that it did: nothing of it is lost.
  for (const auto& [type, message] : held) print(type, g_noContext, message);
}

}  // namespace guild
