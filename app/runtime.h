// The runtime: the loaded windows, the modal loops, the exit routines and the event dispatch, on
// which the services of handlers act.
#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <optional>
#include <vector>

#include "app/services.h"
#include "core/definition.h"
#include "forms/live_window.h"
#include "forms/window_host.h"

class QEventLoop;
class QSessionManager;

namespace guild {

class Runtime final : public QObject, public WindowHost {
  Q_OBJECT

 public:
  explicit Runtime(FormData forms);
  ~Runtime() override;

  // The running runtime, which the services act on.
  static Runtime& current();
  static bool exists();

  // Loads the start-up window, runs the main loop while a window is alive and runs the end
  // sequence; the exit code carried by the quit request.
  int run(WindowRef startWindow);
  // Sets ending, calls the exit routines once each and releases every window; runs once.
  void endSequence();
  // The fatal error path: no exit routine runs.
  void dropExitRoutines() { m_exitRoutines.clear(); }

  bool loadWindow(WindowRef window, bool modal);
  void destroyWindow(WindowRef window);
  PropertyValue readProperty(WindowNumber window, ElementNumber element, std::int32_t property);
  void writeProperty(WindowNumber window, ElementNumber element, std::int32_t property,
                     const PropertyValue& value);
  void registerExitRoutine(ExitRoutine routine);

  LiveWindow* loadedWindow(WindowNumber number) const;
  // Blocks every loaded window but the one given (see LiveWindow::block); the caller unblocks them.
  std::vector<QPointer<LiveWindow>> blockWindows(std::optional<WindowNumber> except = std::nullopt);
  // Unblocks the windows that blockWindows gave, those still alive, and forgets them.
  static void unblockWindows(std::vector<QPointer<LiveWindow>>& blocked);

  // WindowHost
  bool eventsAllowed(LiveWindow& window) override;
  void closeRequested(LiveWindow& window) override;
  void destroyMessage(LiveWindow& window) override;

 private:
  struct Loaded {
    QPointer<LiveWindow> window;
    bool beingDestroyed = false;
    bool modal = false;
    std::vector<QPointer<LiveWindow>> blocked;  // the windows this modal one blocks
  };
  struct ModalLoop {
    WindowNumber window;
    QEventLoop* loop;
  };

  Loaded* loaded(WindowNumber number);
  Loaded* loaded(const LiveWindow& window);
  // The native window is destroyed: out of the loaded windows, out of its modal loop, and the
  // quit request once none is left.
  void destroyNow(LiveWindow& window);
  void commitDataRequest(QSessionManager& manager);

  FormData m_forms;
  std::map<WindowNumber, Loaded> m_loaded;
  std::vector<ModalLoop> m_modalLoops;
  std::vector<ExitRoutine> m_exitRoutines;
  std::vector<QPointer<LiveWindow>> m_created;
  int m_suspended = 0;
  bool m_mainLoopEntered = false;
  bool m_ending = false;
};

// The program entry after the application object exists: current directory, form data, the
// exit routine, the start-up window, the main loop and the end sequence.
int programEntry(FormData (*readForms)(FormReader& reader), WindowRef startWindow, ExitRoutine exitRoutine);

}  // namespace guild
