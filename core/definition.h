// The form data: window and element definitions with each kind's own settings. Definitions are
// read once at start-up (their texts become GBK then), checked, and never change afterwards.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/values.h"

namespace guild {

// The window element's settings; the comment on each field is its property number.
struct WindowSettings {
  static constexpr const char* kKindName = "window";
  Text caption;                        // 8
  std::int32_t border = 2;             // 9: 0 none .. 6; 2 fixed single with a caption bar
  Colour background = kDefaultColour;  // 10
  std::int32_t pictureMode = 1;        // 12
  bool controlBox = true;              // 15: system menu and close box
  bool maximiseBox = false;            // 16
  bool minimiseBox = true;             // 17
  std::int32_t startPosition = 1;      // 18: 0 as designed, 1 centred, 2 minimised, 3 maximised
  bool movable = true;                 // 19
  bool enterMovesFocus = false;        // 21
  bool escCloses = true;               // 22
  bool f1OpensHelp = false;            // 23
  Text helpFile;                       // 24
  std::int32_t helpContext = 0;        // 25
  bool inTaskbar = true;               // 26
  bool topmost = false;                // 29
};

struct LabelSettings {
  static constexpr const char* kKindName = "Label";
  Text caption;                          // 8
  std::int32_t effect = 0;               // 9: 0 none, 1 raised, 2 sunken, 3 shadow
  std::int32_t border = 0;               // 10: border kind 0..5, or 6 gradient frame
  std::int32_t frameWidth = 8;           // 11
  Colour frameColour1 = kDefaultColour;  // 12
  Colour frameColour2 = kDefaultColour;  // 13
  Colour frameColour3 = kDefaultColour;  // 14
  std::optional<Font> font;              // 15
  Colour textColour = rgb(0, 0, 0);      // 16
  Colour background = kDefaultColour;    // 17
  Picture picture;                       // 18: the background picture
  std::int32_t pictureMode = 0;          // 19: 0 at the top left, 1 tiled, 2 fitted and centred
  std::int32_t gradientMode = 0;         // 20
  Colour gradient1 = kDefaultColour;     // 21
  Colour gradient2 = kDefaultColour;     // 22
  Colour gradient3 = kDefaultColour;     // 23
  std::int32_t alignment = 0;            // 24: 0 left, 1 centre, 2 right
  bool wordWrap = false;                 // 25
  std::int32_t verticalAlignment = 1;    // 26: 0 top, 1 centre, 2 bottom
};

struct ButtonSettings {
  static constexpr const char* kKindName = "Button";
  Picture picture;                     // 8: shown in place of the caption
  std::int32_t type = 0;               // 9: 1 makes it the default button
  Text caption{"\xB0\xB4\xC5\xA5"};    // 10: "按钮" in GBK
  std::int32_t alignment = 1;          // 11
  std::int32_t verticalAlignment = 1;  // 12
  std::optional<Font> font;            // 13
};

struct EditBoxSettings {
  static constexpr const char* kKindName = "EditBox";
  Text content;                            // 8
  std::int32_t border = 1;                 // 9
  Colour textColour = rgb(0, 0, 0);        // 10
  Colour background = rgb(255, 255, 255);  // 11
  std::optional<Font> font;                // 12
  bool hideSelection = true;               // 13
  std::int32_t maximumLength = 0;          // 14: 0 no limit
  bool multiLine = false;                  // 15
  std::int32_t scrollBars = 0;             // 16: 0 none, 1 horizontal, 2 vertical, 3 both
  std::int32_t alignment = 0;              // 17
  std::int32_t inputMode = 0;              // 18: 0 normal, 1 read-only, 2 password
  Text passwordCharacter{"*"};             // 19
  std::int32_t caseConversion = 0;         // 20
  std::int32_t spinMode = 0;               // 21
  std::int32_t spinLower = 0;              // 22
  std::int32_t spinUpper = 100;            // 23
  std::int32_t selectionStart = 0;         // 24
  std::int32_t selectionLength = 0;        // 25
};

struct PicBoxSettings {
  static constexpr const char* kKindName = "PicBox";
  std::int32_t border = 0;             // 8
  Colour background = kDefaultColour;  // 9
  Picture picture;                     // 10
  std::int32_t displayMode = 0;        // 11: 0 natural size, 1 stretched, 2 fitted and centred
  bool animate = true;                 // 12
};

struct GroupBoxSettings {
  static constexpr const char* kKindName = "GroupBox";
  Text caption;                        // 8
  std::int32_t alignment = 0;          // 9
  Colour textColour = rgb(0, 0, 0);    // 10
  Colour background = kDefaultColour;  // 11
  std::optional<Font> font;            // 12
};

struct TabSettings {
  static constexpr const char* kKindName = "Tab";
  std::int32_t stripPosition = 0;  // 8: 0 top, 1 bottom, 2 left, 3 right
  bool severalRows = false;        // 9
  std::optional<Font> font;        // 10
  std::vector<Text> pageCaptions;  // 11
  std::int32_t currentPage = 0;    // 12
  bool plainContainer = false;     // 13
};

struct TimerSettings {
  static constexpr const char* kKindName = "Timer";
  std::int32_t period = 0;  // 8: milliseconds, 0 stopped
};

struct SliderBarSettings {
  static constexpr const char* kKindName = "SliderBar";
  std::int32_t border = 0;           // 8
  bool vertical = false;             // 9
  std::int32_t ticks = 2;            // 10: 0 none, 1 above (left), 2 below (right), 3 both
  std::int32_t tickFrequency = 1;    // 11
  bool selectionShown = false;       // 12
  std::int32_t selectionStart = 0;   // 13
  std::int32_t selectionLength = 0;  // 14
  std::int32_t pageSize = 5;         // 15
  std::int32_t lineSize = 1;         // 16
  std::int32_t minimum = 1;          // 17
  std::int32_t maximum = 10;         // 18
  std::int32_t position = 1;         // 19
};

struct StatusPane {
  std::int32_t width = 0;  // -1 reaches the bar's right end, and no further pane counts
  std::int32_t style = 0;  // 0 sunken text; 0x100 no border, 0x200 raised
  std::int32_t icon = -1;  // index into the bar's icons, -1 none
  Text text;
  Text tooltip;
};

struct StatusBarSettings {
  static constexpr const char* kKindName = "StatusBar";
  Colour background = kDefaultColour;  // 8
  std::int32_t position = 0;           // 9: 0 docked at the bottom, 1 at the top, 2 placed freely
  bool sizeGrip = false;               // 10
  std::optional<Font> font;            // 11
  std::vector<Picture> icons;          // 12
  std::vector<StatusPane> panes;       // 13
};

// Stands for the system's highlight colour, the default colour of a link under the mouse.
inline constexpr Colour kSystemHighlight = 0xFF00000D;

struct HyperLinkerSettings {
  static constexpr const char* kKindName = "HyperLinker";
  Text caption;                           // 8
  std::int32_t linkType = 0;              // 9: 0 e-mail, 1 web page
  Text emailAddress;                      // 10
  Text webAddress;                        // 11
  Colour textColour = rgb(0, 0, 255);     // 12
  Colour visitedColour = rgb(128, 0, 0);  // 13
  Colour hoverColour = kSystemHighlight;  // 14
  Colour background = kDefaultColour;     // 15
  std::int32_t border = 0;                // 16
  std::optional<Font> font;               // 17
};

// A date and time as the platform stores it: days since 30 December 1899, the time of day as the
// fraction; 0 stands for none (or, for a date box's date, for now).
using OleDate = double;

struct DatePickerSettings {
  static constexpr const char* kKindName = "DatePicker";
  bool freeInput = false;    // 8
  std::int32_t style = 0;    // 9: 0 drop-down calendar, 1 up-down arrows
  OleDate date = 0;          // 10: 0 is now
  OleDate earliest = 0;      // 11: 0 no bound
  OleDate latest = 0;        // 12: 0 no bound
  std::optional<Font> font;  // 13
  std::int32_t border = 0;   // 14
};

struct OutlookItem {
  Text text;
  std::int32_t icon = -1;
  std::int32_t data = 0;
  Text tooltip;
};

struct OutlookFolder {
  Text name;
  Text tooltip;
  std::vector<OutlookItem> items;
};

// The colours keep the keys under which the roll-up menu's colours are set.
struct OutlookBarSettings {
  static constexpr const char* kKindName = "OutlookBar";
  std::vector<OutlookFolder> folders;            // 8
  Colour crBackGroundColor = kDefaultColour;     // 11
  std::int32_t iconSize = 0;                     // 13: 0 large, 1 small
  std::int32_t openFolder = 0;                   // 14
  std::int32_t selectedItem = -1;                // 15
  Colour crFolderBgColor = kDefaultColour;       // 16
  Colour crFolderBgDownColor = kDefaultColour;   // 17
  Colour crFolderBgHoverColor = kDefaultColour;  // 18
  Colour crFolderSelBgColor = kDefaultColour;    // 19
  Colour crFolderTextColor = rgb(0, 0, 0);       // 20
  Colour crFolderTextDownColor = rgb(0, 0, 0);   // 21
  Colour crFolderTextHoverColor = rgb(0, 0, 0);  // 22
  Colour crFolderSelTextColor = rgb(0, 0, 0);    // 23
  Colour crItemTextColor = rgb(255, 255, 255);   // 24
  Colour crItemTextHoverColor = rgb(0, 0, 255);  // 25
  Colour crItemSelTextColor = rgb(255, 255, 0);  // 26
  Colour crHilightBorder = rgb(255, 255, 255);   // 27
  Colour crDkShadowBorder = rgb(0, 0, 0);        // 28
  Colour cr3dFace = kDefaultColour;              // 29
  std::optional<Font> folderFont;                // 30
  std::optional<Font> itemFont;                  // 31
  std::int32_t folderHeight = 20;                // 32: below 1 means 20
};

struct HtmlViewerSettings {
  static constexpr const char* kKindName = "HtmlViewer";
  std::int32_t zoom = 2;  // 8: text size, 0 smallest .. 4 largest
  bool offline = false;   // 9
  bool silent = false;    // 10: no dialog of the page's own
  Text address;           // 11
};

using Settings =
    std::variant<WindowSettings, LabelSettings, ButtonSettings, EditBoxSettings, PicBoxSettings,
                 GroupBoxSettings, TabSettings, TimerSettings, SliderBarSettings, StatusBarSettings,
                 HyperLinkerSettings, DatePickerSettings, OutlookBarSettings, HtmlViewerSettings>;
// A kind is the index of its settings in Settings: the variant is the one list of the kinds, each
// settings type names its kind (kKindName) and the kinds' classes are found by their settings.
using Kind = std::size_t;
template <typename KindSettings>
inline constexpr Kind kKindOf = [] {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    Kind index = 0;
    ((std::is_same_v<std::variant_alternative_t<I, Settings>, KindSettings> ? (index = I, true) : false) ||
     ...);
    return index;
  }
  (std::make_index_sequence<std::variant_size_v<Settings>>{});
}();

