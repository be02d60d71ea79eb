#include "forms/kinds/date_picker.h"

#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLocale>
#include <QPainter>
#include <cmath>

#include "core/numbers.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

using S = DatePickerSettings;
const SettingField<S> kFields[] = {
    {S::kFreeInput, &S::freeInput},
    {S::kStyle, &S::style, 0, 1},
    {S::kBorder, &S::border, 0, 5},
};

// Qt's own stepping stops after one step when the format also names the weekday, as long formats
// do; stepping the date itself, within the range, always works.
class DateField final : public QDateTimeEdit {
 public:
  using QDateTimeEdit::QDateTimeEdit;

  void stepBy(int steps) override {
    switch (currentSection()) {
      case DaySection:
        setDate(date().addDays(steps));
        break;
      case MonthSection:
        setDate(date().addMonths(steps));
        break;
      case YearSection:
        setDate(date().addYears(steps));
        break;
      default:
        QDateTimeEdit::stepBy(steps);
        break;
    }
  }

 protected:
  StepEnabled stepEnabled() const override {
    StepEnabled enabled = StepNone;
    if (date() < maximumDate()) enabled |= StepUpEnabled;
    if (date() > minimumDate()) enabled |= StepDownEnabled;
    return enabled;
  }
};

}  // namespace

QDateTime fromOleDate(OleDate date) {
  const double days = std::floor(date);
  const auto msOfDay = static_cast<int>(std::llround((date - days) * 86'400'000.0));
  return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(days)), QTime(0, 0).addMSecs(msOfDay));
}

DatePicker::DatePicker(const DatePickerSettings& settings, QWidget* parent, const ControlContext& context)
    : QWidget(parent), m_settings(settings), m_context(context) {
  // The editor takes the box's font as it is made, so that its text is laid out in that font
  // from the start rather than first in the toolkit's default one.
  setFont(toQFont(m_settings.font));
  m_editor = new DateField(this);
  setFocusProxy(m_editor);
  m_editor->setDisplayFormat(QLocale::system().dateFormat(QLocale::LongFormat));
  if (m_settings.earliest != 0) m_editor->setMinimumDateTime(fromOleDate(m_settings.earliest));
  if (m_settings.latest != 0) m_editor->setMaximumDateTime(fromOleDate(m_settings.latest));
  m_editor->setDateTime(m_settings.date == 0 ? QDateTime::currentDateTime() : fromOleDate(m_settings.date));
  connect(m_editor, &QDateTimeEdit::dateTimeChanged, this, [this] {
    if (m_applying) return;
    // One quiet period shared by every date box of the program.
    static QElapsedTimer clock;
    static QuietPeriod quiet;
    if (!clock.isValid()) clock.start();
    if (quiet.raises(clock.elapsed())) m_context.raise(kDateChanged);
  });
  setAccessibleName(m_editor->text());
  connect(m_editor, &QDateTimeEdit::dateTimeChanged, this, [this] { setAccessibleName(m_editor->text()); });
  applyLooks();
}

PropertyValue DatePicker::readSetting(std::int32_t number) const {
  return readField(m_settings, kFields, number);
}

void DatePicker::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (writeField(m_settings, kFields, number, value)) applyLooks();
}

void DatePicker::applyLooks() {
  m_applying = true;
  m_editor->setCalendarPopup(m_settings.style == 0);
  m_editor->setButtonSymbols(m_settings.style == 0 ? QAbstractSpinBox::NoButtons
                                                   : QAbstractSpinBox::UpDownArrows);
  m_applying = false;
  resizeEvent(nullptr);
  update();
}

void DatePicker::resizeEvent(QResizeEvent*) { fitInsideBorder(this, m_editor, m_settings.border); }

void DatePicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect area = rect();
  drawBorder(painter, area, m_settings.border);
}

}  // namespace guild
