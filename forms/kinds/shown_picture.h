// A picture as a control shows it: decoded once, drawn by copying or by scaling a cached copy,
// and, for an animated GIF, advanced frame by frame on its own timer.
#pragma once

#include <QImage>
#include <QObject>
#include <QTimer>
#include <optional>
#include <span>
#include <vector>

#include "core/values.h"
#include "pictures/gif_animation.h"

class QPainter;

namespace guild {

// A JPEG or PNG picture decoded by our own decoders (no image plugins are loaded); null for
// anything else or anything that cannot be decoded.
QImage stillImage(std::span<const std::uint8_t> bytes);

class ShownPicture final : public QObject {
  Q_OBJECT

 public:
  // owner is repainted whenever the frame changes.
  explicit ShownPicture(QWidget* owner);

  // Decodes the bytes; a GIF's canvas starts filled with the background. Anything that is no
  // picture, or cannot be decoded, leaves the picture empty.
  void set(const Picture& bytes, QColor background, bool animate);
  bool isEmpty() const { return m_image.isNull(); }
  // Animations only play while the owner is visible.
  bool isAnimating() const { return m_timer.isActive(); }
  QSize size() const { return m_image.size(); }
  // The frame now shown, at its natural size.
  const QImage& image() const { return m_image; }

  // Moves an animation on to its next frame and has the owner repainted; its timer does this.
  void nextFrame();

  enum class Mode { Natural, Stretched, Fitted, Tiled };
  // Draws into area, clipped to it; returns the part of area that the picture covers.
  QRect draw(QPainter& painter, const QRect& area, Mode mode);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showFrame();
  const QImage& scaledTo(QSize size);
  const QImage& scaledFrame(QSize size);

  QWidget* m_owner;
  QImage m_image;
  std::optional<GifAnimation> m_animation;
  bool m_animate = false;
  // A child, so that the window stops it with its other timers when it goes away.
  QTimer m_timer;
  // The last scaled copy, valid for m_scaledSize and the frame it was made from.
  QImage m_scaled;
  QSize m_scaledSize;
  qint64 m_scaledFrom = 0;
  // An animation's first frames scaled to m_scaledSize, each with the canvas it was made from: a
  // short animation shows them again round after round without decoding them into a new scale.
  struct ScaledFrame {
    std::vector<std::uint32_t> canvas;
    QImage image;
  };
  std::vector<ScaledFrame> m_scaledFrames;
};

}  // namespace guild
