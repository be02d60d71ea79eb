/*
 * Answers modal message boxes by polling: a 10 ms timer waits for an active QMessageBox, records
 * what it shows and presses a button, all while the code under test sits in the box's own loop.
 * Chained answerers each arm the next just before pressing, and clickForBox times one box from a
 * button click. GuiTest's tear-down removes any top-level window a test left behind.
 */
#include "box_answer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "forms/live_window.h"

namespace guild::test {
namespace {

constexpr int kPollMs = 10;
// After 10 s with no box the answerer stops itself and its SeenBox stays unseen.
constexpr int kGiveUpMs = 10000;

}  // namespace

std::shared_ptr<SeenBox> answerNextBox(const QString& label, int delayMs,
                                       std::function<void(const SeenBox&)> onSeen) {
  // State is shared with the timer's lambda through shared pointers, so it outlives this function
  // while the timer runs.
  auto seen = std::make_shared<SeenBox>();
  auto* poll = new QTimer(qApp);
  auto clock = std::make_shared<QElapsedTimer>();
  auto shown = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(poll, &QTimer::timeout, poll, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The delay counts from when the box is on screen, however long it took to get there.
    if (box && box->isVisible() && !shown->isValid()) shown->start();
    if (!box || !box->isVisible() || shown->elapsed() < delayMs) {
      if (clock->elapsed() > kGiveUpMs) poll->deleteLater();
      return;
    }
    seen->seen = true;
    seen->title = box->windowTitle();
    seen->text = box->text();
    QAbstractButton* wanted = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      seen->buttons << button->text();
      if (button->text() == label) wanted = button;
    }
    if (box->defaultButton()) seen->defaultButton = box->defaultButton()->text();
    // Falls back to the first button; a box without buttons is recorded but not pressed.
    if (!wanted) wanted = box->buttons().value(0);
    // Queued for deletion before onSeen and the press, so this answerer cannot fire on this box
    // again or on the next one.
    poll->deleteLater();
    if (onSeen) onSeen(*seen);
    if (wanted) wanted->click();
  });
  poll->start(kPollMs);
  return seen;
}

namespace {

// The next answerer starts just before this box is closed, so it waits for the box after it.
void answerInTurn(const std::shared_ptr<std::vector<SeenBox>>& seen, QStringList buttons, int delayMs) {
  // An empty list ends the chain; each step's lambda holds its own copy of the remaining labels.
  if (buttons.isEmpty()) return;
  const QString first = buttons.takeFirst();
  answerNextBox(first, delayMs, [=](const SeenBox& box) {
    seen->push_back(box);
    answerInTurn(seen, buttons, delayMs);
  });
}

}  // namespace

std::shared_ptr<std::vector<SeenBox>> answerBoxes(const QStringList& buttons, int delayMs) {
  auto seen = std::make_shared<std::vector<SeenBox>>();
  answerInTurn(seen, buttons, delayMs);
  return seen;
}

TimedBox clickForBox(QAbstractButton* button) {
  TimedBox timed;
  QElapsedTimer sinceClick;
  // Armed before the click, since the handler's box runs inside click(); the time is taken when
  // the box is seen.
  auto box = answerNextBox(QString::fromUtf8("确定"), 0,
                           [&](const SeenBox&) { timed.shownAfterMs = sinceClick.elapsed(); });
  sinceClick.start();
  button->click();
  // If no box was answered by the time click() returns, seen is false and shownAfterMs stays -1.
  timed.box = *box;
  return timed;
}

void GuiTest::TearDown() {
  // Deferred deletions run first, so windows already closed with deleteLater are not reported.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // Qt's own tooltip is kept for the next one and hides itself in its time.
    if (widget->windowType() == Qt::ToolTip) continue;
    // Any live window or message box counts even when hidden, other widgets only when visible;
    // each is reported and deleted so the next test starts without it.
    if (qobject_cast<LiveWindow*>(widget) || qobject_cast<QMessageBox*>(widget) || widget->isVisible()) {
      ADD_FAILURE() << "a top-level widget was left over: " << widget->metaObject()->className() << " "
                    << widget->windowTitle().toStdString();
      delete widget;
    }
  }
}

}  // namespace guild::test
