// The registered scene with the most nodes once it has settled: the benches
// measure touch dispatch and the run checks on it.
#pragma once

#include <cstddef>
#include <string>

namespace harness {
class Harness;
}

namespace bench {

struct Busiest {
    std::string name;
    std::size_t nodes = 0;
    // A bench's label: "BathView, 274 nodes".
    std::string label() const { return name + ", " + std::to_string(nodes) + " nodes"; }
};

// Starts the scene of that class name on the harness and lets it settle for 3 s.
void startScene(harness::Harness& h, const std::string& name);
// Found once, on the first call.
const Busiest& busiest();

} // namespace bench
