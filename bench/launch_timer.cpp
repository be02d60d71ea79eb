// Starts a program and prints the milliseconds until a viewable window with the given title
// exists on the X display, then ends the program. The window tree is searched again whenever a
// window appears, is reparented, mapped or renamed, so that the timer itself keeps the X server
// nearly idle while the program starts; a search every few milliseconds covers anything missed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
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

bool viewableWindowTitled(Display* display, Window window, const std::string& wanted, Atom name, Atom utf8) {
  if (titleOf(display, window, name, utf8) == wanted) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) return true;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned int i = 0; i < count && !found; ++i)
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
  if (!display) return 2;
  XSetErrorHandler(&ignoreErrors);
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const std::string wanted = argv[1];

  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  long elapsed = 0;
  bool found = false;
  while (elapsed < kGiveUpMs) {
    if (viewableWindowTitled(display, root, wanted, name, utf8)) {
      found = true;
      break;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    if (!XPending(display)) poll(&connection, 1, kSearchAgainMs);
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      // A new top-level window tells of its own mapping and title from now on.
      if (event.type == CreateNotify)
        XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask | PropertyChangeMask);
    }
    elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                  .count();
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (!found) return 1;
  std::printf("%.1f\n", ms);
  return 0;
}
