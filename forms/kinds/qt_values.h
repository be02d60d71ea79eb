// The form model's value types as Qt draws them.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QRect>

#include "core/values.h"

class QHelpEvent;
class QPainter;
class QWidget;

namespace guild {

QColor buttonFace();
// kDefaultColour gives the button face.
QColor toQColor(Colour colour);
void setBackground(QWidget* widget, Colour colour);

// The default GUI font, and the faces that this platform lacks mapped to installed ones.
QFont defaultGuiFont();
void installFontSubstitutions();
// No font gives the default GUI font; an empty face gives the default face at the stored size.
QFont toQFont(const std::optional<Font>& font);

// 0 left, 1 centre, 2 right.
Qt::Alignment horizontalAlignment(std::int32_t alignment);
// 0 top, 1 centre, 2 bottom.
Qt::Alignment verticalAlignment(std::int32_t alignment);

// How far a border kind (1 to 5) reaches in from the edge; 0 for none.
int borderWidth(std::int32_t border);
// Draws a border kind (1 to 5) along the inside of area and shrinks area by its width.
void drawBorder(QPainter& painter, QRect& area, std::int32_t border);

// Places a kind's inner widget inside the border that its host draws around it.
void fitInsideBorder(QWidget* host, QWidget* inner, std::int32_t border);

// Answers a tooltip request with the tip of what lies under the mouse; an empty tip shows none.
bool answerToolTip(QWidget* widget, QHelpEvent* help, const QString& tip);

// Sets a standard pointer; 0 leaves the widget's own pointer.
void applyPointer(QWidget* widget, MousePointer pointer);

}  // namespace guild
