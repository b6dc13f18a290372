/*
 * Carries out the shared moves of a step-driven room: close-up views open and shut, a dragged tool
 * takes the hit point along, spots are rubbed, and the pointer returns after a pause. The methods
 * work on the setup that begin stores, so begin has to run first. A drag goes through follow, then
 * hits or a rub method, and release ends it early.
 */
#include "kit/RoomSteps.h"

#include <vector>

#include "kit/Hint.h"
#include "kit/Later.h"
#include "kit/Particle.h"
#include "kit/PopupView.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"

namespace kit {

namespace {
constexpr int kReshowTag = 0x7E50;
} // namespace

void RoomSteps::begin(const RoomSetup& s)
{
    room_ = s;
    setup({.scene = s.scene, .hint = s.hint, .speaker = s.hitPoint, .busy = s.background, .step = s.step,
           .showHint = s.showHint, .lastArrow = kRoomArrows});
}

bool RoomSteps::openView(pf::Node* view, const ViewTap& tap)
{
    // The cover test runs first, so the popup is not asked to open while another view is up. A
    // refusal leaves sound, lock and hint untouched.
    if (roomCovered() || !PopupView::open(view, {.seconds = kRoomViewSeconds, .backOut = true}))
        return false;
    // Slots fill from the front without gaps, so the first null ends the search, and a view opened
    // twice keeps its one slot. Keep distinct views within kMaxViews, because roomCovered sees
    // only those recorded here.
    for (pf::Node*& v : views_) {
        if (v == view)
            break;
        if (!v) {
            v = view;
            break;
        }
    }
    hideHint();
    if (tap.tapSound)
        setting_penal::TapSound();
    if (tap.lock > 0.0f)
        lock(tap.lock);
    return true;
}

bool RoomSteps::roomCovered() const
{
    for (const pf::Node* v : views_)
        if (v && !PopupView::isClosed(v))
            return true;
    return false;
}

bool RoomSteps::closeView(pf::Node* view, float delay, bool backOut, std::function<void()> closed)
{
    return PopupView::close(
        view, {.seconds = kRoomViewSeconds, .delay = delay, .backIn = !backOut, .backOutClosing = backOut},
        std::move(closed));
}

pf::Action* RoomSteps::slideTo(pf::Vec2 designPoint, float delay, float seconds) const
{
    pf::Action* move = pf::MoveTo::create(seconds, at(designPoint));
    return delay > 0.0f ? pf::Sequence::create(pf::DelayTime::create(delay), move) : move;
}

pf::Action* RoomSteps::slideBy(float designDx, float delay, float seconds) const
{
    pf::Action* move = pf::MoveBy::create(seconds, {designDx * room_.design.scaleX, 0.0f});
    return delay > 0.0f ? pf::Sequence::create(pf::DelayTime::create(delay), move) : move;
}

void RoomSteps::follow(pf::Node* item, pf::Vec2 finger, const Hold& hold)
{
    // The design offset is scaled before the finger is added: tool {10, 20} at factors 2 and 1.5
    // puts the item at finger + {20, 30}. The finger must be in the space of the item's parent.
    item->setPosition(finger + at(hold.tool));
    if (!hold.moveHitPoint || !room_.hitPoint)
        return;
    room_.hitPoint->setPosition(finger + at(hold.hit));
    if (hold.hitScaleByDesign)
        room_.hitPoint->setScale(hold.hitScale * room_.design.scaleX, hold.hitScale * room_.design.scaleY);
    else
        room_.hitPoint->setScale(hold.hitScale);
}

bool RoomSteps::hits(const pf::Node* target) const
{
    return room_.hitPoint && target && meets(room_.hitPoint, target);
}

pf::Rect RoomSteps::rect(const pf::Rect& r) const
{
    const DesignFactors& d = room_.design;
    return {r.origin.x * d.scaleX, r.origin.y * d.scaleY, r.size.width * d.scaleX, r.size.height * d.scaleY};
}

void RoomSteps::release(pf::Node* item, std::initializer_list<pf::ParticleSystem*> sprays)
{
    dragging = false;
    for (pf::ParticleSystem* spray : sprays)
        if (spray)
            spray->stopSystem();
    stopRubSound();
    lock(kMissLock);
    hideHint();
    reshowSoon(kReshowDelay);
    if (item)
        returnHome(item);
}

void RoomSteps::reshowSoon(float delay)
{
    // The function is copied so that the delayed call holds its own showHint and does not reach
    // back into this object; a later begin leaves a waiting call unchanged.
    std::function<void()> show = room_.showHint;
    runLater(room_.scene, kReshowTag, delay, [show] {
        if (show)
            show();
    });
}

void RoomSteps::pointerAgain(float delay)
{
    if (!room_.background)
        return;
    std::function<void()> show = room_.showHint;
    // This wait has no tag, unlike reshowSoon's, so two calls in a row lead to two showHint calls.
    // Stopping the background's actions would cancel it.
    room_.background->runAction(pf::Sequence::create(pf::DelayTime::create(delay), pf::CallFunc::create([show] {
        if (show)
            show();
    })));
}

void RoomSteps::stopRubSound()
{
    soundFlag = false;
    pf::Audio::get().stopEffect(soundId);
}

int RoomSteps::rubClean(std::span<pf::Sprite* const> spots, int from, int by, int firstArrow)
{
    int cleaned = 0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        pf::Sprite* spot = spots[i];
        // The hit test comes first so that a spot out of reach is not rubbed. A spot rubbed but
        // not finished also skips the rest. With firstArrow 4, finishing the third spot hides
        // arrow 6.
        if (!hits(spot) || !rubOff(spot, from, by))
            continue;
        if (room_.hint)
            room_.hint->HideMultiArrowHint(firstArrow + static_cast<int>(i));
        burst(spot->getPosition());
        ++cleaned;
    }
    return cleaned;
}

int RoomSteps::rubFill(std::span<pf::Sprite* const> spots, int cutoff, int by, int firstArrow)
{
    int filled = 0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        pf::Sprite* spot = spots[i];
        if (!hits(spot) || !rubOn(spot, cutoff, by))
            continue;
        if (room_.hint)
            room_.hint->HideMultiArrowHint(firstArrow + static_cast<int>(i));
        burst(spot->getPosition());
        ++filled;
    }
    return filled;
}

bool RoomSteps::rubStep(std::span<pf::Sprite* const> spots, int from, int by, int* count)
{
    const int cleaned = rubClean(spots, from, by);
    if (count)
        *count += cleaned;
    return allAt(spots, kClean);
}

bool RoomSteps::allAt(std::span<pf::Sprite* const> spots, std::uint8_t opacity)
{
    // An empty span gives true, so rubStep without spots reports done at once. Entries must not be
    // null here, although hits tolerates them.
    for (const pf::Sprite* spot : spots)
        if (spot->getOpacity() != opacity)
            return false;
    return true;
}

void RoomSteps::burst(pf::Vec2 point, float delay) const
{
    if (room_.particle)
        room_.particle->showParticle(point, false, delay);
}

pf::Action* RoomSteps::jumpLanding(pf::Vec2 to, bool shrink) const
{
    // Jump and shrink share one duration, so the item reaches zero size just as it lands.
    pf::ActionInterval* jump = pf::JumpTo::create(kJumpSeconds, at(to), kJumpHeight * room_.design.scaleY, 1);
    if (!shrink)
        return jump;
    return pf::Spawn::create(jump, pf::ScaleTo::create(kJumpSeconds, 0.0f));
}

bool RoomSteps::onBackKey(int keyCode) { return StepListCore::onBackKey(keyCode); }

} // namespace kit
