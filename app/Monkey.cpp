#include "app/Monkey.h"

#include <algorithm>
#include <cmath>

#include "app/RunChecks.h"
#include "harness/Harness.h"
#include "kit/ExitPopoupView.h"
#include "kit/Hint.h"
#include "kit/setting_penal.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Node.h"

namespace app {

namespace {
using Kind = harness::ScriptStep::Kind;

// Out of a hundred events.
constexpr std::uint32_t kTaps = 48, kDrags = 25, kRubs = 8, kBacks = 1, kShortWaits = 15;  // the rest: long waits
constexpr std::uint32_t kAimed = 7;    // out of ten touches go to a target
constexpr std::uint32_t kFollow = 30;  // out of a hundred events follow a pointer, when one shows
constexpr std::uint32_t kPanelBack = 2;  // ... tap the panel's back button, in an activity
constexpr int kRedraws = 8;  // a touch kept off the back button, before a short wait instead
constexpr float kShortWait[2] = {0.1f, 1.0f};
constexpr float kLongWait[2] = {3.0f, 8.0f};
constexpr int kDragMoves[2] = {4, 16};
constexpr int kRubMoves[2] = {10, 120};
constexpr float kRubReach = 60.0f;
constexpr float kPressSlack = 6.0f;
constexpr float kSlideSlack = 30.0f;
constexpr float kSlideOvershoot = 0.25f;
// A node covering more of the screen than this is a backdrop: touches anywhere find it anyway.
constexpr float kBackdropShare = 0.5f;

pf::Rect screen()
{
    const pf::Size s = pf::Director::get().getWinSize();
    return {0, 0, s.width, s.height};
}

void collect(const pf::Node* n, const pf::Rect& screen, std::vector<pf::Rect>& out)
{
    for (const pf::Node* c : n->getChildren()) {
        const bool live = c->isVisible() && c->getOpacity() == 255;
        // A declared hit area is an invisible marker, or a node's own box.
        const bool area = !c->getOutlineLabel().empty();
        if (live || area) {
            const pf::Rect box = harness::Harness::worldBoxOf(c);
            const bool sane = std::isfinite(box.origin.x) && std::isfinite(box.origin.y) && std::isfinite(box.size.width) &&
                              std::isfinite(box.size.height) && box.size.width > 0 && box.size.height > 0;
            const bool backdrop = box.size.width * box.size.height > kBackdropShare * screen.size.width * screen.size.height;
            if (sane && box.intersects(screen) && (area || !backdrop)) out.push_back(box);
        }
        if (c->isVisible()) collect(c, screen, out);  // nothing under a hidden node is shown
    }
}

void collectPointers(const pf::Node* n, const pf::Rect& screen, std::vector<Monkey::Gesture>& out)
{
    for (const pf::Node* c : n->getChildren()) {
        if (!c->isVisible()) continue;
        if (auto* hint = dynamic_cast<const Hint*>(c)) {
            const auto world = [hint](pf::Vec2 p) { return hint->convertToWorldSpace(p); };
            const auto shown = [&](const pf::Node* s) {
                return s && s->isVisible() && screen.contains(world(s->getPosition()));
            };
            // The hand waits off screen through its delay.
            if (hint->handGesture != Hint::Gesture::None && shown(hint->hand))
                out.push_back({world(hint->handFrom), world(hint->handTo)});
            if (shown(hint->roundHint)) out.push_back({world(hint->roundHint->getPosition()), world(hint->roundHint->getPosition())});
            for (const pf::Sprite* a : hint->arrows)
                if (shown(a)) out.push_back({world(a->getPosition()), world(a->getPosition())});
            continue;
        }
        collectPointers(c, screen, out);
    }
}

// A menu's back button and the chain's skip button leave the scene as the panel's back button does.
constexpr const char* kWaysOut[] = {"Btn_Back.png", "Btn_Skip.png"};

void collectWaysOut(const pf::Node* n, std::vector<pf::Rect>& out)
{
    for (const pf::Node* c : n->getChildren()) {
        if (!c->isVisible()) continue;
        const std::string picture = harness::Harness::pictureOf(c);
        for (const char* way : kWaysOut)
            if (picture == way) out.push_back(harness::Harness::worldBoxOf(c));
        collectWaysOut(c, out);
    }
}

template <class T>
const T* firstOf(const pf::Node* n)
{
    if (!n) return nullptr;
    if (auto* t = dynamic_cast<const T*>(n)) return t;
    for (const pf::Node* c : n->getChildren())
        if (const T* t = firstOf<T>(c)) return t;
    return nullptr;
}
} // namespace

const setting_penal* panelOf(const pf::Scene* scene) { return firstOf<setting_penal>(scene); }

// --- the monkey

Monkey::Monkey(std::uint32_t seed, bool asksToLeave) : random_(seed), asksToLeave_(asksToLeave) {}

std::uint32_t Monkey::below(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(random_() % n); }

float Monkey::between(float lo, float hi)
{
    const double unit = static_cast<double>(random_()) / 4294967296.0;
    return lo + static_cast<float>(unit) * (hi - lo);
}

std::vector<pf::Rect> Monkey::targetsOf(const pf::Scene* scene)
{
    std::vector<pf::Rect> out;
    if (scene) collect(scene, screen(), out);
    return out;
}

std::vector<Monkey::Gesture> Monkey::pointersOf(const pf::Scene* scene)
{
    std::vector<Gesture> out;
    if (scene) collectPointers(scene, screen(), out);
    return out;
}

float Monkey::moves(const int (&range)[2])
{
    return static_cast<float>(range[0] + static_cast<int>(below(static_cast<std::uint32_t>(range[1] - range[0] + 1))));
}

harness::ScriptStep Monkey::follow(const Gesture& g, const std::vector<pf::Rect>& targets)
{
    // A child's finger is no pointer: it lands a little off, and a slide runs on past its end.
    const auto near = [this](pf::Vec2 p, float by) {
        return pf::Vec2{std::round(p.x + between(-by, by)), std::round(p.y + between(-by, by))};
    };
    const std::uint32_t r = below(10);
    if (g.from == g.to) {
        // A press or an arrow: tap it, carry what lies there somewhere, or rub it.
        const pf::Vec2 p = near(g.from, kPressSlack);
        if (r < 6) return {Kind::Tap, {p.x, p.y}};
        if (r < 8) {
            const pf::Vec2 b = aim(targets);
            return {Kind::Drag, {p.x, p.y, b.x, b.y, moves(kDragMoves)}};
        }
        return {Kind::Rub, {p.x, p.y, std::round(between(-kRubReach, kRubReach)),
                            std::round(between(-kRubReach, kRubReach)), moves(kRubMoves)}};
    }
    // A slide: drag along it, or rub back and forth between its ends.
    const pf::Vec2 from = near(g.from, kPressSlack);
    const pf::Vec2 to = near(g.from + (g.to - g.from) * (1.0f + between(0.0f, kSlideOvershoot)), kSlideSlack);
    if (r < 5) return {Kind::Drag, {from.x, from.y, to.x, to.y, moves(kDragMoves)}};
    return {Kind::Rub, {from.x, from.y, to.x - from.x, to.y - from.y, moves(kRubMoves)}};
}

pf::Vec2 Monkey::pointIn(const pf::Rect& r)
{
    const pf::Rect s = screen();
    const float x0 = std::max(r.minX(), s.minX()), x1 = std::min(r.maxX(), s.maxX());
    const float y0 = std::max(r.minY(), s.minY()), y1 = std::min(r.maxY(), s.maxY());
    // Whole design units keep the written script short; the middle is where most targets answer.
    if (below(10) < 3) return {std::round((x0 + x1) / 2), std::round((y0 + y1) / 2)};
    return {std::round(between(x0, x1)), std::round(between(y0, y1))};
}

pf::Vec2 Monkey::aim(const std::vector<pf::Rect>& targets)
{
    if (!targets.empty() && below(10) < kAimed) return pointIn(targets[below(static_cast<std::uint32_t>(targets.size()))]);
    return pointIn(screen());
}

harness::ScriptStep Monkey::wait(float lo, float hi)
{
    const double interval = pf::Director::get().getAnimationInterval();
    const float frames = std::round(between(lo, hi) / static_cast<float>(interval));
    return {Kind::Wait, {frames * static_cast<float>(interval)}};
}

harness::ScriptStep Monkey::next(const pf::Scene* scene)
{
    const std::vector<pf::Rect> targets = targetsOf(scene);
    const std::vector<Gesture> pointers = pointersOf(scene);
    const setting_penal* panel = panelOf(scene);
    if (asksToLeave_) {
        // A child asks to leave now and then; the exit pop-up also tells the stuck detector the scene still answers.
        if (panel && below(100) < kPanelBack) {
            const pf::Vec2 p = harness::Harness::centerOf(panel->backButton);
            return {Kind::Tap, {std::round(p.x), std::round(p.y)}};
        }
        return draw(targets, pointers);
    }
    // Kept in the activity: a touch that would start on a way out is drawn again.
    const std::vector<pf::Rect> out = waysOutOf(scene);
    const auto leaves = [&](const harness::ScriptStep& s) {
        return std::any_of(out.begin(), out.end(), [&](const pf::Rect& r) { return r.contains({s.args[0], s.args[1]}); });
    };
    for (int tries = 0; tries < kRedraws; ++tries) {
        const harness::ScriptStep s = draw(targets, pointers);
        if (s.kind == Kind::Wait) return s;
        if (s.kind != Kind::Back && !leaves(s)) return s;
    }
    return wait(kShortWait[0], kShortWait[1]);
}

std::vector<pf::Rect> Monkey::waysOutOf(const pf::Scene* scene)
{
    std::vector<pf::Rect> out;
    if (!scene) return out;
    if (const setting_penal* panel = panelOf(scene); panel && harness::Harness::shownOf(panel->backButton))
        out.push_back(harness::Harness::worldBoxOf(panel->backButton));
    collectWaysOut(scene, out);
    return out;
}

harness::ScriptStep Monkey::draw(const std::vector<pf::Rect>& targets, const std::vector<Gesture>& pointers)
{
    if (!pointers.empty() && below(100) < kFollow)
        return follow(pointers[below(static_cast<std::uint32_t>(pointers.size()))], targets);
    std::uint32_t r = below(100);
    if (r < kTaps) {
        const pf::Vec2 p = aim(targets);
        return {Kind::Tap, {p.x, p.y}};
    }
    if ((r -= kTaps) < kDrags) {
        const pf::Vec2 a = aim(targets), b = aim(targets);
        return {Kind::Drag, {a.x, a.y, b.x, b.y, moves(kDragMoves)}};
    }
    if ((r -= kDrags) < kRubs) {
        const pf::Vec2 p = aim(targets);
        const float dx = std::round(between(-kRubReach, kRubReach)), dy = std::round(between(-kRubReach, kRubReach));
        return {Kind::Rub, {p.x, p.y, dx, dy, moves(kRubMoves)}};
    }
    if ((r -= kRubs) < kBacks) return {Kind::Back, {}};
    if ((r -= kBacks) < kShortWaits) return wait(kShortWait[0], kShortWait[1]);
    return wait(kLongWait[0], kLongWait[1]);
}

// --- the stuck detector

void StuckDetector::progress(double now)
{
    since_ = now;
    sinceEvent_ = lastEvent_ + 1;
}

void StuckDetector::sceneChanged(double now)
{
    complete_ = exit_ = false;
    progress(now);
}

void StuckDetector::javaCall(const pf::JavaCall& c)
{
    // The exit pop-up's answers are the back key's, not a step's.
    const bool exitAnswer = c.argument && c.argument->rfind("Exit", 0) == 0;
    if (c.name == "PlayTextToSpeech" || (c.name == "sendLevelCompleteStatus" && !exitAnswer)) progress(c.time);
}

bool StuckDetector::stuckAfter(long event, const pf::Scene* scene, double now)
{
    const setting_penal* panel = panelOf(scene);
    // A pop-up opening is progress: the level-complete one, or the exit pop-up of the panel's back button.
    const bool complete = panel && panel->isCompletePopupOpened();
    const bool exit = firstOf<ExitPopoupView>(scene) != nullptr;
    if ((complete && !complete_) || (exit && !exit_ && rule_ == Progress::AnyAnswer)) progress(now);
    complete_ = complete;
    exit_ = exit;
    // Only activities have steps; elsewhere the stretch does not grow.
    if (!panel) progress(now);
    lastEvent_ = event;
    return now - since_ >= limit_;
}

// --- the run

MonkeyOutcome sendEvents(harness::Harness& h, Monkey& monkey, StuckDetector& detector, long first, long last,
                         const std::function<void(long, const harness::ScriptStep&)>& sent)
{
    MonkeyOutcome out;
    pf::Director& d = pf::Director::get();
    for (long i = first; i < last && !d.hasEnded(); ++i) {
        const harness::ScriptStep step = monkey.next(h.scene());
        if (sent) sent(i, step);
        const bool checked = playCheckedStep(h, step);
        ++out.sent;
        if (!checked) break;  // a run check failed: the caller says what
        if (detector.stuckAfter(i, h.scene(), h.now())) {
            out.stuck = true;
            break;
        }
    }
    out.ended = d.hasEnded();
    return out;
}

} // namespace app
