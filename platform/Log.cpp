/*
 * Holds the sink in a function-local static, so it exists from its first use.
 */
#include "platform/Log.h"

namespace pf::Log {

namespace {
Sink& sink()
{
    static Sink s;
    return s;
}
} // namespace

void setSink(Sink s) { sink() = std::move(s); }

void write(const std::string& line)
{
    if (sink()) sink()(line);
}

} // namespace pf::Log
