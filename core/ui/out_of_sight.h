#pragma once

#include <QWidget>

namespace quorvane::core
{

// A control that a window places below its visible area on purpose (reached by the Tab key
// only): shown, yet not meant to be in view.
inline constexpr char kOutOfSightProperty[] = "quorvaneOutOfSight";

inline void MarkOutOfSight(QWidget* control)
{
    control->setProperty(kOutOfSightProperty, true);
}

inline bool IsOutOfSight(const QWidget* control)
{
    return control->property(kOutOfSightProperty).toBool();
}

} // namespace quorvane::core
