// Small window definitions for the GUI tests, and ways to reach their live controls.
#pragma once

#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/runtime.h"
#include "box_answer.h"
#include "core/definition.h"

namespace guild::test {

// A window of the given numbers with the controls given, 300 x 200, centred, Esc closing it.
WindowDefinition testWindow(WindowRef ref, std::vector<ElementDefinition> controls,
                            std::vector<EventBinding> windowEvents = {});
ElementDefinition button(ElementNumber number, const char* caption, std::vector<EventBinding> events = {},
                         std::int32_t type = 0);
ElementDefinition editBox(ElementNumber number, bool multiLine, std::vector<EventBinding> events = {});
ElementDefinition label(ElementNumber number, const char* caption, std::vector<EventBinding> events = {});

// The widget of a control of a loaded window (the editor for an edit box).
QWidget* widgetOf(WindowNumber window, ElementNumber element);
// Runs the action once the window is loaded and on screen, from whichever loop is running then.
void whenShown(WindowNumber window, std::function<void()> action);
// Makes the window active and waits until it is.
void activate(QWidget* window);

// Writes a script that records each of its arguments on a line of its own, in a file of each call's
// own beside it; before runs first.
void writeRecorder(const QString& path, const QByteArray& before = {});
// The calls that the recorder at path has recorded, in the order they came, once the first has
// come; empty if none came within waitMs. Each call is taken once.
QString takeRecorded(const QString& path, int waitMs);

// A recording xdg-open first in PATH for as long as it lives.
class RecordingOpener {
 public:
  RecordingOpener();
  ~RecordingOpener();
  // The arguments of the calls so far, one "[argument]" per line, once the first has come; empty if
  // none came within waitMs. Each call is taken once.
  QString take(int waitMs = 5000);

 private:
  QTemporaryDir m_dir;
  QByteArray m_path;
};

// A test with a runtime of one window, loaded; the runtime ends before the leftover check.
class OneWindowTest : public GuiTest {
 protected:
  LiveWindow* load(WindowDefinition window);
  void TearDown() override;

  std::unique_ptr<Runtime> m_runtime;
};

}  // namespace guild::test
