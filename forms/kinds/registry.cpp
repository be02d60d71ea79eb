#include "forms/kinds/registry.h"

#include <iterator>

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

CreateControl creatorFor(Kind kind) {
  // Indexed by Kind; the window element is the live window itself and made by it.
  static constexpr CreateControl kCreators[] = {
      nullptr,
      &Label::create,
      &Button::create,
      &EditBox::create,
      &PicBox::create,
      &GroupBox::create,
      &Tab::create,
      &Timer::create,
      &SliderBar::create,
      &StatusBar::create,
      &HyperLinker::create,
      &DatePicker::create,
      &OutlookBar::create,
      &createHtmlViewer,
  };
  static_assert(std::size(kCreators) == std::variant_size_v<Settings>, "one create function per kind");
  return kCreators[static_cast<std::size_t>(kind)];
}

}  // namespace guild
