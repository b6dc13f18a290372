/*
 * Answers what day it is locally, asking a replaceable function first and the system clock when
 * none is set; all callers share that one function.
 */
#include "platform/Clock.h"

#include <ctime>

namespace pf::Clock {

namespace {
std::function<LocalTime()>& source()
{
    // A function-local static is built on first use, so a call from another file's static
    // initialiser still finds it ready.
    static std::function<LocalTime()> s;
    return s;
}
} // namespace

LocalTime now()
{
    if (source()) return source()();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year, local.tm_yday};
}

void setSource(std::function<LocalTime()> s) { source() = std::move(s); }

void setFixed(LocalTime t)
{
    source() = [t] { return t; };
}

} // namespace pf::Clock
