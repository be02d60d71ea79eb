// Answers the next modal message box from inside its own loop, and the base of every GUI test.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable texts in the tests' failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace guild::test {

struct SeenBox {
  bool seen = false;
  QString title;
  QString text;
  QStringList buttons;
  QString defaultButton;
};

// Presses the button with this label on the next message box that opens, delayMs after it is on
// screen. The box is closed
// before anything is checked, so a failing test cannot leave it open; a missing button closes it
// through its first button.
// onSeen runs before the button is pressed (for a box whose press ends the process).
std::shared_ptr<SeenBox> answerNextBox(const QString& button, int delayMs = 0,
                                       std::function<void(const SeenBox&)> onSeen = {});

// Answers the next boxes one after the other, each with its own button; the list fills as they come.
std::shared_ptr<std::vector<SeenBox>> answerBoxes(const QStringList& buttons, int delayMs = 0);

// Clicks a button whose handler opens a message box and answers the box with OK; the box as seen,
// with the milliseconds from the click until it was on screen (-1 when no box came).
struct TimedBox {
  SeenBox box;
  qint64 shownAfterMs = -1;
};
TimedBox clickForBox(QAbstractButton* button);

// Leaves no top-level window behind: every test of the GUI suite derives from it.
class GuiTest : public ::testing::Test {
 protected:
  void TearDown() override;
};

}  // namespace guild::test
