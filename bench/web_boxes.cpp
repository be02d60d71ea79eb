// Ten browser boxes at once on local pages, as the main window loads them: either through the
// program's own window and browser box kind ("client") or as ten bare QWebEngineViews ("bare").
// Prints the milliseconds from start until every page has finished loading, stays two seconds
// so that the process tree's memory can be read at its height, and ends.
//   web_boxes client|bare URL...
#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

#include "app/codec.h"
#include "app/runtime.h"
#include "forms/kinds/html_viewer.h"

namespace {

constexpr int kColumns = 5;
constexpr int kBoxWidth = 200;
constexpr int kBoxHeight = 150;
constexpr int kStayMs = 2000;

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 3) return 2;
  const bool client = arguments[1] == QLatin1String("client");
  const QStringList addresses = arguments.mid(2);

  int finished = 0;
  const auto pageDone = [&] {
    if (++finished != addresses.size()) return;
    std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
    std::fflush(stdout);
    QTimer::singleShot(kStayMs, &application, &QApplication::quit);
  };

  std::vector<QWebEngineView*> views;
  std::unique_ptr<guild::Runtime> runtime;
  QWidget bare;
  if (client) {
    guild::WindowDefinition window{1, {}};
    window.elements.push_back({.number = 100,
                               .place = {0, 0, kColumns * kBoxWidth + 6, 2 * kBoxHeight + 29},
                               .settings = guild::WindowSettings{.caption = guild::gbk("浏览框")}});
    for (int i = 0; i < addresses.size(); ++i) {
      window.elements.push_back(
          {.number = 101 + i,
           .place = {(i % kColumns) * kBoxWidth, (i / kColumns) * kBoxHeight, kBoxWidth, kBoxHeight},
           .settings = guild::HtmlViewerSettings{.silent = true, .address = guild::fromQString(addresses[i])}});
    }
    runtime = std::make_unique<guild::Runtime>(guild::FormData{window});
    runtime->loadWindow({1, 100}, false);
    for (int i = 0; i < addresses.size(); ++i) {
      auto* viewer = dynamic_cast<guild::HtmlViewer*>(runtime->loadedWindow(1)->control(101 + i));
      views.push_back(viewer->view());
    }
  } else {
    auto* grid = new QGridLayout(&bare);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < addresses.size(); ++i) {
      auto* view = new QWebEngineView(&bare);
      view->setFixedSize(kBoxWidth, kBoxHeight);
      grid->addWidget(view, i / kColumns, i % kColumns);
      view->load(QUrl(addresses[i]));
      views.push_back(view);
    }
    bare.show();
  }
  for (QWebEngineView* view : views) QObject::connect(view, &QWebEngineView::loadFinished, pageDone);
  return QApplication::exec();
}
