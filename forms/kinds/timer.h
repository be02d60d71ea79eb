// A periodic timer without a visible part.
#pragma once

#include <QObject>
#include <QTimer>

#include "forms/kinds/control.h"

namespace guild {

class Timer final : public QObject, public Control {
  Q_OBJECT

 public:
  static Control* create(const ElementDefinition& definition, QWidget* parent, const ControlContext& context);

  QWidget* widget() override { return nullptr; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  bool isRunning() const { return m_timer.isActive(); }
  // Milliseconds until the next tick; -1 when stopped.
  int remainingTime() const { return m_timer.remainingTime(); }

 private:
  Timer(const TimerSettings& settings, QObject* parent, const ControlContext& context);
  void start();

  TimerSettings m_settings;
  QTimer m_timer;
};

}  // namespace guild
