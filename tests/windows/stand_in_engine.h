// What a test asks of the stand-in WebView2 engine (the stand-in runtime's EmbeddedBrowserWebView.dll,
// which the real loader loads into the test's process): a page's events on command, and what the
// box did with the controller. standInPage, exported by the DLL, finds a web view's commands.
#pragma once

// clang-format off
#include <windows.h>
#include <WebView2.h>
// clang-format on

#include <string>

namespace guild::test {

class StandInPage {
 public:
  // The page starts a navigation of its top or of a frame; true when the box let it go on. A top
  // navigation that goes on commits at once: the source, the history and the title change, and it
  // completes (a host ending in ".invalid" cannot be reached, and fails).
  virtual bool navigate(const wchar_t* uri, bool userInitiated, bool isMainFrame) = 0;
  // The page asks for a new window; true when the box handled it (no window opened).
  virtual bool openWindow(const wchar_t* uri, bool userInitiated) = 0;
  // The page asks the engine to start another program's scheme; true when the box cancelled it.
  virtual bool launchScheme(const wchar_t* uri, bool userInitiated) = 0;
  // The user clicks in the page: the page's report script (what the box gave the engine) says so.
  virtual void click() = 0;
  // The user presses Esc in the page; the page's script says whether a handler prevented it
  // (answer 1), did not (0), or says nothing (-1).
  virtual void pressEscape(int answer) = 0;
  // Tab runs past the page's last field (forward) or Shift+Tab past its first; true when handled.
  virtual bool tabOut(bool forward) = 0;
  virtual void setTitle(const wchar_t* title) = 0;
  virtual void setStatusText(const wchar_t* text) = 0;
  virtual void processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND kind) = 0;
  // A permission the page asks for; the state the box gave it.
  virtual COREWEBVIEW2_PERMISSION_STATE askPermission(COREWEBVIEW2_PERMISSION_KIND kind) = 0;
  // A download the page starts; true when the box cancelled it.
  virtual bool download(const wchar_t* uri) = 0;
  virtual void fullScreen(bool on) = 0;
  // The user asks for the page's menu, on a link (or none) or an edit field; true when the box
  // shows its own.
  virtual bool openMenu(const wchar_t* link, bool editable) = 0;
  // The name of the engine's item that the box chose from that menu ("" for none), once the box
  // has completed its deferral; "(open)" before.
  virtual std::wstring menuChoice() const = 0;
  // A request of the page; the status of the box's answer, or 0 when it let it go.
  virtual int request(const wchar_t* uri) = 0;

  virtual RECT bounds() const = 0;
  virtual bool isVisible() const = 0;
  virtual HWND parentWindow() const = 0;
  virtual double zoom() const = 0;
  virtual bool inPrivate() const = 0;
  virtual bool scriptDialogs() const = 0;
  // The reason of the box's last MoveFocus, and how many there were.
  virtual COREWEBVIEW2_MOVE_FOCUS_REASON lastFocusReason() const = 0;
  virtual int focusMoves() const = 0;
  virtual int positionNotices() const = 0;
  virtual std::wstring source() const = 0;
  virtual int navigations() const = 0;  // the box's Navigate calls
  virtual bool closed() const = 0;

 protected:
  ~StandInPage() = default;
};

// The commands of a web view that the stand-in engine made; none for another.
using StandInPageOf = StandInPage* (*)(ICoreWebView2* view);

}  // namespace guild::test
