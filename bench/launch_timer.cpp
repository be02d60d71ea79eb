// Starts a program and prints two times in milliseconds: until a viewable window with the given
// title exists on the X display (mapped), and until the program has first drawn into that window
// (the first frame a person sees), then ends the program. The window tree is searched again
// whenever a window appears, is reparented, mapped or renamed, so that the timer itself keeps the
// X server nearly idle while the program starts; a search every few milliseconds covers anything
// missed. Drawing is seen through the X damage extension: every new window is watched from its
// creation, and an X server paints nothing into a window without a background of its own (Qt's
// and wine's windows have none), so the first damage is the program's first frame.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kGiveUpMs = 30000;
constexpr int kSearchAgainMs = 5;

// Windows come and go while the tree is walked; a vanished one is simply not the one wanted.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

std::string titleOf(Display* display, Window window, Atom name, Atom utf8) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

// The viewable window with the title, or None.
Window viewableWindowTitled(Display* display, Window window, const std::string& wanted, Atom name,
                            Atom utf8) {
  if (titleOf(display, window, name, utf8) == wanted) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
      return window;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return None;
  Window found = None;
  for (unsigned int i = 0; i < count && found == None; ++i)
    found = viewableWindowTitled(display, children[i], wanted, name, utf8);
  if (children) XFree(children);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: launch_timer TITLE COMMAND [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int damageEvents = 0, damageErrors = 0;
  if (!display || !XDamageQueryExtension(display, &damageEvents, &damageErrors)) return 2;
  XSetErrorHandler(&ignoreErrors);
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const std::string wanted = argv[1];

  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto since = [&](Clock::time_point at) {
    return std::chrono::duration<double, std::milli>(at - start).count();
  };
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  // When each window was first drawn into.
  std::map<Window, Clock::time_point> firstDrawn;
  Window window = None;
  double mapped = -1;
  while (since(Clock::now()) < kGiveUpMs) {
    if (window == None) {
      window = viewableWindowTitled(display, root, wanted, name, utf8);
      if (window != None) mapped = since(Clock::now());
    }
    if (window != None && firstDrawn.count(window)) break;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    if (!XPending(display)) poll(&connection, 1, kSearchAgainMs);
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify) {
        // A new top-level window tells of its own mapping and title from now on, and of drawing.
        const Window created = event.xcreatewindow.window;
        XSelectInput(display, created, StructureNotifyMask | PropertyChangeMask);
        XDamageCreate(display, created, XDamageReportNonEmpty);
      } else if (event.type == damageEvents + XDamageNotify) {
        firstDrawn.emplace(reinterpret_cast<XDamageNotifyEvent&>(event).drawable, Clock::now());
      }
    }
  }
  const bool found = window != None && firstDrawn.count(window);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (!found) return 1;
  std::printf("%.1f %.1f\n", mapped, since(firstDrawn.at(window)));
  return 0;
}
