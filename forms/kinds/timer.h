// A periodic timer without a visible part.
#pragma once

#include <QObject>
#include <QTimer>

#include "forms/kinds/control.h"

namespace guild {

class Timer final : public QObject, public Control {
  Q_OBJECT

 public:
  using Settings = TimerSettings;
  Timer(const TimerSettings& settings, QObject* parent, const ControlContext& context);

  QWidget* widget() override { return nullptr; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  bool isRunning() const { return m_timer.isActive(); }
  // Milliseconds until the next tick; -1 when stopped.
  int remainingTime() const { return m_timer.remainingTime(); }

 private:
  void start();

  TimerSettings m_settings;
  QTimer m_timer;
};

}  // namespace guild
