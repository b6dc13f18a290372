/*
 * Drives the engine without a window: an input call queues its event on the director and then
 * ticks it, so the event's frame has run when the call returns. The engine parts are singletons
 * and a Harness holds no state of its own, so two instances would share one engine, and building
 * the second resets what the first was using. Queries walk the node tree of the running scene or
 * filter the calls that the bridge and the audio have recorded.
 */
#include "harness/Harness.h"

#include <cmath>
#include <cxxabi.h>
#include <memory>

#include "catalogue/Catalogue.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace harness {

namespace {
void freshEngine()
{
    pf::Director::get().reset();
    pf::Store::get().reset();
    pf::Audio::get().reset();
    pf::JavaBridge::reset();
    pf::Random::reset();
    pf::Pictures::reset();
    pf::Log::setSink({});
    // Years since 1900, then the day of the year counted from 0: 1900 + 126 is 2026.
    pf::Clock::setFixed({126, 0});
    assets::loadPlaceholderCatalogue();
}

// Adds a node before its children, so the front of out is the first match depth first, the one
// findByPicture returns. Visibility is not looked at: hidden sprites are found too.
void collect(pf::Node* n, const std::string& picture, std::vector<pf::Node*>& out)
{
    if (auto* s = dynamic_cast<pf::Sprite*>(n); s && s->getPictureName() == picture) out.push_back(n);
    for (pf::Node* c : n->getChildren()) collect(c, picture, out);
}

// Same order as collect, but stops at the first match. The node must not be null; findIf checks
// the scene before calling.
pf::Node* firstIf(pf::Node* n, bool (*pred)(const pf::Node*))
{
    if (pred(n)) return n;
    for (pf::Node* c : n->getChildren())
        if (pf::Node* f = firstIf(c, pred)) return f;
    return nullptr;
}

std::string demangle(const char* name)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free and not
    // delete. When it fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> p(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && p ? std::string(p.get()) : std::string(name);
}
} // namespace

Harness::Harness() { freshEngine(); }

// Resets the director alone; the store and the recorded calls are reset by the next constructor.
Harness::~Harness() { pf::Director::get().reset(); }

void Harness::start(pf::Scene* scene) { pf::Director::get().runWithScene(scene); }

void Harness::stepFrames(int frames)
{
    for (int i = 0; i < frames; ++i) pf::Director::get().tick();
}

void Harness::stepSeconds(double seconds)
{
    const double interval = pf::Director::get().getAnimationInterval();
    // With an interval of 1/60, 0.99 s is 59.4 frames and runs 59 ticks. A negative or NaN count
    // fails the loop's comparison at once, so nothing runs.
    const double frames = interval > 0 ? std::round(seconds / interval) : 0.0;
    // Compared as a double first: a huge time must not wrap into a small count.
    for (double i = 0; i < frames; ++i) pf::Director::get().tick();
}

double Harness::now() const { return pf::Director::get().getTime(); }

pf::Scene* Harness::scene() const { return pf::Director::get().getRunningScene(); }

std::string Harness::sceneName() const { return nameOf(scene()); }

std::string Harness::nameOf(const pf::Scene* s)
{
    if (!s) return {};
    if (!s->getName().empty()) return s->getName();
    if (s->getChildrenCount() == 0) return "Scene";
    // typeid on a reference to a polymorphic object gives its real class, not Node. The front
    // child names the scene, so a change in child order can change the name reported.
    const pf::Node& first = *s->getChildren().front();
    return demangle(typeid(first).name());
}

pf::Node* Harness::findIf(bool (*pred)(const pf::Node*)) const
{
    pf::Scene* s = scene();
    return s ? firstIf(s, pred) : nullptr;
}

// --- input

void Harness::touchDown(pf::Vec2 p, int id)
{
    pf::Director::get().queueTouches(pf::EventDispatcher::Phase::Began, {{id, p}});
    stepFrames(1);
}

void Harness::touchMove(pf::Vec2 p, int id)
{
    pf::Director::get().queueTouches(pf::EventDispatcher::Phase::Moved, {{id, p}});
    stepFrames(1);
}

void Harness::touchUp(pf::Vec2 p, int id)
{
    pf::Director::get().queueTouches(pf::EventDispatcher::Phase::Ended, {{id, p}});
    stepFrames(1);
}

