// Opens MainWindow as a user does, with the launcher's enter button, its browser boxes on the
// local pages given in place of the configured addresses (in the order of the boxes in the form
// data). The welcome box is answered as soon as it is on screen. Prints, in milliseconds from the
// click: MainWindow's created event, the welcome box on screen, the window on screen and every page
// loaded; then stays two seconds so that the process tree's memory can be read at its height, and
// ends the program through MainWindow's destruction.
//   main_window_open [--stay=SECONDS] [--without=PARTS] URL...
// --stay: how long to stay open after the last page; --without: a comma-separated list of the parts
// to leave out, to measure what each costs: "marquee" (no timer step), "animation" (pictures
// still), "web" (every box on an empty page).
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "app/runtime.h"
#include "core/codec.h"
#include "forms/kinds/qt_values.h"
#include "windows/form_data.h"
#include "windows/launcher/launcher_form.h"
#include "windows/main/main_form.h"
#include "windows/main/marquee.h"

namespace {

int stayMs = 2000;
QStringList without;

QStringList addresses;
guild::Handler createdHandler = nullptr;
QElapsedTimer sinceClick;
qint64 createdMs = -1;
qint64 welcomeMs = -1;
qint64 shownMs = -1;

// Counts the pages that have finished, by the views' signal (the engine is loaded at run time).
class PageCounter final : public QObject {
  Q_OBJECT

 public slots:
  void pageDone() {
    if (--m_left != 0) return;
    std::printf("%lld %lld %lld %lld\n", static_cast<long long>(createdMs), static_cast<long long>(welcomeMs),
                static_cast<long long>(shownMs), static_cast<long long>(sinceClick.elapsed()));
    std::fflush(stdout);
    QTimer::singleShot(stayMs, qApp, [] { guild::destroyWindow(guild::kMainWindow); });
  }

 public:
  int m_left = 0;
};

PageCounter* counter = nullptr;

// Stands in front of MainWindow's own created handler: notes the time and watches the window.
guild::HandlerResult created(guild::EventArgs args) {
  createdMs = sinceClick.elapsed();
  guild::LiveWindow* window = guild::Runtime::current().loadedWindow(guild::kMainWindow.number);
  auto* shown = new QTimer(window);
  QObject::connect(shown, &QTimer::timeout, window, [window, shown] {
    if (!window->isVisible()) return;
    shownMs = sinceClick.elapsed();
    shown->deleteLater();
  });
  shown->start(1);
  for (QWidget* view : window->findChildren<QWidget*>()) {
    if (!view->inherits("QWebEngineView")) continue;
    ++counter->m_left;
    QObject::connect(view, SIGNAL(loadFinished(bool)), counter, SLOT(pageDone()));
  }
  return createdHandler ? createdHandler(args) : std::nullopt;
}

guild::FormData benchForms(guild::FormReader& reader) {
  guild::FormData forms = guild::readFormData(reader);
  for (guild::WindowDefinition& window : forms) {
    if (window.number != guild::kMainWindow.number) continue;
    int next = 0;
    for (guild::ElementDefinition& element : window.elements) {
      if (auto* viewer = std::get_if<guild::HtmlViewerSettings>(&element.settings)) {
        const QString address = without.contains(QStringLiteral("web"))
                                    ? QStringLiteral("about:blank")
                                    : addresses.value(next++ % addresses.size());
        viewer->address = guild::fromQString(address);
      }
      if (auto* picture = std::get_if<guild::PicBoxSettings>(&element.settings))
        picture->animate = !without.contains(QStringLiteral("animation"));
      if (element.number == guild::mainwindow::时钟1 && without.contains(QStringLiteral("marquee")))
        element.events.clear();
    }
    guild::ElementDefinition& frame = window.elements.front();
    createdHandler = frame.handlerFor(0);
    std::erase_if(frame.events, [](const guild::EventBinding& binding) { return binding.event == 0; });
    frame.events.push_back({0, &created});
  }
  return forms;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  addresses = QApplication::arguments().mid(1);
  if (!addresses.isEmpty() && addresses.front().startsWith(QStringLiteral("--stay="))) {
    stayMs = addresses.takeFirst().mid(7).toInt() * 1000;
  }
  if (!addresses.isEmpty() && addresses.front().startsWith(QStringLiteral("--without="))) {
    without = addresses.takeFirst().mid(10).split(QLatin1Char(','));
  }
  if (addresses.isEmpty()) return 2;
  guild::installFontSubstitutions();
  PageCounter pages;
  counter = &pages;
  auto* click = new QTimer(&application);
  QObject::connect(click, &QTimer::timeout, click, [click] {
    guild::LiveWindow* launcher = guild::Runtime::current().loadedWindow(guild::kLauncherWindow.number);
    if (!launcher || !launcher->isVisible()) return;
    click->deleteLater();
    sinceClick.start();
    static_cast<QAbstractButton*>(launcher->control(guild::launcher::按钮1)->widget())->click();
  });
  click->start(10);
  auto* welcome = new QTimer(&application);
  QObject::connect(welcome, &QTimer::timeout, welcome, [welcome] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    welcome->deleteLater();
    welcomeMs = sinceClick.elapsed();
    box->buttons().value(0)->click();
  });
  welcome->start(1);
  return guild::programEntry(&benchForms, guild::kLauncherWindow, &guild::releaseMarqueeText);
}

#include "main_window_open.moc"
