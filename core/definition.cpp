/*
 * Answers what each kind of element can do, finds handlers and elements by number, turns the
 * compiled-in UTF-8 texts into GBK, and checks the form data once before use. checkFormData checks
 * that numbers are unique across all windows, then hands each window to checkWindow. checkWindow
 * checks the window element, the parent chains and the tab pages. Every check stops at the first
 * problem and returns it as a sentence.
 */
#include "core/definition.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "core/codec.h"

namespace guild {

// Only these kinds may be named as a parent; checkWindow rejects any other parent.
bool isContainer(Kind kind) {
  return kind == kKindOf<WindowSettings> || kind == kKindOf<PicBoxSettings> ||
         kind == kKindOf<GroupBoxSettings> || kind == kKindOf<TabSettings>;
}

bool takesFocus(Kind kind) {
  return kind == kKindOf<ButtonSettings> || kind == kKindOf<EditBoxSettings> ||
         kind == kKindOf<SliderBarSettings> || kind == kKindOf<HtmlViewerSettings>;
}

const char* kindName(Kind kind) {
  // Built from each alternative's kKindName in variant order, so a Kind indexes its own name.
  static constexpr auto kNames = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array{std::variant_alternative_t<I, Settings>::kKindName...};
  }
  (std::make_index_sequence<std::variant_size_v<Settings>>{});
  return kNames[kind];
}

// A linear search; when one event is bound twice, the first binding wins, and an unbound event
// gives nullptr.
Handler ElementDefinition::handlerFor(EventNumber event) const {
  for (const EventBinding& binding : events) {
    if (binding.event == event) return binding.handler;
  }
  return nullptr;
}

// Returns a pointer into elements, or nullptr when no element has that number.
const ElementDefinition* WindowDefinition::find(ElementNumber number) const {
  for (const ElementDefinition& element : elements) {
    if (element.number == number) return &element;
  }
  return nullptr;
}

// Only the first failure is kept. A failing text becomes an empty Text so that reading can go on,
// and ok() reports the failure afterwards.
Text FormReader::text(std::string_view utf8) {
  std::optional<Text> converted = gbkFromUtf8(utf8);
  if (!converted) {
    if (m_failure.empty()) m_failure = "text cannot be converted to GBK: \"" + std::string(utf8) + "\"";
    return Text();
  }
  return *converted;
}

// The face goes through text(), so a face that cannot be converted also sets the failure.
Font FormReader::font(std::string_view utf8Face, std::int32_t height, std::int32_t weight) {
  Font font;
  font.face = text(utf8Face);
  font.height = height;
  font.weight = weight;
  return font;
}

namespace {

std::string describe(const WindowDefinition& window, const ElementDefinition& element) {
  return "window " + std::to_string(window.number) + ", element " + std::to_string(element.number);
}

std::optional<std::string> checkWindow(const WindowDefinition& window) {
  if (window.elements.empty() || window.elements.front().kind() != kKindOf<WindowSettings>)
    return "window " + std::to_string(window.number) + " does not start with its window element";

  // The numbers are unique by the time this runs, because checkFormData rejects a repeated element
  // number before calling checkWindow.
  std::map<ElementNumber, const ElementDefinition*> byNumber;
  for (const ElementDefinition& element : window.elements) byNumber[element.number] = &element;

  for (std::size_t i = 0; i < window.elements.size(); ++i) {
    const ElementDefinition& element = window.elements[i];
    if (i > 0 && element.kind() == kKindOf<WindowSettings>)
      return describe(window, element) + " is a second window element";
    if (!element.pages.empty() && element.kind() != kKindOf<TabSettings>)
      return describe(window, element) + " has pages but is no tab control";
    // An element with no parent sits directly on the window and needs no walk.
    if (!element.parent) continue;
    if (i == 0) return describe(window, element) + ": the window element has a parent";

    // Walk up to the window: every parent must exist, hold children and never lead back.
    const ElementDefinition* child = &element;
    for (std::size_t steps = 0; child->parent; ++steps) {
      const auto found = byNumber.find(*child->parent);
      // Naming the window element as a parent counts as naming no element, because an absent
      // parent already means the window.
      if (found == byNumber.end() || found->second == &window.elements.front())
        return describe(window, *child) + " names parent " + std::to_string(*child->parent) +
               ", which does not exist";
      if (!isContainer(found->second->kind()))
        return describe(window, *child) + " names parent " + std::to_string(*child->parent) +
               ", which holds no controls";
      // A chain that runs longer than the window has elements must repeat an element. For example,
      // with 3 elements the walk gives up at step 4.
      if (steps > window.elements.size()) return describe(window, element) + " is its own ancestor";
      child = found->second;
    }
  }

  // Every direct child of a tab control sits on exactly one of its pages, and pages hold only its children.
  for (const ElementDefinition& tab : window.elements) {
    if (tab.kind() != kKindOf<TabSettings>) continue;
    // A multiset, so a number listed on two pages counts twice and is caught below.
    std::multiset<ElementNumber> onPages;
    for (const auto& page : tab.pages) onPages.insert(page.begin(), page.end());
    for (const ElementDefinition& element : window.elements) {
      if (element.parent != tab.number) continue;
      const std::size_t count = onPages.count(element.number);
      if (count == 0)
        return describe(window, element) + " is a child of tab control " + std::to_string(tab.number) +
               " on no page";
      if (count > 1) return describe(window, element) + " is on more than one page";
      // Removes every copy of the child, so whatever remains names an element that is not this
      // tab's child.
      onPages.erase(element.number);
    }
    if (!onPages.empty())
      return "tab control " + std::to_string(tab.number) + " lists " + std::to_string(*onPages.begin()) +
             ", which is not its child";
    const auto& settings = std::get<TabSettings>(tab.settings);
    // Each page needs exactly one caption.
    if (settings.pageCaptions.size() != tab.pages.size())
      return describe(window, tab) + " has " + std::to_string(tab.pages.size()) + " page lists for " +
             std::to_string(settings.pageCaptions.size()) + " captions";
  }
  return std::nullopt;
}

}  // namespace

// Element numbers must be unique across all windows, not only within one. Since a window element's
// number is its type number, type numbers are unique as well.
std::optional<std::string> checkFormData(const FormData& forms) {
  std::set<WindowNumber> windowNumbers;
  std::set<ElementNumber> elementNumbers;
  for (const WindowDefinition& window : forms) {
    if (!windowNumbers.insert(window.number).second)
      return "window number " + std::to_string(window.number) + " is used twice";
    for (const ElementDefinition& element : window.elements) {
      if (!elementNumbers.insert(element.number).second)
        return "element number " + std::to_string(element.number) + " is used twice";
    }
    if (auto problem = checkWindow(window)) return problem;
  }
  return std::nullopt;
}

}  // namespace guild
