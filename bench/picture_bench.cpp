// Picture decoding and painting: our JPEG decoding against QImageReader on the same bytes, our
// GIF frames against giflib, and a stretched repaint of the largest picture, first and cached.
// Run from the release build: build/release/bench/picture_bench
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QWidget>

#include "forms/kinds/shown_picture.h"
#include "pictures/gif_animation.h"
#include "pictures/picture_decode.h"
#include "windows/pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A poster-like 770 x 1117 JPEG: gradients, lettering and some grain, as a photo would have.
const Bytes& posterJpeg() {
  static const Bytes bytes = [] {
    QImage image(770, 1117, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 770, 1117);
    sky.setColorAt(0, QColor(250, 220, 120));
    sky.setColorAt(0.5, QColor(230, 90, 140));
    sky.setColorAt(1, QColor(60, 80, 200));
    painter.fillRect(image.rect(), sky);
    painter.setFont(QFont("Noto Serif CJK SC", 90, QFont::Bold));
    for (int line = 0; line < 8; ++line) {
      painter.setPen(QColor::fromHsv(line * 40, 200, 250));
      painter.drawText(40, 160 + line * 130, QStringLiteral("岚栖工作室 %1").arg(line));
    }
    painter.end();
    QRandomGenerator grain(7);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int d = static_cast<int>(grain.bounded(17)) - 8;
        const QRgb p = row[x];
        row[x] = qRgb(std::clamp(qRed(p) + d, 0, 255), std::clamp(qGreen(p) + d, 0, 255),
                      std::clamp(qBlue(p) + d, 0, 255));
      }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.write(image);
    return Bytes(buffer.data().begin(), buffer.data().end());
  }();
  return bytes;
}

const Bytes& studioGif() {
  static const Bytes bytes = [] {
    QFile file(QStringLiteral(GUILD_BENCH_DATA "/studio_500x200.gif"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the benchmark GIF");
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
  }();
  return bytes;
}

// A PNG of under 1 MB whose image data would inflate to 900 MiB: refused, and how soon.
void pngInflateBomb(benchmark::State& state) {
  QFile file(QStringLiteral(GUILD_FUZZ_CORPUS "/png_inflate_bomb.png"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the PNG of the fuzz corpus");
  const QByteArray data = file.readAll();
  const Bytes bytes(data.begin(), data.end());
  for (auto _ : state) benchmark::DoNotOptimize(guild::decodePng(bytes));
}
BENCHMARK(pngInflateBomb)->Unit(benchmark::kMillisecond);

void jpegOurs(benchmark::State& state) {
  const Bytes& bytes = posterJpeg();
  for (auto _ : state) benchmark::DoNotOptimize(guild::decodeJpeg(bytes));
}
BENCHMARK(jpegOurs)->Unit(benchmark::kMillisecond);

void jpegQImageReader(benchmark::State& state) {
  const QByteArray data(reinterpret_cast<const char*>(posterJpeg().data()),
                        static_cast<qsizetype>(posterJpeg().size()));
  for (auto _ : state) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    benchmark::DoNotOptimize(reader.read());
  }
}
BENCHMARK(jpegQImageReader)->Unit(benchmark::kMillisecond);

// Both frames, each composed onto the canvas as the picture box shows it.
void gifFramesOurs(benchmark::State& state) {
  for (auto _ : state) {
    auto gif = guild::GifAnimation::open(studioGif(), 0xFFF0F0F0);
    gif->nextFrame();
    gif->nextFrame();
    benchmark::DoNotOptimize(gif->canvas().argb.data());
  }
  state.counters["frames"] =
      benchmark::Counter(2 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(gifFramesOurs)->Unit(benchmark::kMillisecond);

struct Reading {
  const Bytes* bytes;
  std::size_t at = 0;
};

int readGif(GifFileType* file, GifByteType* out, int length) {
  auto* reading = static_cast<Reading*>(file->UserData);
  const auto n =
      std::min<std::size_t>(static_cast<std::size_t>(length), reading->bytes->size() - reading->at);
  std::memcpy(out, reading->bytes->data() + reading->at, n);
  reading->at += n;
  return static_cast<int>(n);
}

// giflib decodes every frame's indices; it composes nothing.
void gifFramesGiflib(benchmark::State& state) {
  for (auto _ : state) {
    Reading reading{&studioGif()};
    int error = 0;
    GifFileType* file = DGifOpen(&reading, &readGif, &error);
    if (!file || DGifSlurp(file) != GIF_OK) state.SkipWithError("giflib cannot read the GIF");
    benchmark::DoNotOptimize(file->SavedImages);
    DGifCloseFile(file, &error);
  }
  state.counters["frames"] =
      benchmark::Counter(2 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(gifFramesGiflib)->Unit(benchmark::kMillisecond);

// The poster stretched into its 376 x 504 box: the first paint scales, later ones copy the cache.
void stretchedPaint(benchmark::State& state, bool cached) {
  QWidget owner;
  guild::ShownPicture picture(&owner);
  picture.set(std::make_shared<const Bytes>(posterJpeg()), Qt::white, false);
  QImage target(376, 504, QImage::Format_RGB32);
  QPainter painter(&target);
  const QRect box(0, 0, 376, 504);
  picture.draw(painter, box, guild::ShownPicture::Mode::Stretched);
  for (auto _ : state) {
    if (!cached) {
      // A fresh picture has no scaled copy yet.
      state.PauseTiming();
      picture.set(std::make_shared<const Bytes>(posterJpeg()), Qt::white, false);
      state.ResumeTiming();
    }
    picture.draw(painter, box, guild::ShownPicture::Mode::Stretched);
  }
}
BENCHMARK_CAPTURE(stretchedPaint, first, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stretchedPaint, cached, true)->Unit(benchmark::kMicrosecond);

// One frame of each of the program's animated pictures as its box shows it: the next frame
// composed and stretched to the box. Two frames take turns, so every frame is scaled anew.
void animationFrame(benchmark::State& state, std::span<const std::uint8_t> gif, QSize box) {
  QWidget owner;
  guild::ShownPicture picture(&owner);
  picture.set(guild::pictures::picture(gif), Qt::white, false);
  QImage target(box, QImage::Format_RGB32);
  QPainter painter(&target);
  for (auto _ : state) {
    picture.nextFrame();
    picture.draw(painter, QRect(QPoint(), box), guild::ShownPicture::Mode::Stretched);
  }
}
BENCHMARK_CAPTURE(animationFrame, guild_banner_1008x96, guild::pictures::guildBanner, QSize(1008, 96))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(animationFrame, studio_banner_1032x128, guild::pictures::studioBanner, QSize(1032, 128))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
