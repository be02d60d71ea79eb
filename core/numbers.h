// The numbers of the form model's events and of the properties that every element has, each named
// once: the live window, the runtime, the kinds, the handlers and the form data use these names.
#pragma once

#include "core/values.h"

namespace guild {

// The properties that every element has; a kind's own settings start at 8.
enum CommonProperty : PropertyNumber {
  kLeft = 0,
  kTop = 1,
  kWidth = 2,
  kHeight = 3,
  kTag = 4,
  kVisible = 5,
  kDisabled = 6,
  kPointer = 7,
};

// The mouse and key events of every control and window; a handler's false swallows the input.
enum CommonEvent : EventNumber {
  kLeftDown = -1,
  kLeftUp = -2,
  kDoubleClick = -3,
  kRightDown = -4,
  kRightUp = -5,
  kMouseMoved = -6,
  kGotFocus = -7,
  kLostFocus = -8,
  kKeyDown = -9,
  kKeyUp = -10,
  kCharacter = -11,
  kWheel = -12,
};

// A window's own events.
enum WindowEvent : EventNumber {
  kCreated = 0,
  kCanBeClosed = 1,
  kBeingDestroyed = 2,
  kMoved = 3,
  kResized = 4,
  kActivated = 5,
  kDeactivated = 6,
  kFirstActivated = 8,
  kShown = 10,
  kHidden = 11,
  kCloseRequested = 12,
};

// Each kind's events; a kind's own properties are named beside its settings.
inline constexpr EventNumber kButtonClicked = 0;

inline constexpr EventNumber kLabelFeedback = 0;  // never raised

inline constexpr EventNumber kEditBoxContentChanged = 0;

inline constexpr EventNumber kTabClicked = 0;
inline constexpr EventNumber kTabAboutToChange = 1;
inline constexpr EventNumber kTabPageChanged = 2;

inline constexpr EventNumber kTimerTick = 0;

inline constexpr EventNumber kSliderPositionChanged = 0;

inline constexpr EventNumber kDateChanged = 0;

inline constexpr EventNumber kOutlookItemClicked = 0;
inline constexpr EventNumber kOutlookFolderOpened = 1;
inline constexpr EventNumber kOutlookHeaderClicked = 5;
inline constexpr EventNumber kOutlookItemDoubleClicked = 8;

enum HtmlViewerEvent : EventNumber {
  kBeforeNavigation = 0,
  kNavigationComplete = 1,
  kDownloadBegins = 2,
  kProgress = 3,
  kDownloadComplete = 4,
  kDocumentComplete = 5,
  kStatusTextChanged = 6,
  kTitleChanged = 7,
  kCommandStateChanged = 8,
  kNewWindow = 9,
};

}  // namespace guild
