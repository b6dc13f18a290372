// The engine's one log sink. Quiet unless a sink is set; the desktop
// program prints to stderr, tests usually capture or drop.
#pragma once

#include <functional>
#include <string>

namespace pf::Log {

using Sink = std::function<void(const std::string&)>;

void setSink(Sink sink);  // an empty sink silences the log
void write(const std::string& line);

} // namespace pf::Log
