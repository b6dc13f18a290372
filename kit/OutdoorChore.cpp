/*
 * Moves a chore's tool and hit point, tests what they touch, and passes slides, puffs, arrows and
 * views on to the step-list and popup code. begin must run first, since follow, hits, the timers
 * and the views rely on the setup copy or the hit point it makes. The driver and voice callbacks
 * fire from timers on the scene, under one key each. A drag goes through pickUp, then follow and
 * hits as the finger moves.
 */
#include "kit/OutdoorChore.h"

#include <string>

#include "kit/Hint.h"
#include "kit/PopupView.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace kit {

namespace {
const std::string kDriverKey = "ShowNextTool";
const std::string kVocalKey = "playVocal";

// Far outside the scene, so the hit point meets no target until follow first moves it.
constexpr pf::Vec2 kParked{12345678848.0f, 12345678848.0f};
constexpr pf::Vec2 kMarkerStart{1252, 121};
constexpr float kMarkerScale = 0.5f;
constexpr int kMarkerZ = -1;
} // namespace

void OutdoorChore::begin(const OutdoorSetup& s)
{
    outdoor_ = s;
    hitPoint = pf::Sprite::create("DummyDot.png");
    hitPoint->setScale(s.design.scaleX, s.design.scaleY);
    hitPoint->setPosition(kParked);
    hitPoint->setVisible(false);
    s.scene->addChild(hitPoint, kMarkerZ);
    targetMarker = pf::Sprite::create("DummyDot.png");
    targetMarker->setScale(kMarkerScale);
    targetMarker->setPosition(s.design.at(kMarkerStart.x, kMarkerStart.y));
    s.scene->addChild(targetMarker, kMarkerZ);
    // Must come after the hit point is created, because that node is handed over as the speaker.
    setup({.scene = s.scene, .hint = s.hint, .speaker = hitPoint, .busy = s.busy, .step = nullptr, .showHint = {},
           .lastArrow = Hint::kArrowCount});
}

void OutdoorChore::driverAfter(float delay)
{
    // The timer holds its own copy of the callback, which must not be empty: calling an empty
    // std::function throws.
    std::function<void()> fn = outdoor_.showNextTool;
    outdoor_.scene->scheduleOnce([fn](float) { fn(); }, delay, kDriverKey);
}

void OutdoorChore::vocalAfter(float delay)
{
    std::function<void()> fn = outdoor_.playVocal;
    outdoor_.scene->scheduleOnce([fn](float) { fn(); }, delay, kVocalKey);
}

void OutdoorChore::follow(pf::Node* tool, pf::Vec2 touch, const ToolHold& hold)
{
    tool->setPosition(touch + hold.toolOffset);
    // Without a hit point the method ends here, so hitPoint stays where an earlier hold left it.
    if (hold.scaledBy == HitScale::None)
        return;
    hitPoint->setPosition(touch + hold.hitOffset);
    const DesignFactors& d = outdoor_.design;
    switch (hold.scaledBy) {
    case HitScale::None: case HitScale::Kept: break;
    case HitScale::Plain: hitPoint->setScale(hold.hitScale); break;
    // A hit scale of 0.5 with factors 0.8 and 0.9 gives 0.4 by 0.45.
    case HitScale::Factors: hitPoint->setScale(hold.hitScale * d.scaleX, hold.hitScale * d.scaleY); break;
    case HitScale::Mean: hitPoint->setScale(hold.hitScale * d.scale); break;
    }
}

bool OutdoorChore::hits(const pf::Node* target) const { return meets(hitPoint, target); }

void OutdoorChore::rub(const RubSound& sound)
{
    if (sound.file)
        rubSound(sound.file, sound.resetAfter, sound.loop);
}

void OutdoorChore::pickUp()
{
    setting_penal::TapSound();
    dragging = true;
    outdoor_.hint->HideAllHints();
}

void OutdoorChore::slideTo(pf::Node* tool, pf::Vec2 place, std::function<void()> then, float delay)
{
    slideIn(tool, at(place), delay, kToolSlide, std::move(then));
}

void OutdoorChore::leave(pf::Node* tool, float dx, float seconds)
{
    // dx is used as it stands, while slideTo converts its place from design points; a negative dx
    // goes left.
    tool->runAction(pf::MoveBy::create(seconds, {dx, 0.0f}));
}

void OutdoorChore::arrowsOver(std::span<pf::Sprite* const> targets, const std::function<bool(const pf::Node*)>& finished,
                              int first)
{
    // Each entry must point to a sprite. With first = 3, targets[0] gets arrow 3 and targets[1]
    // arrow 4.
    for (std::size_t i = 0; i < targets.size(); ++i)
        arrowOver(first + static_cast<int>(i), targets[i]->getPosition(), finished(targets[i]));
}

void OutdoorChore::puff(pf::Sprite* sprite, const char* first, const char* second)
{
    // The base must be named because this class's own puff hides the inherited one.
    StepListCore::puff(sprite, {first, second}, 0.1f, 1, true);
}

// openView and closeView pass on this same viewScale, so a view they have opened is recognised
// here.
bool OutdoorChore::isOpen(const pf::Node* view) const { return ToolSequence::isOpenAt(view, outdoor_.viewScale); }

bool OutdoorChore::viewsMoving(std::initializer_list<const pf::Node*> views)
{
    for (const pf::Node* v : views)
        if (PopupView::isMoving(v))
            return true;
    return false;
}

bool OutdoorChore::openView(pf::Node* view, float delay, std::function<void()> opened)
{
    return PopupView::open(view, {.seconds = kViewGrow, .delay = delay, .scale = outdoor_.viewScale}, std::move(opened));
}

bool OutdoorChore::closeView(pf::Node* view, float delay, std::function<void()> closed)
{
    return PopupView::close(view, {.seconds = kViewGrow, .delay = delay, .scale = outdoor_.viewScale}, std::move(closed));
}

bool OutdoorChore::onBackKey(int keyCode)
{
    if (keyCode != pf::kKeyBack)
        return false;
    pf::Audio::get().stopAllEffects();
    return true;
}

} // namespace kit
