#include "windows/update/update_form.h"

#include "config.h"
#include "core/numbers.h"
#include "windows/do_nothing.h"
#include "windows/element.h"
#include "windows/update/handlers.h"

namespace guild {

using namespace update;

// The form data keeps each element as the form designer lists it, one setting to a line.
// clang-format off
WindowDefinition readUpdateForm(FormReader& r) {
  WindowDefinition form{kUpdateWindow.number, {}};
  auto& e = form.elements;

  e.push_back({.number = kUpdateWindow.type,
               .place = {50, 50, 750, 315},
               .pointer = {kArrowPointer},
               .events = {{kCreated, &greeting}},
               // The window defaults: a fixed single frame with a minimise box, centred.
               .settings = WindowSettings{.caption = r.text("检查更新")}});

  e.push_back(
      {ELEMENT(r, 超文本浏览框1),
       .place = {0, 0, 744, 288},
       .events = {{kBeforeNavigation, &doNothing}},
       .settings = HtmlViewerSettings{.zoom = 2, .silent = true, .address = r.text(config::kUpdatePageUrl)}});
  return form;
}
// clang-format on

}  // namespace guild
