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

// Each kind's settings with its property numbers, named once beside the fields they stand for.

// The window element's settings.
struct WindowSettings {
  static constexpr const char* kKindName = "window";
  enum Property : PropertyNumber {
    kCaption = 8,
    kBorder = 9,
    kBackground = 10,
    kPictureMode = 12,
    kControlBox = 15,
    kMaximiseBox = 16,
    kMinimiseBox = 17,
    kStartPosition = 18,
    kMovable = 19,
    kEnterMovesFocus = 21,
    kEscCloses = 22,
    kF1OpensHelp = 23,
    kHelpFile = 24,
    kHelpContext = 25,
    kInTaskbar = 26,
    kTopmost = 29
  };
  Text caption;
  std::int32_t border = 2;  // 0 none .. 6; 2 fixed single with a caption bar
  Colour background = kDefaultColour;
  std::int32_t pictureMode = 1;
  bool controlBox = true;  // system menu and close box
  bool maximiseBox = false;
  bool minimiseBox = true;
  std::int32_t startPosition = 1;  // 0 as designed, 1 centred, 2 minimised, 3 maximised
  bool movable = true;
  bool enterMovesFocus = false;
  bool escCloses = true;
  bool f1OpensHelp = false;
  Text helpFile;
  std::int32_t helpContext = 0;
  bool inTaskbar = true;
  bool topmost = false;
};

struct LabelSettings {
  static constexpr const char* kKindName = "Label";
  enum Property : PropertyNumber {
    kCaption = 8,
    kEffect = 9,
    kBorder = 10,
    kFrameWidth = 11,
    kFrameColour1 = 12,
    kFrameColour2 = 13,
    kFrameColour3 = 14,
    kFont = 15,
    kTextColour = 16,
    kBackground = 17,
    kPicture = 18,
    kPictureMode = 19,
    kGradientMode = 20,
    kGradient1 = 21,
    kGradient2 = 22,
    kGradient3 = 23,
    kAlignment = 24,
    kWordWrap = 25,
    kVerticalAlignment = 26
  };
  Text caption;
  std::int32_t effect = 0;  // 0 none, 1 raised, 2 sunken, 3 shadow
  std::int32_t border = 0;  // border kind 0..5, or 6 gradient frame
  std::int32_t frameWidth = 8;
  Colour frameColour1 = kDefaultColour;
  Colour frameColour2 = kDefaultColour;
  Colour frameColour3 = kDefaultColour;
  std::optional<Font> font;
  Colour textColour = rgb(0, 0, 0);
  Colour background = kDefaultColour;
  Picture picture;               // the background picture
  std::int32_t pictureMode = 0;  // 0 at the top left, 1 tiled, 2 fitted and centred
  std::int32_t gradientMode = 0;
  Colour gradient1 = kDefaultColour;
  Colour gradient2 = kDefaultColour;
  Colour gradient3 = kDefaultColour;
  std::int32_t alignment = 0;  // 0 left, 1 centre, 2 right
  bool wordWrap = false;
  std::int32_t verticalAlignment = 1;  // 0 top, 1 centre, 2 bottom
};

struct ButtonSettings {
  static constexpr const char* kKindName = "Button";
  enum Property : PropertyNumber {
    kPicture = 8,
    kType = 9,
    kCaption = 10,
    kAlignment = 11,
    kVerticalAlignment = 12,
    kFont = 13
  };
  Picture picture;                   // shown in place of the caption
  std::int32_t type = 0;             // 1 makes it the default button
  Text caption{"\xB0\xB4\xC5\xA5"};  // "按钮" in GBK
  std::int32_t alignment = 1;
  std::int32_t verticalAlignment = 1;
  std::optional<Font> font;
};

