// Ten browser boxes at once on local pages, as the main window loads them: either through the
// program's own window and browser box kind ("client") or as ten bare QWebEngineViews ("bare").
// Prints the milliseconds from start until every page has finished loading and from the creation
// of the boxes to their window shown, stays two seconds so that the process tree's memory can be
// read at its height, and ends.
//   web_boxes_client URL...  or  web_boxes_bare URL...
// Built twice: the client build does not link the web engine, so that it loads it as the program
// does, at its first browser box.
#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QTimer>
#include <cstdio>

#ifdef GUILD_BENCH_CLIENT
#include "app/runtime.h"
#include "core/codec.h"
#else
#include <QWebEngineView>
#endif

namespace {

constexpr int kStayMs = 2000;

// Counts the pages that have finished, by the views' signal, whichever build this is.
class Counter final : public QObject {
  Q_OBJECT

 public:
  Counter(int pages, QElapsedTimer& clock, const qint64& shownMs)
      : m_pages(pages), m_clock(clock), m_shownMs(shownMs) {}

 public slots:
  void pageDone() {
    if (++m_finished != m_pages) return;
    std::printf("%lld %lld\n", static_cast<long long>(m_clock.elapsed()), static_cast<long long>(m_shownMs));
    std::fflush(stdout);
    QTimer::singleShot(kStayMs, qApp, &QApplication::quit);
  }

 private:
  int m_pages;
  int m_finished = 0;
  QElapsedTimer& m_clock;
  const qint64& m_shownMs;
};

constexpr int kColumns = 5;
constexpr int kBoxWidth = 200;
constexpr int kBoxHeight = 150;

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 2) return 2;
  const QStringList addresses = arguments.mid(1);
  qint64 shownMs = -1;
  Counter counter(static_cast<int>(addresses.size()), clock, shownMs);
  std::vector<QWidget*> views;
  QElapsedTimer sinceCreation;
  sinceCreation.start();
#ifdef GUILD_BENCH_CLIENT
  std::unique_ptr<guild::Runtime> runtime;
  {
    guild::WindowDefinition window{1, {}};
    window.elements.push_back({.number = 100,
                               .place = {0, 0, kColumns * kBoxWidth + 6, 2 * kBoxHeight + 29},
                               .settings = guild::WindowSettings{.caption = guild::gbk("浏览框")}});
    for (int i = 0; i < addresses.size(); ++i) {
      window.elements.push_back(
          {.number = 101 + i,
           .place = {(i % kColumns) * kBoxWidth, (i / kColumns) * kBoxHeight, kBoxWidth, kBoxHeight},
           .settings =
               guild::HtmlViewerSettings{.silent = true, .address = guild::fromQString(addresses[i])}});
    }
    runtime = std::make_unique<guild::Runtime>(guild::FormData{window});
    runtime->loadWindow({1, 100}, false);
    shownMs = sinceCreation.elapsed();
    for (QWidget* widget : runtime->loadedWindow(1)->findChildren<QWidget*>()) {
      if (widget->inherits("QWebEngineView")) views.push_back(widget);
    }
  }
#else
  QWidget bare;
  {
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
    shownMs = sinceCreation.elapsed();
  }
#endif
  for (QWidget* view : views) QObject::connect(view, SIGNAL(loadFinished(bool)), &counter, SLOT(pageDone()));
  return QApplication::exec();
}

#include "web_boxes.moc"
