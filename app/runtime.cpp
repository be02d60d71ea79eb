/*
 * Keeps the loaded windows by number and drives their life: loading from the form definitions,
 * optional nested modal loops, destruction that is posted and carried out later, and an end
 * sequence that runs the exit routines once. The most recently constructed Runtime is reached
 * through g_current. The free service functions forward to it, and the fatal-error hooks use it to
 * block windows and drop exit routines. eventsAllowed stops handlers while m_suspended is raised
 * or the program is ending. The file also builds the platform-style message box and programEntry,
 * which reads and checks the form data before constructing and running the Runtime.
 */
#include "app/runtime.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <algorithm>
#include <cstdio>

#include "app/fatal.h"
#include "core/codec.h"
#include "core/numbers.h"
#include "core/opener.h"

namespace guild {
namespace {

// Set by the constructor and cleared by the destructor. current() dereferences it unchecked, so
// the services may only be called while a Runtime exists.
Runtime* g_current = nullptr;

// The shell's result codes: above 32 is success.
constexpr std::int32_t kShellOpened = 42;
// openAddress returns one of these two codes, and only their side of 32 carries meaning.
constexpr std::int32_t kShellNoAssociation = 31;

}  // namespace

Runtime::Runtime(FormData forms) : m_forms(std::move(forms)) {
  g_current = this;
  // The hooks are captureless lambdas, so they convert to plain function pointers. Each one checks
  // g_current before use.
  setFatalHooks(
      [] {
        if (!g_current) return;
        // The program is ending: no event reaches a handler any more.
        ++g_current->m_suspended;
        g_current->blockWindows();
      },
      [] {
        if (!g_current) return;
        g_current->dropExitRoutines();
        g_current->endSequence();
      });
  // On session shutdown, commitDataRequest asks the windows whether they may be closed.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &Runtime::commitDataRequest);
}

Runtime::~Runtime() {
  // endSequence is guarded by m_ending, so this does nothing when run() has already called it.
  endSequence();
  setFatalHooks(nullptr, nullptr);
  g_current = nullptr;
}

Runtime& Runtime::current() { return *g_current; }
bool Runtime::exists() { return g_current != nullptr; }

int Runtime::run(WindowRef startWindow) {
  // A failed load shows the fatal box and exits. m_mainLoopEntered is therefore set only once a
  // start window has loaded.
  if (!loadWindow(startWindow, false)) fatalError(gbk("载入启动窗口失败"));
  m_mainLoopEntered = true;
  int code = 0;
  // The start window's own handlers may already have destroyed it. With no window alive the main
  // loop is skipped, since no destroyNow would ever quit it.
  const bool anyAlive = std::any_of(m_loaded.begin(), m_loaded.end(), [](const auto& entry) {
    return entry.second.window && !entry.second.window->isRetired();
  });
  if (anyAlive) code = QApplication::exec();
  endSequence();
  return code;
}

void Runtime::endSequence() {
  if (m_ending) return;
  m_ending = true;
  // The windows retired by the last loop go before the exit routines run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Exit routines run before any window is released, so they still find the windows loaded.
  for (ExitRoutine routine : m_exitRoutines) routine();
  m_loaded.clear();
  // QPointer gives null for windows already deleted elsewhere, and deleting null does nothing.
  for (const QPointer<LiveWindow>& window : m_created) delete window.data();
  m_created.clear();
}

Runtime::Loaded* Runtime::loaded(WindowNumber number) {
  const auto found = m_loaded.find(number);
  return found == m_loaded.end() ? nullptr : &found->second;
}

Runtime::Loaded* Runtime::loaded(const LiveWindow& window) {
  Loaded* entry = loaded(window.number());
  // A number can be reused by a newer instance. The entry counts only when it holds this very
  // window.
  return entry && entry->window == &window ? entry : nullptr;
}

LiveWindow* Runtime::loadedWindow(WindowNumber number) const {
  const auto found = m_loaded.find(number);
  // Null or retired entries count as not loaded.
  if (found == m_loaded.end() || !found->second.window || found->second.window->isRetired()) return nullptr;
  return found->second.window;
}

bool Runtime::loadWindow(WindowRef reference, bool modal) {
  const auto definition = std::find_if(m_forms.begin(), m_forms.end(), [&](const WindowDefinition& form) {
    return form.number == reference.number;
  });
  // A number absent from the form data gives false, which run() turns into the fatal box.
  if (definition == m_forms.end()) return false;

  if (Loaded* entry = loaded(reference.number)) {
    LiveWindow* existing = entry->window;
    if (existing && !existing->isRetired() && !entry->beingDestroyed) {
      // One instance only: bring it forward instead, even when modal was asked.
      if (existing->isMinimized()) {
        existing->showNormal();
      } else {
        existing->raise();
        existing->activateWindow();
      }
      return true;
    }
    // A window whose destruction is posted but not yet carried out is destroyed at once,
    // unblocking what it blocked. Its later destroyMessage then finds no matching entry and
    // returns.
    if (existing && entry->beingDestroyed) {
      entry->beingDestroyed = false;
      unblockWindows(entry->blocked);
      destroyNow(*existing);
    }
  }

  QCoreApplication::processEvents();
  // Events processed while the window is being built find m_suspended raised, so eventsAllowed
  // refuses them and no handler sees a half-made window.
  ++m_suspended;
  LiveWindow* created = LiveWindow::create(*definition, *this);
  QCoreApplication::processEvents();
  --m_suspended;
  if (!created) return false;

  // Entries for windows already deleted are pruned before the new one is recorded.
  std::erase_if(m_created, [](const QPointer<LiveWindow>& window) { return window.isNull(); });
  m_created.emplace_back(created);
  QPointer<LiveWindow> window(created);
  // Any earlier entry for the number is replaced, which resets beingDestroyed, modal and blocked.
  m_loaded[reference.number] = Loaded{.window = window};
  // A handler may destroy the window during any event below. gone() is rechecked after each one,
  // and the load still reports true because the window was created.
  const auto gone = [&] { return !window || window->isRetired(); };

  for (EventNumber event : {kCreated, kMoved, kResized}) {
    window->raiseEvent(window->typeNumber(), event);
    if (gone()) return true;
  }
  const bool visible = definition->window().visible;
  if (visible) window->showAsDesigned();
  // A non-modal load returns here and leaves the caller running.
  if (!modal || gone()) return true;

  Loaded& entry = m_loaded[reference.number];
  entry.modal = true;
  // The blocked windows are stored in the entry, so whichever path destroys this window can
  // unblock them.
  entry.blocked = blockWindows(reference.number);
  // An invisible modal window blocks the others but starts no loop, so the call returns at once. A
  // visible one runs a nested loop until destroyNow exits it.
  if (visible && !gone()) {
    QEventLoop loop;
    m_modalLoops.push_back({reference.number, &loop});
    loop.exec();
    // Removes this frame, matched by its loop's address.
    std::erase_if(m_modalLoops, [&](const ModalLoop& frame) { return frame.loop == &loop; });
  }
  return true;
}

void Runtime::destroyWindow(WindowRef reference) {
  Loaded* entry = loaded(reference.number);
  if (!entry || !entry->window || entry->window->isRetired())
    fatalError(gbk("指定窗口或窗口组件不存在或尚未载入"));
  // The window is only marked here. destroyMessage carries out the destruction later, and only
  // while this flag is still set.
  entry->beingDestroyed = true;
  entry->window->postDestroyMessage();
}

void Runtime::destroyMessage(LiveWindow& window) {
  Loaded* entry = loaded(window);
  // A second destroyWindow before the first was carried out finds the flag already clear.
  if (!entry || !entry->beingDestroyed) return;
  entry->beingDestroyed = false;
  unblockWindows(entry->blocked);
  destroyNow(window);
}

void Runtime::closeRequested(LiveWindow& window) {
  QPointer<LiveWindow> alive(&window);
  // The two events go to the handlers in order. A false result from either keeps the window open,
  // and a handler that destroyed or replaced the window ends the close.
  for (EventNumber event : {kCloseRequested, kCanBeClosed}) {
    const HandlerResult result = window.raiseEvent(window.typeNumber(), event);
    if (!alive || !loaded(window)) return;
    if (isFalse(result)) return;
  }
  // The check inside the loop guarantees that an entry exists here.
  unblockWindows(loaded(window)->blocked);
  destroyNow(window);
}

void Runtime::unblockWindows(std::vector<QPointer<LiveWindow>>& blocked) {
  for (const QPointer<LiveWindow>& window : blocked) {
    // Windows deleted meanwhile are null and are skipped.
    if (window) window->unblock();
  }
  blocked.clear();
}

std::vector<QPointer<LiveWindow>> Runtime::blockWindows(std::optional<WindowNumber> except) {
  std::vector<QPointer<LiveWindow>> blocked;
  for (auto& [number, other] : m_loaded) {
    // Child windows and retired ones are left alone. With except empty, the comparison is false
    // for every number, so no window is excepted.
    if (number == except || !other.window || other.window->isRetired() || other.window->parentWidget())
      continue;
    other.window->block();
    blocked.emplace_back(other.window);
  }
  return blocked;
}

void Runtime::destroyNow(LiveWindow& window) {
  const WindowNumber number = window.number();
  window.retire();
  // The entry may already belong to a newer instance of the same number, and in that case it
  // stays.
  if (loaded(window)) m_loaded.erase(number);
  for (ModalLoop& frame : m_modalLoops) {
    // Each modal loop opened for this number exits, which returns control to the loadWindow call
    // that started it.
    if (frame.window == number) frame.loop->exit(0);
  }
  const bool anyAlive = std::any_of(m_loaded.begin(), m_loaded.end(), [](const auto& entry) {
    return entry.second.window && !entry.second.window->isRetired();
  });
  // Before the main loop starts, losing the last window does not quit; run() checks for survivors
  // itself.
  if (!anyAlive && m_mainLoopEntered) QCoreApplication::exit(0);
}

// Handlers run only when no load or fatal block is in progress, the program is not ending, and the
// window is the one recorded for its number.
bool Runtime::eventsAllowed(LiveWindow& window) { return m_suspended == 0 && !m_ending && loaded(window); }

PropertyValue Runtime::readProperty(WindowNumber number, ElementNumber element, std::int32_t property) {
  LiveWindow* window = loadedWindow(number);
  if (!window) fatalError(gbk("未载入欲访问窗口组件所在的窗口"));
  PropertyValue value;
  if (window->readProperty(element, property, value) == PropertyAccess::NoElement)
    fatalError(gbk("指定窗口尚未载入"));
  // Any empty text is replaced by a default-constructed Text.
  if (const Text* text = std::get_if<Text>(&value); text && text->isEmpty()) value = Text();
  return value;
}

void Runtime::writeProperty(WindowNumber number, ElementNumber element, std::int32_t property,
                            const PropertyValue& value) {
  LiveWindow* window = loadedWindow(number);
  if (!window) fatalError(gbk("未载入欲访问窗口组件所在的窗口"));
  if (window->writeProperty(element, property, value) == PropertyAccess::NoElement)
    fatalError(gbk("指定窗口尚未载入"));
}

void Runtime::registerExitRoutine(ExitRoutine routine) {
  // A routine registered twice is kept once, so endSequence calls each one at most once.
  if (std::find(m_exitRoutines.begin(), m_exitRoutines.end(), routine) == m_exitRoutines.end())
    m_exitRoutines.push_back(routine);
}

void Runtime::commitDataRequest(QSessionManager& manager) {
  std::vector<QPointer<LiveWindow>> windows;
  // Pointers are copied first because a handler may load or destroy windows and change m_loaded
  // while this runs.
  for (auto& [number, entry] : m_loaded) windows.push_back(entry.window);
  for (const QPointer<LiveWindow>& window : windows) {
    // The first window whose CanBeClosed handler answers false cancels the session's shutdown.
    if (window && isFalse(window->raiseEvent(window->typeNumber(), kCanBeClosed))) {
      manager.cancel();
      return;
    }
  }
}

bool loadWindow(WindowRef window, bool modal) { return Runtime::current().loadWindow(window, modal); }

void destroyWindow(WindowRef window) { Runtime::current().destroyWindow(window); }

// The index argument is accepted and ignored.
PropertyValue readProperty(WindowNumber window, ElementNumber element, std::int32_t property, std::int32_t) {
  return Runtime::current().readProperty(window, element, property);
}

void writeProperty(WindowNumber window, ElementNumber element, std::int32_t property, std::int32_t,
                   const PropertyValue& value) {
  Runtime::current().writeProperty(window, element, property, value);
}

void registerExitRoutine(ExitRoutine routine) { Runtime::current().registerExitRoutine(routine); }

namespace {

// The buttons of the platform's message-box kinds, with their identifiers and their Chinese labels.
struct BoxButton {
  std::int32_t id;
  const char* label;
};
constexpr BoxButton kOk{1, "确定"};
constexpr BoxButton kCancel{2, "取消"};
constexpr BoxButton kAbort{3, "中止"};
constexpr BoxButton kRetry{4, "重试"};
constexpr BoxButton kIgnore{5, "忽略"};
constexpr BoxButton kYes{6, "是"};
constexpr BoxButton kNo{7, "否"};
constexpr BoxButton kTryAgain{10, "重试"};
constexpr BoxButton kContinue{11, "继续"};

std::vector<BoxButton> buttonsOf(std::int32_t kind) {
  // The low four bits pick the button set. Example: kind 4 gives Yes then No, and unknown values
  // fall back to OK alone.
  switch (kind & 0xF) {
    case 1:
      return {kOk, kCancel};
    case 2:
      return {kAbort, kRetry, kIgnore};
    case 3:
      return {kYes, kNo, kCancel};
    case 4:
      return {kYes, kNo};
    case 5:
      return {kRetry, kCancel};
    case 6:
      return {kCancel, kTryAgain, kContinue};
    default:
      return {kOk};
  }
}

QMessageBox::Icon iconOf(std::int32_t kind) {
  // Bits 4 to 7 pick the icon. Example: 0x24 is a Yes/No box with the question icon.
  switch (kind & 0xF0) {
    case 0x10:
      return QMessageBox::Critical;
    case 0x20:
      return QMessageBox::Question;
    case 0x30:
      return QMessageBox::Warning;
    case 0x40:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// Esc closes a box only through a Cancel button, or when OK is its only button.
class EscapeGuard final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Swallows every Escape press. It is installed only when the box has no escape button.
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  }
};

}  // namespace

std::int32_t messageBox(const Text& text, std::int32_t kind, const std::optional<Text>& title) {
  QMessageBox box;
  box.setWindowTitle(title ? toQString(*title) : QStringLiteral("信息："));
  box.setTextFormat(Qt::PlainText);
  box.setText(toDisplayString(text));
  box.setIcon(iconOf(kind));
  box.setWindowModality(Qt::ApplicationModal);

  const std::vector<BoxButton> buttons = buttonsOf(kind);
  std::vector<std::pair<QAbstractButton*, std::int32_t>> ids;
  QAbstractButton* escape = nullptr;
  for (const BoxButton& button : buttons) {
    // One role for all keeps the buttons in the platform's order instead of Qt's order by role.
    QPushButton* added = box.addButton(QString::fromUtf8(button.label), QMessageBox::ActionRole);
    ids.emplace_back(added, button.id);
    // A Yes/No box has no Cancel and two buttons, so escape stays null. The box then loses its
    // close button and ignores Esc.
    if (button.id == kCancel.id || buttons.size() == 1) escape = added;
  }
  // Bits 8 to 11 give the default button's index. Example: 0x104 makes No the default, and an
  // index past the last button falls back to the first.
  const std::size_t defaultIndex = static_cast<std::size_t>((kind >> 8) & 0xF);
  box.setDefaultButton(static_cast<QPushButton*>(ids[defaultIndex < ids.size() ? defaultIndex : 0].first));
  EscapeGuard guard;
  if (escape) {
    box.setEscapeButton(escape);
  } else {
    box.setWindowFlag(Qt::WindowCloseButtonHint, false);
    box.installEventFilter(&guard);
  }
  // Task-modal: every window of the program is disabled while the box is open.
  std::vector<QPointer<LiveWindow>> blocked =
      Runtime::exists() ? Runtime::current().blockWindows() : std::vector<QPointer<LiveWindow>>();
  box.exec();
  Runtime::unblockWindows(blocked);

  for (const auto& [button, id] : ids) {
    if (button != box.clickedButton()) continue;
    // The identifiers above Yes and No give 0, as any unknown identifier does.
    return id <= kNo.id ? id - 1 : 0;
  }
  return 0;
}

std::int32_t openAddress(const Text& address) {
  // The address is converted to a QString and passed on unchanged.
  return openWithDesktop(toQString(address)) ? kShellOpened : kShellNoAssociation;
}

int programEntry(FormData (*readForms)(FormReader& reader), WindowRef startWindow, ExitRoutine exitRoutine) {
  installAllocationFailureBox();
  // Relative paths then resolve against the executable's directory.
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  FormReader reader;
  FormData forms = readForms(reader);
  // A read failure takes precedence; otherwise checkFormData decides. Any problem is printed to
  // standard error before the fatal box.
  std::optional<std::string> problem = reader.ok() ? checkFormData(forms) : reader.failure();
  if (problem) {
    std::fprintf(stderr, "form data: %s\n", problem->c_str());
    fatalError(gbk("载入窗口模板数据段出错!"));
  }
  // Runtime's destructor calls endSequence again, which does nothing once run() has done it.
  Runtime runtime(std::move(forms));
  runtime.registerExitRoutine(exitRoutine);
  return runtime.run(startWindow);
}

}  // namespace guild