struct EditBoxSettings {
  static constexpr const char* kKindName = "EditBox";
  enum Property : PropertyNumber {
    kContent = 8,
    kBorder = 9,
    kTextColour = 10,
    kBackground = 11,
    kFont = 12,
    kHideSelection = 13,
    kMaximumLength = 14,
    kMultiLine = 15,
    kScrollBars = 16,
    kAlignment = 17,
    kInputMode = 18,
    kPasswordCharacter = 19,
    kCaseConversion = 20,
    kSpinMode = 21,
    kSpinLower = 22,
    kSpinUpper = 23,
    kSelectionStart = 24,
    kSelectionLength = 25
  };
  Text content;
  std::int32_t border = 1;
  Colour textColour = rgb(0, 0, 0);
  Colour background = rgb(255, 255, 255);
  std::optional<Font> font;
  bool hideSelection = true;
  std::int32_t maximumLength = 0;  // 0 no limit
  bool multiLine = false;
  std::int32_t scrollBars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
  std::int32_t alignment = 0;
  std::int32_t inputMode = 0;  // 0 normal, 1 read-only, 2 password
  Text passwordCharacter{"*"};
  std::int32_t caseConversion = 0;
  std::int32_t spinMode = 0;
  std::int32_t spinLower = 0;
  std::int32_t spinUpper = 100;
  std::int32_t selectionStart = 0;
  std::int32_t selectionLength = 0;
};

struct PicBoxSettings {
  static constexpr const char* kKindName = "PicBox";
  enum Property : PropertyNumber {
    kBorder = 8,
    kBackground = 9,
    kPicture = 10,
    kDisplayMode = 11,
    kAnimate = 12
  };
  std::int32_t border = 0;
  Colour background = kDefaultColour;
  Picture picture;
  std::int32_t displayMode = 0;  // 0 natural size, 1 stretched, 2 fitted and centred
  bool animate = true;
};

struct GroupBoxSettings {
  static constexpr const char* kKindName = "GroupBox";
  enum Property : PropertyNumber {
    kCaption = 8,
    kAlignment = 9,
    kTextColour = 10,
    kBackground = 11,
    kFont = 12
  };
  Text caption;
  std::int32_t alignment = 0;
  Colour textColour = rgb(0, 0, 0);
  Colour background = kDefaultColour;
  std::optional<Font> font;
};

struct TabSettings {
  static constexpr const char* kKindName = "Tab";
  enum Property : PropertyNumber {
    kStripPosition = 8,
    kSeveralRows = 9,
    kFont = 10,
    kPageCaptions = 11,
    kCurrentPage = 12,
    kPlainContainer = 13
  };
  std::int32_t stripPosition = 0;  // 0 top, 1 bottom, 2 left, 3 right
  bool severalRows = false;
  std::optional<Font> font;
  std::vector<Text> pageCaptions;
  std::int32_t currentPage = 0;
  bool plainContainer = false;
};

struct TimerSettings {
  static constexpr const char* kKindName = "Timer";
  enum Property : PropertyNumber { kPeriod = 8 };
  std::int32_t period = 0;  // milliseconds, 0 stopped
};

struct SliderBarSettings {
  static constexpr const char* kKindName = "SliderBar";
  enum Property : PropertyNumber {
    kBorder = 8,
    kVertical = 9,
    kTicks = 10,
    kTickFrequency = 11,
    kSelectionShown = 12,
    kSelectionStart = 13,
    kSelectionLength = 14,
    kPageSize = 15,
    kLineSize = 16,
    kMinimum = 17,
    kMaximum = 18,
    kPosition = 19
  };
  std::int32_t border = 0;
  bool vertical = false;
  std::int32_t ticks = 2;  // 0 none, 1 above (left), 2 below (right), 3 both
  std::int32_t tickFrequency = 1;
  bool selectionShown = false;
  std::int32_t selectionStart = 0;
  std::int32_t selectionLength = 0;
  std::int32_t pageSize = 5;
  std::int32_t lineSize = 1;
  std::int32_t minimum = 1;
  std::int32_t maximum = 10;
  std::int32_t position = 1;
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
  enum Property : PropertyNumber {
    kBackground = 8,
    kPosition = 9,
    kSizeGrip = 10,
    kFont = 11,
    kIcons = 12,
    kPanes = 13
  };
  Colour background = kDefaultColour;
  std::int32_t position = 0;  // 0 docked at the bottom, 1 at the top, 2 placed freely
  bool sizeGrip = false;
  std::optional<Font> font;
  std::vector<Picture> icons;
  std::vector<StatusPane> panes;
};

// Stands for the system's highlight colour, the default colour of a link under the mouse.
inline constexpr Colour kSystemHighlight = 0xFF00000D;

