// Clock: local calendar time through an injectable source, so tests can
// pick the date.
#pragma once

#include <functional>

namespace pf::Clock {

struct LocalTime {
    int yearsSince1900 = 0;
    int dayOfYear = 0;  // 0 for 1 January
};

LocalTime now();
void setSource(std::function<LocalTime()> source);  // empty: the real local time
void setFixed(LocalTime t);

} // namespace pf::Clock
