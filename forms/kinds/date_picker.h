// A date field in the system's long date format, with a drop-down calendar or up-down arrows.
#pragma once

#include <QWidget>

#include "forms/kinds/control.h"

class QDateTimeEdit;

namespace guild {

class DatePicker final : public QWidget, public Control {
  Q_OBJECT

 public:
  using Settings = DatePickerSettings;
  DatePicker(const DatePickerSettings& settings, QWidget* parent, const ControlContext& context);

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  QDateTimeEdit* editor() const { return m_editor; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyLooks();

  DatePickerSettings m_settings;
  ControlContext m_context;
  QDateTimeEdit* m_editor = nullptr;
  bool m_applying = false;
};

// A user's date change raises its event unless the previous change of any date box came 100 ms or
// less before it; every change, raised or not, starts the 100 ms again.
struct QuietPeriod {
  static constexpr qint64 kQuietMs = 100;
  qint64 last = -kQuietMs - 1;
  bool raises(qint64 nowMs) {
    const bool raised = nowMs - last > kQuietMs;
    last = nowMs;
    return raised;
  }
};

// The platform's date of a stored date: whole days since 30 December 1899, the fraction the time.
QDateTime fromOleDate(OleDate date);

}  // namespace guild
