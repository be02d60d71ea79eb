// One marquee step as MainWindow runs it: the next caption cut from the announcement, written into
// 标签14 (32 px bold on 856 x 56) and the label painted anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "app/runtime.h"
#include "config.h"
#include "windows/main/handlers.h"
#include "windows/main/main_form.h"
#include "windows/main/marquee.h"

namespace {

void marqueeStep(benchmark::State& state) {
  using namespace guild;
  // MainWindow's frame and its marquee label alone, without the welcome box and the web pages.
  FormReader reader;
  WindowDefinition main = readMainForm(reader);
  ElementDefinition frame = main.elements.front();
  frame.events.clear();
  ElementDefinition label = *main.find(mainwindow::标签14);
  label.parent.reset();
  Runtime runtime(FormData{WindowDefinition{kMainWindow.number, {frame, label}}});
  runtime.loadWindow(kMainWindow, false);
  QWidget* widget = runtime.loadedWindow(kMainWindow.number)->control(mainwindow::标签14)->widget();
  QImage target(widget->size(), QImage::Format_RGB32);
  marqueeText = announcement(config::kOwnerQqNumber);
  marqueeOffset = 2;
  for (auto _ : state) {
    mainwindow::marqueeStep({});
    widget->render(&target);
  }
  destroyWindow(kMainWindow);
  QCoreApplication::processEvents();
}
BENCHMARK(marqueeStep)->Unit(benchmark::kMicrosecond);

}  // namespace