struct HyperLinkerSettings {
  static constexpr const char* kKindName = "HyperLinker";
  enum Property : PropertyNumber {
    kCaption = 8,
    kLinkType = 9,
    kEmailAddress = 10,
    kWebAddress = 11,
    kTextColour = 12,
    kVisitedColour = 13,
    kHoverColour = 14,
    kBackground = 15,
    kBorder = 16,
    kFont = 17
  };
  Text caption;
  std::int32_t linkType = 0;  // 0 e-mail, 1 web page
  Text emailAddress;
  Text webAddress;
  Colour textColour = rgb(0, 0, 255);
  Colour visitedColour = rgb(128, 0, 0);
  Colour hoverColour = kSystemHighlight;
  Colour background = kDefaultColour;
  std::int32_t border = 0;
  std::optional<Font> font;
};

// A date and time as the platform stores it: days since 30 December 1899, the time of day as the
// fraction; 0 stands for none (or, for a date box's date, for now).
using OleDate = double;

struct DatePickerSettings {
  static constexpr const char* kKindName = "DatePicker";
  enum Property : PropertyNumber {
    kFreeInput = 8,
    kStyle = 9,
    kDate = 10,
    kEarliest = 11,
    kLatest = 12,
    kFont = 13,
    kBorder = 14
  };
  bool freeInput = false;
  std::int32_t style = 0;  // 0 drop-down calendar, 1 up-down arrows
  OleDate date = 0;        // 0 is now
  OleDate earliest = 0;    // 0 no bound
  OleDate latest = 0;      // 0 no bound
  std::optional<Font> font;
  std::int32_t border = 0;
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
  enum Property : PropertyNumber {
    kFolders = 8,
    kCrBackGroundColor = 11,
    kIconSize = 13,
    kOpenFolder = 14,
    kSelectedItem = 15,
    kCrFolderBgColor = 16,
    kCrFolderBgDownColor = 17,
    kCrFolderBgHoverColor = 18,
    kCrFolderSelBgColor = 19,
    kCrFolderTextColor = 20,
    kCrFolderTextDownColor = 21,
    kCrFolderTextHoverColor = 22,
    kCrFolderSelTextColor = 23,
    kCrItemTextColor = 24,
    kCrItemTextHoverColor = 25,
    kCrItemSelTextColor = 26,
    kCrHilightBorder = 27,
    kCrDkShadowBorder = 28,
    kCr3dFace = 29,
    kFolderFont = 30,
    kItemFont = 31,
    kFolderHeight = 32
  };
  std::vector<OutlookFolder> folders;
  Colour crBackGroundColor = kDefaultColour;
  std::int32_t iconSize = 0;  // 0 large, 1 small
  std::int32_t openFolder = 0;
  std::int32_t selectedItem = -1;
  Colour crFolderBgColor = kDefaultColour;
  Colour crFolderBgDownColor = kDefaultColour;
  Colour crFolderBgHoverColor = kDefaultColour;
  Colour crFolderSelBgColor = kDefaultColour;
  Colour crFolderTextColor = rgb(0, 0, 0);
  Colour crFolderTextDownColor = rgb(0, 0, 0);
  Colour crFolderTextHoverColor = rgb(0, 0, 0);
  Colour crFolderSelTextColor = rgb(0, 0, 0);
  Colour crItemTextColor = rgb(255, 255, 255);
  Colour crItemTextHoverColor = rgb(0, 0, 255);
  Colour crItemSelTextColor = rgb(255, 255, 0);
  Colour crHilightBorder = rgb(255, 255, 255);
  Colour crDkShadowBorder = rgb(0, 0, 0);
  Colour cr3dFace = kDefaultColour;
  std::optional<Font> folderFont;
  std::optional<Font> itemFont;
  std::int32_t folderHeight = 20;  // below 1 means 20
};

struct HtmlViewerSettings {
  static constexpr const char* kKindName = "HtmlViewer";
  enum Property : PropertyNumber {
    kZoom = 8,
    kOffline = 9,
    kSilent = 10,
    kAddress = 11,
    kStatusText = 12,
    kTitle = 13
  };
  std::int32_t zoom = 2;  // text size, 0 smallest .. 4 largest
  bool offline = false;
  bool silent = false;  // no dialog of the page's own
  Text address;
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
