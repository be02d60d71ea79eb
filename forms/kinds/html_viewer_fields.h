// A browser box's settings by number, for the box and for what stands in its place.
#pragma once

#include "core/definition.h"
#include "forms/kinds/setting_table.h"

namespace guild {

inline const SettingField<HtmlViewerSettings> kHtmlViewerFields[] = {
    {HtmlViewerSettings::kZoom, &HtmlViewerSettings::zoom, 0, 4},
    {HtmlViewerSettings::kOffline, &HtmlViewerSettings::offline},
    {HtmlViewerSettings::kSilent, &HtmlViewerSettings::silent},
    {HtmlViewerSettings::kAddress, &HtmlViewerSettings::address},
};

}  // namespace guild
