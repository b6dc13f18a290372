// A one-shot callback run as an action on a node instead of a scheduled
// timer. The activity back key cancels every timer of its scene; a step that
// must still come (a pointer after a missed drop, a step's own next stage)
// is run this way so the back key only silences.
//
//   kit::runLater(this, kReshowTag, 0.5f, [this] { showHint(); });
#pragma once

#include <functional>
#include <string>

namespace pf {
class Node;
}

namespace kit {

// `fn` runs once, `delay` seconds from now, on `owner`'s action list. Asking
// again with the same tag before it ran restarts the wait, so it runs once.
void runLater(pf::Node* owner, int tag, float delay, std::function<void()> fn);
// True while a runLater of that tag waits.
bool isPending(const pf::Node* owner, int tag);

// A fixed spoken line, `seconds` from now (an action on `speaker`; none without one).
void sayAfter(pf::Node* speaker, float seconds, std::string line);

} // namespace kit
