#include "forms/kinds/timer.h"

#include <algorithm>

#include "core/numbers.h"

namespace guild {

Timer::Timer(const TimerSettings& settings, QObject* parent, const ControlContext& context)
    : QObject(parent), m_settings(settings), m_timer(this) {
  // Qt's timers deliver through whichever loop runs and never pile up ticks.
  connect(&m_timer, &QTimer::timeout, this, [context] { context.raise(kTimerTick); });
  m_settings.period = std::max(0, m_settings.period);
  start();
}

PropertyValue Timer::readSetting(std::int32_t number) const {
  return number == TimerSettings::kPeriod ? PropertyValue{m_settings.period} : PropertyValue{std::int32_t{0}};
}

void Timer::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (number != TimerSettings::kPeriod) return;
  const std::int32_t period = std::max(0, asInteger(value));
  // The same period leaves a running timer alone; another one restarts it a full period from now.
  if (period == m_settings.period) return;
  m_settings.period = period;
  m_timer.stop();
  start();
}

void Timer::start() {
  if (m_settings.period > 0) m_timer.start(m_settings.period);
}

}  // namespace guild
