#include "forms/kinds/shown_picture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace guild {
namespace {

// Hands decoded pixels to a QImage without copying them.
QImage adoptPixels(Pixels pixels, QImage::Format format) {
  auto* owned = new std::vector<std::uint32_t>(std::move(pixels.argb));
  return QImage(
      reinterpret_cast<const uchar*>(owned->data()), pixels.width, pixels.height, pixels.width * 4, format,
      [](void* data) { delete static_cast<std::vector<std::uint32_t>*>(data); }, owned);
}

// How many scaled frames of an animation are kept, and how large one may be.
constexpr std::size_t kScaledFrames = 4;
constexpr qsizetype kScaledFrameBytes = qsizetype{4} << 20;

// Half-tone resampling only where the display can show its result.
Qt::TransformationMode scalingMode() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->depth() > 16 ? Qt::SmoothTransformation : Qt::FastTransformation;
}

}  // namespace

QImage stillImage(std::span<const std::uint8_t> bytes) {
  switch (recognisePicture(bytes)) {
    case PictureFormat::Jpeg:
      if (auto pixels = decodeJpeg(bytes)) return adoptPixels(std::move(*pixels), QImage::Format_RGB32);
      break;
    case PictureFormat::Png:
      // Premultiplied once here, so that every paint only blends.
      if (auto pixels = decodePng(bytes)) {
        return adoptPixels(std::move(*pixels), QImage::Format_ARGB32)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
      }
      break;
    default:
      break;
  }
  return {};
}

ShownPicture::ShownPicture(QWidget* owner) : QObject(owner), m_owner(owner), m_timer(this) {
  m_owner->installEventFilter(this);
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    nextFrame();
    m_timer.start(m_animation->delayMs());
  });
}

// A hidden picture (on a page not picked, or in a window not yet shown) waits where it is.
bool ShownPicture::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Hide) m_timer.stop();
  if (event->type() == QEvent::Show && m_animate && !m_timer.isActive())
    m_timer.start(m_animation->delayMs());
  return false;
}

void ShownPicture::nextFrame() {
  if (!m_animation) return;
  m_animation->nextFrame();
  showFrame();
  m_owner->update();
}

void ShownPicture::set(const Picture& bytes, QColor background, bool animate) {
  m_timer.stop();
  m_animate = false;
  m_image = QImage();
  m_scaled = QImage();
  m_scaledFrames.clear();
  m_animation.reset();
  if (!bytes) return;
  switch (recognisePicture(*bytes)) {
    case PictureFormat::Jpeg:
    case PictureFormat::Png:
      m_image = stillImage(*bytes);
      break;
    case PictureFormat::Gif:
      m_animation = GifAnimation::open(*bytes, background.rgba());
      if (!m_animation) break;
      m_animation->nextFrame();
      showFrame();
      m_animate = animate && m_animation->isAnimated();
      if (m_animate && m_owner->isVisible()) m_timer.start(m_animation->delayMs());
      break;
    default:
      // The program's windows hold no other kind of picture; such a picture shows the background.
      break;
  }
}

void ShownPicture::showFrame() {
  // The image shows the canvas in place, so the animation is kept as long as the image. The canvas
  // is opaque: it starts as the background and frames only draw opaque pixels on it.
  const Pixels& canvas = m_animation->canvas();
  m_image = QImage(reinterpret_cast<const uchar*>(canvas.argb.data()), canvas.width, canvas.height,
                   canvas.width * 4, QImage::Format_RGB32);
}

const QImage& ShownPicture::scaledTo(QSize size) {
  if (size == m_image.size()) return m_image;
  if (m_animation) return scaledFrame(size);
  if (m_scaled.isNull() || m_scaledSize != size || m_scaledFrom != m_image.cacheKey()) {
    m_scaled = m_image.scaled(size, Qt::IgnoreAspectRatio, scalingMode());
    m_scaledSize = size;
    m_scaledFrom = m_image.cacheKey();
  }
  return m_scaled;
}

const QImage& ShownPicture::scaledFrame(QSize size) {
  if (size != m_scaledSize) {
    m_scaledFrames.clear();
    m_scaledSize = size;
  }
  const std::vector<std::uint32_t>& canvas = m_animation->canvas().argb;
  for (const ScaledFrame& frame : m_scaledFrames) {
    if (frame.canvas == canvas) return frame.image;
  }
  QImage scaled = m_image.scaled(size, Qt::IgnoreAspectRatio, scalingMode());
  if (m_scaledFrames.size() < kScaledFrames && scaled.sizeInBytes() <= kScaledFrameBytes) {
    m_scaledFrames.push_back({canvas, std::move(scaled)});
    return m_scaledFrames.back().image;
  }
  m_scaled = std::move(scaled);
  return m_scaled;
}

QRect ShownPicture::draw(QPainter& painter, const QRect& area, Mode mode) {
  if (m_image.isNull() || area.isEmpty()) return {};
  QRect at;
  switch (mode) {
    case Mode::Natural:
      at = QRect(area.topLeft(), m_image.size());
      break;
    case Mode::Stretched:
      at = area;
      break;
    case Mode::Fitted: {
      const PictureRect fitted = fitPicture(area.width(), area.height(), m_image.width(), m_image.height());
      at = QRect(area.left() + fitted.left, area.top() + fitted.top, fitted.width, fitted.height);
      break;
    }
    case Mode::Tiled:
      painter.save();
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.setBrushOrigin(area.topLeft());
      painter.fillRect(area, QBrush(m_image));
      painter.restore();
      return area;
  }
  if (at.isEmpty()) return {};
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  // Scaled once, to the pixels of the device: on a scaled desktop a logical pixel is several.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
  painter.drawImage(QRectF(at), scaledTo((QSizeF(at.size()) * ratio).toSize()));
  painter.restore();
  return at.intersected(area);
}

}  // namespace guild
