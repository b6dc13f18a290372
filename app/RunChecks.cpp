#include "app/RunChecks.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "harness/Harness.h"
#include "kit/setting_penal.h"
#include "platform/Director.h"
#include "platform/Node.h"

namespace app {

namespace {

// Its own place, scale and turn: finite ones give a finite place on screen
// under finite parents.
bool finite(const pf::Node* n)
{
    // Zero times a finite value is zero; times an infinity or a NaN it is a NaN. One test for five values.
    const pf::Vec2 p = n->getPosition();
    return 0.0f * p.x + 0.0f * p.y + 0.0f * n->getScaleX() + 0.0f * n->getScaleY() + 0.0f * n->getRotation() == 0.0f;
}

std::string number(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string className(const pf::Node* n)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> p(abi::__cxa_demangle(typeid(*n).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && p ? std::string(p.get()) : std::string(typeid(*n).name());
}

std::string describe(const pf::Node* n)
{
    const std::string picture = harness::Harness::pictureOf(n);
    std::string what = picture.empty() ? "a " + className(n) : "'" + picture + "'";
    const pf::Vec2 p = n->getPosition();
    return what + " at (" + number(p.x) + ", " + number(p.y) + "), scale " + number(n->getScaleX()) + " x " +
           number(n->getScaleY()) + ", rotation " + number(n->getRotation());
}

// The first shown node whose place on screen is not finite, or null.
const pf::Node* firstNotFinite(const pf::Node* n)
{
    for (const pf::Node* c : n->getChildren()) {
        if (!c->isVisible()) continue;
        if (!finite(c)) return c;
        if (const pf::Node* bad = firstNotFinite(c)) return bad;
    }
    return nullptr;
}

std::string at()
{
    char buf[32];
    std::snprintf(buf, sizeof buf, " at %.3f s", pf::Director::get().getTime());
    return buf;
}

} // namespace

RunChecks::RunChecks() { reset(); }

void RunChecks::reset()
{
    scene_.clear();
    openingsSeen_ = setting_penal::completeOpenings();
    openingsInVisit_ = openingsInRun_ = 0;
    interstitialsInVisit_ = interstitialsInRun_ = 0;
    failure_.clear();
}

void RunChecks::fail(const std::string& what)
{
    if (failure_.empty()) failure_ = what + at();
}

void RunChecks::countOpenings()
{
    const long now = setting_penal::completeOpenings();
    const int opened = static_cast<int>(now - openingsSeen_);
    openingsSeen_ = now;
    openingsInVisit_ += opened;
    openingsInRun_ += opened;
    if (openingsInVisit_ > 1) fail("a second level-complete pop-up opened in one visit of " + scene_);
}

void RunChecks::sceneChanged(const std::string& scene)
{
    // What opened in the frame of the switch belongs to the visit that ends.
    countOpenings();
    scene_ = scene;
    openingsInVisit_ = interstitialsInVisit_ = 0;
}

void RunChecks::javaCall(const pf::JavaCall& call)
{
    if (call.name != "showInterstitial") return;
    ++interstitialsInRun_;
    if (++interstitialsInVisit_ > 1) fail("a second interstitial asked for in one visit of " + scene_);
}

bool RunChecks::afterFrame(const pf::Scene* scene)
{
    countOpenings();
    if (scene && !failed())
        if (const pf::Node* bad = firstNotFinite(scene))
            fail("a node on screen at a place that is not finite in " + scene_ + ": " + describe(bad));
    return !failed();
}

RunChecks& runChecks()
{
    static RunChecks checks;
    return checks;
}

bool playCheckedStep(harness::Harness& h, const harness::ScriptStep& step)
{
    harness::ScriptPlayer player({step});
    while (player.queueFrame()) {
        h.stepFrames(1);
        if (!runChecks().afterFrame(h.scene())) return false;
    }
    return true;
}

} // namespace app