bool isContainer(Kind kind);
bool takesFocus(Kind kind);
const char* kindName(Kind kind);

struct EventBinding {
  EventNumber event;
  Handler handler;
};

struct ElementDefinition {
  Text name;                                      // empty for the window element
  ElementNumber number = 0;                       // the window element's number is the window's type number
  std::optional<ElementNumber> parent;            // none: directly on the window
  std::vector<std::vector<ElementNumber>> pages;  // a Tab's children, page by page
  Place place;
  bool visible = true;
  bool disabled = false;
  bool tabStop = true;
  std::int32_t tabOrder = 0;
  Text tag;
  MousePointer pointer;
  std::vector<EventBinding> events;
  Settings settings;

  Kind kind() const { return settings.index(); }
  Handler handlerFor(EventNumber event) const;
};

struct WindowDefinition {
  WindowNumber number = 0;
  std::vector<ElementDefinition> elements;  // element 0 is the window itself

  const ElementDefinition& window() const { return elements.front(); }
  TypeNumber typeNumber() const { return elements.front().number; }
  const ElementDefinition* find(ElementNumber number) const;
};

using FormData = std::vector<WindowDefinition>;

// Turns the UTF-8 texts of the compiled-in tables into GBK and remembers the first that fails.
class FormReader {
 public:
  Text text(std::string_view utf8);
  Font font(std::string_view utf8Face, std::int32_t height, std::int32_t weight = 400);
  bool ok() const { return m_failure.empty(); }
  const std::string& failure() const { return m_failure; }

 private:
  std::string m_failure;
};

// Checks the whole form data once; returns what is wrong, or nothing when it is sound.
std::optional<std::string> checkFormData(const FormData& forms);

}  // namespace guild
