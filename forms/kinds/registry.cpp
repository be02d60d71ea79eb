#include "forms/kinds/registry.h"

#include <type_traits>

#include "forms/kinds/button.h"
#include "forms/kinds/date_picker.h"
#include "forms/kinds/edit_box.h"
#include "forms/kinds/group_box.h"
#include "forms/kinds/hyper_linker.h"
#include "forms/kinds/label.h"
#include "forms/kinds/outlook_bar.h"
#include "forms/kinds/pic_box.h"
#include "forms/kinds/slider_bar.h"
#include "forms/kinds/status_bar.h"
#include "forms/kinds/tab.h"
#include "forms/kinds/timer.h"
#include "forms/kinds/web_loader.h"

namespace guild {
namespace {

// A kind's class made from its element: from the whole definition, or from its settings with or
// without the way to raise events, as its constructor asks.
template <typename KindClass>
Control* create(const ElementDefinition& definition, QWidget* parent, const ControlContext& context) {
  const auto& settings = std::get<typename KindClass::Settings>(definition.settings);
  if constexpr (std::is_constructible_v<KindClass, const ElementDefinition&, QWidget*,
                                        const ControlContext&>) {
    return new KindClass(definition, parent, context);
  } else if constexpr (std::is_constructible_v<KindClass, decltype(settings), QWidget*,
                                               const ControlContext&>) {
    return new KindClass(settings, parent, context);
  } else {
    return new KindClass(settings, parent);
  }
}

// The class whose settings are the kind's; in any order, as each names its settings.
template <typename... KindClasses>
CreateControl creatorAmong(Kind kind) {
  CreateControl found = nullptr;
  ((kKindOf<typename KindClasses::Settings> == kind ? (found = &create<KindClasses>, true) : false) || ...);
  return found;
}

}  // namespace

CreateControl creatorFor(Kind kind) {
  // The browser box comes from its own library, loaded at the first one.
  if (kind == kKindOf<HtmlViewerSettings>) return &createHtmlViewer;
  return creatorAmong<Label, Button, EditBox, PicBox, GroupBox, Tab, Timer, SliderBar, StatusBar, HyperLinker,
                      DatePicker, OutlookBar>(kind);
}

}  // namespace guild
