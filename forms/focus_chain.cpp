// The focus chain of a live window: the controls that take the focus, in tab order, and the moves
// along it.
#include <QApplication>
#include <algorithm>

#include "forms/live_window.h"

namespace guild {

// Only a focus widget inside this window counts; otherwise the window's own last focused child
// stands in, so the answer holds while another window is active.
const LiveWindow::Element* LiveWindow::focusedElement() const {
  QWidget* focused = QApplication::focusWidget();
  if (!focused || focused->window() != this) focused = focusWidget();
  return focused ? elementOf(focused) : nullptr;
}

std::optional<ElementNumber> LiveWindow::focusedElementNumber() const {
  const Element* focused = focusedElement();
  return focused ? std::optional(focused->definition->number) : std::nullopt;
}

// Walks from the last element down to index 1, so element 0 is never a candidate.
std::vector<const LiveWindow::Element*> LiveWindow::focusCandidates() const {
  std::vector<const Element*> candidates;
  // Among equal tab orders the last listed comes first.
  for (std::size_t i = m_elements.size(); i-- > 1;) {
    const Element& element = m_elements[i];
    const QWidget* widget = element.control->widget();
    if (widget && widget->isVisible() && widget->isEnabled() && takesFocus(element.definition->kind()) &&
        element.definition->tabStop)
      candidates.push_back(&element);
  }
  // The sort is stable, so the reversed listing decides ties: elements 2 and 5, both at tab order
  // 3, come out as 5 then 2.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Element* a, const Element* b) {
    return a->definition->tabOrder < b->definition->tabOrder;
  });
  return candidates;
}

void LiveWindow::moveFocus(bool forward) {
  const std::vector<const Element*> candidates = focusCandidates();
  if (candidates.empty()) return;
  const std::size_t count = candidates.size();
  const auto current = std::find(candidates.begin(), candidates.end(), focusedElement());
  // With no candidate focused, forward starts at the first candidate and backward at the last.
  std::size_t next = forward ? 0 : count - 1;
  if (current != candidates.end()) {
    const auto index = static_cast<std::size_t>(current - candidates.begin());
    // Adding count before subtracting keeps the index from wrapping below zero: with 3 candidates,
    // back from 0 gives (0 + 3 - 1) % 3 = 2, and forward from 2 gives 0.
    next = forward ? (index + 1) % count : (index + count - 1) % count;
  }
  candidates[next]->control->widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void LiveWindow::focusFirstCandidate() {
  const std::vector<const Element*> candidates = focusCandidates();
  if (!candidates.empty()) candidates.front()->control->widget()->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace guild
