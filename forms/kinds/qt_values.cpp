/*
 * Converts stored colours, fonts, alignment codes, border kinds and pointer numbers into their Qt
 * equivalents. Shared painting helpers draw borders and answer tooltips for the controls.
 * drawBorder, borderWidth and fitInsideBorder share one width per border kind, so painted borders
 * and inset child widgets line up.
 */
#include "forms/kinds/qt_values.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

#include "core/codec.h"

namespace guild {
namespace {

constexpr int kGuiFontPixels = 12;
constexpr const char* kGuiFace = "SimSun";

}  // namespace

QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

QColor toQColor(Colour colour) {
  // The default colour follows the application palette's button colour instead of a fixed RGB
  // value.
  if (colour == kDefaultColour) return buttonFace();
  // Red is in the low byte, then green, then blue. For example, 0x00FF8000 gives red 0x00, green
  // 0x80 and blue 0xFF.
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

void setBackground(QWidget* widget, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, toQColor(colour));
  widget->setPalette(palette);
  // Without auto-fill, Qt does not paint the Window colour behind the widget.
  widget->setAutoFillBackground(true);
}

QFont defaultGuiFont() {
  QFont font(QString::fromLatin1(kGuiFace));
  font.setPixelSize(kGuiFontPixels);
  return font;
}

void installFontSubstitutions() {
  // Where the Windows faces are missing: Song faces for SimSun, brush faces for the Kai and Xingkai
  // styles, a heavy sans for the hollow Caiyun letters; the sizes and weights stay as stored.
  const QStringList song{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
  const QStringList brush{QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")};
  // Qt tries the listed substitutes in order when a requested family is not installed.
  QFont::insertSubstitutions(QString::fromLatin1(kGuiFace), song);
  QFont::insertSubstitutions(QString::fromUtf8("华文楷体"), brush);
  QFont::insertSubstitutions(QString::fromUtf8("华文行楷"), brush);
  QFont::insertSubstitutions(QString::fromUtf8("华文彩云"), {QStringLiteral("Noto Sans CJK SC")});
}

QFont toQFont(const std::optional<Font>& stored) {
  QFont font = defaultGuiFont();
  // Without a stored font, the default face at 12 pixels is used.
  if (!stored) return font;
  if (!stored->face.isEmpty()) font.setFamily(toQString(stored->face));
  // The height is used as a pixel size whether negative or positive, so -16 and 16 both give 16
  // pixels. Zero keeps 12.
  if (stored->height != 0) font.setPixelSize(stored->height < 0 ? -stored->height : stored->height);
  // Only two weights are kept. For example, 700 becomes bold, while 400 and 599 become normal.
  font.setWeight(stored->weight >= 600 ? QFont::Bold : QFont::Normal);
  font.setItalic(stored->italic);
  font.setUnderline(stored->underline);
  font.setStrikeOut(stored->strikeOut);
  return font;
}

// 1 centres and 2 right-aligns. Any other value, including 0 and out-of-range values, aligns left.
Qt::Alignment horizontalAlignment(std::int32_t alignment) {
  switch (alignment) {
    case 1:
      return Qt::AlignHCenter;
    case 2:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

// 0 goes to the top and 2 to the bottom. Anything else is centred vertically.
Qt::Alignment verticalAlignment(std::int32_t alignment) {
  switch (alignment) {
    case 0:
      return Qt::AlignTop;
    case 2:
      return Qt::AlignBottom;
    default:
      return Qt::AlignVCenter;
  }
}

// These widths must match the lines drawBorder paints. Framed is its 3-pixel raised panel plus a
// 2-pixel sunken panel inside it.
int borderWidth(std::int32_t border) {
  switch (static_cast<BorderKind>(border)) {
    case BorderKind::Sunken:
      return 2;
    case BorderKind::Raised:
      return 3;
    case BorderKind::Framed:
      return 5;
    case BorderKind::ShallowSunken:
    case BorderKind::SingleLine:
      return 1;
    default:
      return 0;
  }
}

// area is both input and output. After drawing, it is shrunk by the border width so the caller
// paints only inside the border. Unknown kinds draw nothing and leave area as it is.
void drawBorder(QPainter& painter, QRect& area, std::int32_t border) {
  const QPalette palette = QApplication::palette();
  switch (static_cast<BorderKind>(border)) {
    case BorderKind::Sunken:
      qDrawShadePanel(&painter, area, palette, true, 2);
      break;
    case BorderKind::Raised:
      qDrawShadePanel(&painter, area, palette, false, 3);
      break;
    case BorderKind::ShallowSunken:
      qDrawShadePanel(&painter, area, palette, true, 1);
      break;
    case BorderKind::Framed:
      qDrawShadePanel(&painter, area, palette, false, 3);
      qDrawShadePanel(&painter, area.adjusted(3, 3, -3, -3), palette, true, 2);
      break;
    case BorderKind::SingleLine:
      qDrawPlainRect(&painter, area, Qt::black, 1);
      break;
    default:
      break;
  }
  const int width = borderWidth(border);
  area.adjust(width, width, -width, -width);
}

void fitInsideBorder(QWidget* host, QWidget* inner, std::int32_t border) {
  const int inset = borderWidth(border);
  // Uses the same inset as drawBorder, so a child widget exactly covers the inside of the border.
  inner->setGeometry(host->rect().adjusted(inset, inset, -inset, -inset));
}

bool answerToolTip(QWidget* widget, QHelpEvent* help, const QString& tip) {
  if (tip.isEmpty()) {
    QToolTip::hideText();
    help->ignore();
  } else {
    QToolTip::showText(help->globalPos(), tip, widget);
  }
  // The event always counts as handled, so the widget's base class shows no tooltip of its own.
  return true;
}

void applyPointer(QWidget* widget, MousePointer pointer) {
  static constexpr struct {
    std::int32_t standard;
    Qt::CursorShape shape;
  } kShapes[] = {
      {kArrowPointer, Qt::ArrowCursor}, {kIBeamPointer, Qt::IBeamCursor},
      {32514, Qt::WaitCursor},          {32515, Qt::CrossCursor},
      {32516, Qt::UpArrowCursor},       {32642, Qt::SizeFDiagCursor},
      {32643, Qt::SizeBDiagCursor},     {32644, Qt::SizeHorCursor},
      {32645, Qt::SizeVerCursor},       {32646, Qt::SizeAllCursor},
      {32648, Qt::ForbiddenCursor},     {kHandPointer, Qt::PointingHandCursor},
      {32650, Qt::BusyCursor},          {32651, Qt::WhatsThisCursor},
  };
  // Pointer numbers not in the table leave the widget's cursor unchanged.
  for (const auto& entry : kShapes) {
    if (entry.standard == pointer.standard) {
      widget->setCursor(entry.shape);
      return;
    }
  }
}

}  // namespace guild
