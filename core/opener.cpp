// The desktop opener: the shell and the program registered for http on Windows (windows_shell),
// xdg-open and the desktop entry of the default HTML handler elsewhere.
#include "core/opener.h"

#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <set>

#ifdef _WIN32
#include "core/windows_shell.h"
#else
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>
#endif

namespace guild {

QStringList splitDesktopExec(const QString& exec) {
  QStringList arguments;
  QString current;
  bool inQuotes = false;
  bool started = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (inQuotes) {
      if (c == QLatin1Char('"')) {
        inQuotes = false;
      } else if (c == QLatin1Char('\\') && i + 1 < exec.size() &&
                 QStringLiteral("\"`$\\").contains(exec[i + 1])) {
        current += exec[++i];
      } else {
        current += c;
      }
      continue;
    }
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
      if (started) arguments << current;
      current.clear();
      started = false;
    } else if (c == QLatin1Char('"')) {
      inQuotes = true;
      started = true;
    } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
      // A field code stands for files or addresses that we append ourselves; %% is a percent sign.
      if (exec[++i] == QLatin1Char('%')) {
        current += QLatin1Char('%');
        started = true;
      }
    } else {
      current += c;
      started = true;
    }
  }
  if (inQuotes) return {};
  if (started) arguments << current;
  return arguments;
}

namespace {

#ifdef _WIN32

bool startDesktopOpener(const QString& target) { return shellOpen(target.toStdWString()); }

bool startRegisteredBrowser(const QString& target) { return openWithHttpHandler(target.toStdWString()); }

// The shell tells at once whether it opened the target.
void watchDesktopOpener(const QString& target, QObject* context, std::function<void(bool)> done) {
  const QPointer<QObject> alive(context);
  const bool opened = startDesktopOpener(target);
  if (alive) done(opened);
}

#else

bool startDesktopOpener(const QString& target) {
  return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

// How long the opener may take to fail; one still running then has handed the target on (or has
// become the browser itself).
constexpr int kOpenerWatchMs = 3000;

// xdg-open tells by its exit status whether it found a program for the target; the GUI does not
// wait for it. An opener still running when the program ends is let go, not killed: the browser
// it may have become outlives the program.
void watchDesktopOpener(const QString& target, QObject* context, std::function<void(bool)> done) {
  // Never destroyed, so that the openers it holds are still known at the very end.
  static auto* const running = new std::set<QProcess*>;
  auto* opener = new QProcess;
  running->insert(opener);
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  auto answered = std::make_shared<bool>(false);
  const QPointer<QObject> alive(context);
  const auto answer = [answered, alive, done](bool opened) {
    if (*answered) return;
    *answered = true;
    if (alive) done(opened);
  };
  const auto ended = [opener] {
    running->erase(opener);
    opener->deleteLater();
  };
  QObject::connect(opener, &QProcess::finished, opener,
                   [answer, ended](int code, QProcess::ExitStatus status) {
                     answer(status == QProcess::NormalExit && code == 0);
                     ended();
                   });
  QObject::connect(opener, &QProcess::errorOccurred, opener, [answer, ended](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    answer(false);
    ended();
  });
  QTimer::singleShot(kOpenerWatchMs, opener, [answer] { answer(true); });
  opener->start(QStringLiteral("xdg-open"), {target});
}

bool startRegisteredBrowser(const QString& target) {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
  if (!query.waitForFinished(5000) || query.exitCode() != 0) return false;
  const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
  const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
  QFile file(path);
  if (entry.isEmpty() || path.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
  // The Exec key of the [Desktop Entry] group, with the string escapes of the format undone.
  QTextStream lines(&file);
  bool inEntry = false;
  QString exec;
  while (!lines.atEnd()) {
    const QString line = lines.readLine().trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      if (inEntry) break;
      inEntry = line == QLatin1String("[Desktop Entry]");
    } else if (inEntry && line.startsWith(QLatin1String("Exec="))) {
      exec = line.mid(5);
      break;
    }
  }
  exec.replace(QLatin1String("\\s"), QLatin1String(" ")).replace(QLatin1String("\\\\"), QLatin1String("\\"));
  QStringList arguments = splitDesktopExec(exec);
  if (arguments.isEmpty()) return false;
  const QString program = arguments.takeFirst();
  return QProcess::startDetached(program, arguments << target);
}

#endif

}  // namespace

bool isOpenable(const QString& target) {
  const QString trimmed = target.trimmed();
  return !trimmed.isEmpty() && !target.startsWith(QLatin1Char('-')) && QUrl(trimmed).isValid();
}

bool openWithDesktop(const QString& target) { return isOpenable(target) && startDesktopOpener(target); }

void openWithDesktopWatched(const QString& target, QObject* context, std::function<void(bool)> done) {
  if (isOpenable(target))
    watchDesktopOpener(target, context, std::move(done));
  else
    done(false);
}

bool openWithRegisteredBrowser(const QString& target) {
  return isOpenable(target) && startRegisteredBrowser(target);
}

}  // namespace guild
