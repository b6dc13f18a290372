/*
 * Starts every registered scene in turn on its own harness, counts the nodes of its tree after it
 * settles, and remembers the largest for later calls.
 */
#include "bench/BusiestScene.h"

#include "app/GameLaunch.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "game/SceneRegistry.h"
#include "harness/Harness.h"
#include "platform/Node.h"

namespace bench {

namespace {
std::size_t countNodes(const pf::Node* n)
{
    std::size_t c = 1;
    for (const pf::Node* k : n->getChildren()) c += countNodes(k);
    return c;
}
} // namespace

void startScene(harness::Harness& h, const std::string& name)
{
    // Clears what an earlier scene may have left in the globals, before the new one is created.
    nav::resetGlobals();
    AndroidJniPackage = "com/quellory/care/AppActivity";
    harness::Harness::acceptJavaCalls();
    h.start(nav::createByName(name));
    h.stepSeconds(3.0);
}

const Busiest& busiest()
{
    static const Busiest b = [] {
        installGameScenes();
        Busiest best;
        for (const std::string& name : nav::registeredScenes()) {
            harness::Harness h;
            startScene(h, name);
            if (!h.scene()) continue;
            // Strictly greater, so the first registered scene wins a tie.
            if (const std::size_t n = countNodes(h.scene()); n > best.nodes) best = {name, n};
        }
        return best;
    }();
    return b;
}

} // namespace bench
