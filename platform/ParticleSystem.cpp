/*
 * Keeps the clock of a particle effect: create() takes the duration from the description file,
 * onEnter() starts the per-frame update, and update() adds up time until the effect goes inactive
 * and, if asked, leaves its parent.
 */
#include "platform/ParticleSystem.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/Pictures.h"

namespace pf {

namespace {
// The one value we need from a description file: <key>duration</key><real>x</real>.
bool readDuration(const std::string& path, float& out)
{
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    static const std::regex re(R"(<key>\s*duration\s*</key>\s*<(?:real|integer)>\s*([-0-9.eE+]+)\s*<)");
    std::smatch m;
    const std::string text = ss.str();
    if (!std::regex_search(text, m, re)) return false;
    // The pattern also lets through text such as "-" that stof refuses by throwing; the caller
    // then keeps its default duration.
    try {
        out = std::stof(m[1].str());
    } catch (...) {
        return false;
    }
    return true;
}
} // namespace

ParticleSystem* ParticleSystem::create(const std::string& file)
{
    ParticleSystem* p = pf::create<ParticleSystem>();
    p->file_ = file;
    p->setAnchorPoint({0.5f, 0.5f});
    const std::string path = Pictures::pathOf(file);
    float d = 0.0f;
    if (!path.empty() && readDuration(path, d)) p->duration_ = d;
    return p;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt)
{
    if (!active_) return;
    elapsed_ += dt;
    // A negative duration never ends here. The margin absorbs rounding in the summed steps: with
    // duration 1, a sum of 0.9999995 already counts as finished.
    if (duration_ >= 0.0f && elapsed_ + 1e-6f >= duration_) {
        active_ = false;
        if (autoRemove_) {
            unscheduleUpdate();
            removeFromParent();
        }
    }
}

} // namespace pf