void Harness::touchCancel(pf::Vec2 p, int id)
{
    pf::Director::get().queueTouches(pf::EventDispatcher::Phase::Cancelled, {{id, p}});
    stepFrames(1);
}

void Harness::tap(pf::Vec2 p)
{
    touchDown(p);
    touchUp(p);
}

void Harness::drag(const std::vector<pf::Vec2>& path, int movesPerLeg)
{
    if (path.empty()) return;
    if (movesPerLeg < 1) movesPerLeg = 1;
    touchDown(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        const pf::Vec2 a = path[i - 1], b = path[i];
        // k starts at 1 because the finger is already at the start of the leg, and ends at t = 1,
        // the next point. Three points with 4 moves per leg take 1 press, 8 moves and 1 release:
        // 10 frames.
        for (int k = 1; k <= movesPerLeg; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(movesPerLeg);
            touchMove(a + (b - a) * t);
        }
    }
    touchUp(path.back());
}

void Harness::rub(pf::Vec2 p, pf::Vec2 delta, int moves)
{
    touchDown(p);
    // Even moves go out and odd ones come back. After 3 moves the finger is still at p + delta,
    // and the release itself brings it back to p.
    for (int i = 0; i < moves; ++i) touchMove(i % 2 == 0 ? p + delta : p);
    touchUp(p);
}

void Harness::back()
{
    pf::Director::get().queueKey(pf::kKeyBack, true);
    pf::Director::get().queueKey(pf::kKeyBack, false);
    stepFrames(1);
}

// --- nodes

pf::Node* Harness::findByPicture(const std::string& picture) const
{
    auto all = findAllByPicture(picture);
    return all.empty() ? nullptr : all.front();
}

std::vector<pf::Node*> Harness::findAllByPicture(const std::string& picture) const
{
    std::vector<pf::Node*> out;
    if (pf::Scene* s = scene()) collect(s, picture, out);
    return out;
}

std::string Harness::pictureOf(const pf::Node* node)
{
    auto* s = dynamic_cast<const pf::Sprite*>(node);
    return s ? s->getPictureName() : std::string();
}

pf::Rect Harness::worldBoxOf(const pf::Node* node)
{
    // A null node gives a default Rect, and centerOf then returns the middle of that.
    if (!node) return {};
    const pf::Size s = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
}

pf::Vec2 Harness::centerOf(const pf::Node* node)
{
    const pf::Rect r = worldBoxOf(node);
    return {r.midX(), r.midY()};
}

bool Harness::shownOf(const pf::Node* node)
{
    // One hidden ancestor is enough to hide the node. Only the visible flags count, not opacity or
    // a place off the screen.
    for (const pf::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node != nullptr;
}

// --- records

const std::vector<pf::JavaCall>& Harness::bridgeCalls() { return pf::JavaBridge::calls(); }

std::vector<std::string> Harness::argsOf(const std::string& method)
{
    std::vector<std::string> out;
    for (const pf::JavaCall& c : pf::JavaBridge::calls())
        if (c.name == method) out.push_back(c.argument.value_or(""));
    return out;
}

int Harness::callsOf(const std::string& method) { return static_cast<int>(argsOf(method).size()); }

const std::vector<pf::AudioCall>& Harness::audioCalls() { return pf::Audio::get().calls(); }

std::vector<std::string> Harness::effectsStarted()
{
    std::vector<std::string> out;
    // Keeps the order of the record, and a file started twice is listed twice.
    for (const pf::AudioCall& c : pf::Audio::get().calls())
        if (c.op == pf::AudioCall::Op::PlayEffect) out.push_back(c.file);
    return out;
}

pf::Store& Harness::store() { return pf::Store::get(); }

void Harness::acceptJavaCalls() { pf::JavaBridge::acceptAll(); }

void Harness::setPictureSize(const std::string& picture, float width, float height)
{
    pf::Pictures::setSize(picture, {width, height});
}

void Harness::scriptRandom(std::vector<int> values) { pf::Random::scriptInts(std::move(values)); }
void Harness::scriptRandom32(std::vector<std::uint32_t> values) { pf::Random::scriptU32(std::move(values)); }
void Harness::setLocalDate(int yearsSince1900, int dayOfYear) { pf::Clock::setFixed({yearsSince1900, dayOfYear}); }

} // namespace harness
