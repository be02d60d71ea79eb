// A browser box's settings by number, for the box and for what stands in its place.
#pragma once

#include "core/numbers.h"
#include "forms/kinds/setting_table.h"

namespace guild {

inline const SettingField<HtmlViewerSettings> kHtmlViewerFields[] = {
    {8, &HtmlViewerSettings::zoom, 0, 4},
    {9, &HtmlViewerSettings::offline},
    {10, &HtmlViewerSettings::silent},
    {kHtmlViewerAddress, &HtmlViewerSettings::address},
};

}  // namespace guild
