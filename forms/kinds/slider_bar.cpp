/*
 * Wraps a private QSlider subclass, Track, inside a host widget that only draws a border around
 * it. The host's m_settings holds every value: writeSetting changes a field, either through
 * kFields with its clamping or directly for the position, and then applySettings pushes the whole
 * struct onto the slider. While it does so, m_applying is set, so the slider's valueChanged is not
 * reported. A move by mouse or key comes back through valueChanged, which stores the position and
 * raises kSliderPositionChanged. Track reads the same m_settings by reference to paint the
 * selection stretch.
 */
#include "forms/kinds/slider_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>
#include <algorithm>

#include "core/numbers.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

using S = SliderBarSettings;
// Only border (0 to 5) and ticks (0 to 3) are clamped on write; reversed minimum and maximum, and
// steps out of range, are put right later by applySettings. The position is not listed, because it
// is read live from the slider.
const SettingField<S> kFields[] = {
    {S::kBorder, &S::border, 0, 5},
    {S::kVertical, &S::vertical},
    {S::kTicks, &S::ticks, 0, 3},
    {S::kTickFrequency, &S::tickFrequency},
    {S::kSelectionShown, &S::selectionShown},
    {S::kSelectionStart, &S::selectionStart},
    {S::kSelectionLength, &S::selectionLength},
    {S::kPageSize, &S::pageSize},
    {S::kLineSize, &S::lineSize},
    {S::kMinimum, &S::minimum},
    {S::kMaximum, &S::maximum},
};

// The platform's track bar draws the selection range as a highlighted stretch of its channel.
class Track final : public QSlider {
 public:
  // Holds a reference to the host's settings rather than a copy, so a selection written through
  // writeSetting shows at the next paint.
  Track(QWidget* parent, const SliderBarSettings& settings) : QSlider(parent), m_settings(settings) {}

 protected:
  // The platform's keys: left, up and page up go towards the minimum, on either orientation.
  void keyPressEvent(QKeyEvent* event) override {
    // Modified keys keep QSlider's own handling. Each unmodified key below triggers its action
    // directly, so Up always moves towards the minimum; applySettings inverts a vertical slider,
    // which puts that minimum at the top.
    if (event->modifiers() != Qt::NoModifier) return QSlider::keyPressEvent(event);
    switch (event->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
      case Qt::Key_Right:
      case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
      case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
      case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
      case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
      case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
      // Any other key, such as Tab, still reaches QSlider.
      default:
        QSlider::keyPressEvent(event);
        return;
    }
  }

  // QSlider paints first, and the selection is then drawn over its groove as a 3-pixel bar in the
  // highlight colour.
  void paintEvent(QPaintEvent* event) override {
    QSlider::paintEvent(event);
    if (!m_settings.selectionShown) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool across = orientation() == Qt::Horizontal;
    // The distance the thumb's leading edge travels; adding half the handle gives its centre.
    // Example: groove 200 wide, handle 20, range 0 to 10, value 5: span 180, position 90, centre
    // 100 from the groove's left.
    const int span = (across ? groove.width() - handle.width() : groove.height() - handle.height());
    const auto at = [&](long long value) {
      // Clamped in long long because selectionStart plus selectionLength can overflow int, for
      // example INT_MAX plus 1.
      const int clamped = static_cast<int>(std::clamp<long long>(value, minimum(), maximum()));
      return QStyle::sliderPositionFromValue(minimum(), maximum(), clamped, span, option.upsideDown) +
             (across ? handle.width() : handle.height()) / 2;
    };
    const int from = at(m_settings.selectionStart);
    // A negative length puts the end before the start; std::min and std::abs below draw the same
    // stretch either way.
    const int to = at(static_cast<long long>(m_settings.selectionStart) + m_settings.selectionLength);
    QPainter painter(this);
    // Taken from the application palette, because the host replaced the slider's own Highlight
    // with the Button colour.
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    const QPoint centre = groove.center();
    if (across) {
      // The +1 keeps a zero-length selection as a one-pixel mark; the bar runs from one pixel
      // above the groove's centre line to one below it.
      painter.fillRect(QRect(groove.left() + std::min(from, to), centre.y() - 1, std::abs(to - from) + 1, 3),
                       highlight);
    } else {
      painter.fillRect(QRect(centre.x() - 1, groove.top() + std::min(from, to), 3, std::abs(to - from) + 1),
                       highlight);
    }
  }

