/*
 * Builds the small window and control definitions that the GUI tests load, and gives them shared
 * helpers over the running Runtime: finding a control's widget, acting once a window is shown, and
 * making a window active. testWindow always puts the window's own element first and the controls
 * after it, so a test that edits elements[0] is editing the window itself. RecordingOpener puts a
 * shell script named xdg-open first on PATH; each run of it writes its arguments to a file of its
 * own, which takeRecorded later collects in call order and then deletes. OneWindowTest owns one
 * Runtime per test and destroys it before the base fixture's teardown.
 */
#include "test_forms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include "core/codec.h"
#include "forms/kinds/edit_box.h"

namespace guild::test {

WindowDefinition testWindow(WindowRef ref, std::vector<ElementDefinition> controls,
                            std::vector<EventBinding> windowEvents) {
  WindowDefinition window{ref.number, {}};
  window.elements.push_back({.number = ref.type,
                             .place = {0, 0, 300, 200},
                             .events = std::move(windowEvents),
                             .settings = WindowSettings{.caption = gbk("测试窗口")}});
  // The window element comes first, so controls start at index 1.
  for (ElementDefinition& control : controls) window.elements.push_back(std::move(control));
  return window;
}

ElementDefinition button(ElementNumber number, const char* caption, std::vector<EventBinding> events,
                         std::int32_t type) {
  return {.number = number,
          .place = {10, 10 + (number % 10) * 30, 80, 24},
          .events = std::move(events),
          .settings = ButtonSettings{.type = type, .caption = gbk(caption)}};
}

ElementDefinition editBox(ElementNumber number, bool multiLine, std::vector<EventBinding> events) {
  return {.number = number,
          .place = {100, 10 + (number % 10) * 30, 120, multiLine ? 60 : 22},
          .events = std::move(events),
          .settings = EditBoxSettings{.multiLine = multiLine}};
}

ElementDefinition label(ElementNumber number, const char* caption, std::vector<EventBinding> events) {
  return {.number = number,
          .place = {10, 150, 200, 20},
          .events = std::move(events),
          .settings = LabelSettings{.caption = gbk(caption)}};
}

QWidget* widgetOf(WindowNumber window, ElementNumber element) {
  LiveWindow* live = Runtime::current().loadedWindow(window);
  if (!live) return nullptr;
  Control* control = live->control(element);
  if (!control) return nullptr;
  // For an edit box the inner editor is returned, so that clicks and focus checks reach the widget
  // that takes the input.
  if (auto* edit = dynamic_cast<EditBox*>(control)) return edit->editor();
  return control->widget();
}

void whenShown(WindowNumber window, std::function<void()> action) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [=] {
    // Runtime::exists() is checked because the timer belongs to qApp and can still fire after the
    // runtime is gone.
    LiveWindow* live = Runtime::exists() ? Runtime::current().loadedWindow(window) : nullptr;
    if (!live || !live->isVisible()) return;
    // Deletion is scheduled before the action runs, so the action starts on the first tick that
    // finds the window loaded and visible.
    poll->deleteLater();
    action();
  });
  poll->start(10);
}

void activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  (void)QTest::qWaitForWindowActive(window);
}

RecordingOpener::RecordingOpener() : m_path(qgetenv("PATH")) {
  writeRecorder(m_dir.filePath(QStringLiteral("xdg-open")));
  // The recorder's folder goes first on PATH, so a program that looks up xdg-open by name runs the
  // recorder; the saved PATH is put back in the destructor.
  qputenv("PATH", (m_dir.path() + QLatin1Char(':')).toUtf8() + m_path);
}

RecordingOpener::~RecordingOpener() { qputenv("PATH", m_path); }

QString RecordingOpener::take(int waitMs) {
  return takeRecorded(m_dir.filePath(QStringLiteral("xdg-open")), waitMs);
}

QString takeRecorded(const QString& path, int waitMs) {
  const QFileInfo recorder(path);
  const QDir folder = recorder.dir();
  // Each call's file is "<recorder>.args.<nanoseconds>.<process>".
  const QString prefix = recorder.fileName() + QStringLiteral(".args.");
  const auto calls = [&] {
    QStringList names = folder.entryList({prefix + QLatin1Char('*')}, QDir::Files);
    // A name still ending in .tmp is a call whose file is not written yet.
    names.removeIf([&](const QString& name) { return name.endsWith(QLatin1String(".tmp")); });
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
      // Sorted by the number after the prefix, not by text: 900 comes before 1000, where a text
      // sort would put 1000 first.
      return a.mid(prefix.size()).section(QLatin1Char('.'), 0, 0).toLongLong() <
             b.mid(prefix.size()).section(QLatin1Char('.'), 0, 0).toLongLong();
    });
    return names;
  };
  // Waits up to waitMs for at least one call; if none comes, an empty string is returned.
  if (!QTest::qWaitFor([&] { return !calls().isEmpty(); }, waitMs)) return {};
  QString arguments;
  for (const QString& name : calls()) {
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::ReadOnly)) arguments += QString::fromUtf8(file.readAll());
    // Each file is removed once read, so the next take sees only calls made after this one.
    file.remove();
  }
  return arguments;
}

// before is placed right after the shebang line, ahead of the recording lines.
void writeRecorder(const QString& path, const QByteArray& before) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    ADD_FAILURE() << "cannot write " << path.toStdString();
    return;
  }
  // Calls are numbered by the nanosecond they came at, so that the reader keeps their order.
  file.write("#!/bin/sh\n" + before +
             "call=\"$0.args.$(/bin/date +%s%N).$$\"\n"
             "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$call.tmp\"\n"
             "/bin/mv \"$call.tmp\" \"$call\"\n");
  file.close();
  // Owner read, write and execute, so the script can run.
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

LiveWindow* OneWindowTest::load(WindowDefinition window) {
  const WindowRef ref{window.number, window.typeNumber()};
  // Each load replaces any earlier runtime with a new one that knows only this window.
  m_runtime = std::make_unique<Runtime>(FormData{std::move(window)});
  m_runtime->loadWindow(ref, false);
  LiveWindow* loaded = m_runtime->loadedWindow(ref.number);
  // The failure is recorded and null is returned, so a caller that uses the result without
  // checking it will crash.
  if (!loaded) ADD_FAILURE() << "window " << ref.number << " did not load";
  return loaded;
}

void OneWindowTest::TearDown() {
  // The runtime and its windows go first, while the base fixture's state is still in place.
  m_runtime.reset();
  GuiTest::TearDown();
}

}  // namespace guild::test