 private:
  const SliderBarSettings& m_settings;
};

}  // namespace

// m_settings is declared before m_slider, so Track's reference is bound to a struct that is
// already built.
SliderBar::SliderBar(const SliderBarSettings& settings, QWidget* parent, const ControlContext& context)
    : QWidget(parent), m_settings(settings), m_context(context), m_slider(new Track(this, m_settings)) {
  // The platform's track bar marks no filled stretch up to the thumb, only the selection range.
  QPalette colours = m_slider->palette();
  colours.setColor(QPalette::Highlight, colours.color(QPalette::Button));
  m_slider->setPalette(colours);
  // Focus given to the host, by tab order or setFocus, lands on the slider; StrongFocus accepts
  // both tabbing and clicks.
  setFocusProxy(m_slider);
  m_slider->setFocusPolicy(Qt::StrongFocus);
  // Every step of the thumb, by mouse or by key, is an event; the settings' own changes are not.
  connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
    if (m_applying) return;
    // Stored before raising, so that handlers find the settings current.
    m_settings.position = position;
    m_context.raise(kSliderPositionChanged);
  });
  applySettings();
}

PropertyValue SliderBar::readSetting(std::int32_t number) const {
  // Read from the slider, which always holds the clamped value.
  if (number == SliderBarSettings::kPosition) return m_slider->value();
  return readField(m_settings, kFields, number);
}

void SliderBar::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (number == SliderBarSettings::kPosition) {
    // Stored unclamped; applySettings clamps it into the range and writes the result back.
    m_settings.position = asInteger(value);
  } else if (!writeField(m_settings, kFields, number, value)) {
    // Unknown numbers change nothing and skip the reapply.
    return;
  }
  applySettings();
}

void SliderBar::applySettings() {
  m_applying = true;
  // Reversed bounds are swapped, so minimum 10 and maximum 0 give the range 0 to 10.
  const int low = std::min(m_settings.minimum, m_settings.maximum);
  const int high = std::max(m_settings.minimum, m_settings.maximum);
  // Steps and ticks lie between 1 and the width of the range.
  const int widest = static_cast<int>(std::clamp<long long>(static_cast<long long>(high) - low, 1, INT_MAX));
  m_slider->setOrientation(m_settings.vertical ? Qt::Vertical : Qt::Horizontal);
  // A vertical track bar has its minimum at the top.
  m_slider->setInvertedAppearance(m_settings.vertical);
  m_slider->setRange(low, high);
  // Set after setRange, so that the value is checked against the new range and not the old one.
  m_slider->setValue(std::clamp(m_settings.position, low, high));
  m_slider->setPageStep(std::clamp(m_settings.pageSize, 1, widest));
  m_slider->setSingleStep(std::clamp(m_settings.lineSize, 1, widest));
  m_slider->setTickInterval(std::clamp(m_settings.tickFrequency, 1, widest));
  static constexpr QSlider::TickPosition kTicks[] = {QSlider::NoTicks, QSlider::TicksAbove,
                                                     QSlider::TicksBelow, QSlider::TicksBothSides};
  // The index is clamped again because a definition's ticks reach here without passing through
  // writeField.
  m_slider->setTickPosition(kTicks[std::clamp(m_settings.ticks, 0, 3)]);
  // Writes the slider's clamped value back, so that m_settings.position matches what is shown.
  m_settings.position = m_slider->value();
  m_applying = false;
  // Refits the slider, since the border, and so its width, may have changed.
  resizeEvent(nullptr);
  update();
  m_slider->update();
}

void SliderBar::resizeEvent(QResizeEvent*) { fitInsideBorder(this, m_slider, m_settings.border); }

// Only the border is drawn here; the slider child covers the area inside it.
void SliderBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect area = rect();
  drawBorder(painter, area, m_settings.border);
}

}  // namespace guild
