/*
 * Carries a step-list scene from one step to the next and decides which touches count on the way.
 * A touch passes takes or canPick, which want a still node and an uncommitted step. The drop that
 * ends the step goes through followUpAfter, which commits, runs the closing action and then calls
 * followUp to raise the scene's step and show its next pointer. The step is read through a
 * pointer, so the scene and this code share one counter. Calls that need a hint, speaker, busy or
 * scene node do nothing when the setup left it null.
 */
#include "kit/StepList.h"

#include <cstdint>
#include <vector>

#include "game/GameApp.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Later.h"
#include "kit/SceneSkeleton.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace kit {

namespace {
// The re-show has one key for all requests, while the reset key is only a prefix: rubSound's id is
// appended, so the resets of two sounds can wait side by side.
const std::string kReshowKey = "showHint";
const std::string kResetSndKey = "resetSnd";
} // namespace

void StepListCore::hideHint()
{
    if (!setup_.hint)
        return;
    setup_.hint->HideArrowHint();
    setup_.hint->HideHandHint();
    for (int i = 1; i <= setup_.lastArrow; ++i)
        setup_.hint->HideMultiArrowHint(i);
}

void StepListCore::pressAt(pf::Vec2 point)
{
    if (setup_.hint)
        setup_.hint->pressHint(kPointerDelay, point);
}

void StepListCore::slide(pf::Vec2 from, pf::Vec2 to)
{
    if (setup_.hint)
        setup_.hint->OneWayHint(kPointerDelay, from, to);
}

void StepListCore::arrowOver(int i, pf::Vec2 point, bool done)
{
    if (!setup_.hint)
        return;
    setup_.hint->ShowMultiArrowHint(i, point);
    if (done)
        setup_.hint->HideMultiArrowHint(i);
}

// State 0 means closed; every other value counts as open.
void StepListCore::tapPointer(int tapState, pf::Vec2 openPoint, pf::Vec2 closePoint)
{
    if (tapState == 0) {
        pressAt(openPoint);
        return;
    }
    pressAt(closePoint);
    sayLater(kCloseTheTap);
}

// A null line becomes empty text, because a std::string must not be built from a null pointer.
void StepListCore::sayLater(const char* line) { sayAfter(kVoiceDelay, line ? line : ""); }

void StepListCore::sayAfter(float delay, const std::string& line) const { kit::sayAfter(setup_.speaker, delay, line); }

// The callable runs when the delay ends, not now, so whatever it captures must still exist then.
void StepListCore::speakStepLater(const std::function<const char*()>& lineNow)
{
    if (!setup_.speaker)
        return;
    setup_.speaker->runAction(pf::Sequence::create(
        pf::DelayTime::create(kVoiceDelay),
        pf::CallFunc::create([lineNow] { TextToSpeechController::text_To_Speech(lineNow(), strVocalLang); })));
}

// The commit is cleared and the step raised before showHint runs, since showHint reads the step.
// With step 4 committed, showHint already sees step 5 and nodes that answer again.
void StepListCore::followUp()
{
    committed_ = kNoStep;
    if (setup_.step)
        ++*setup_.step;
    if (setup_.showHint)
        setup_.showHint();
}

bool StepListCore::isBusy() const
{
    return setup_.busy && !isIdle(setup_.busy);
}

// The delay does nothing but run, which is what isBusy looks for. Overlapping locks do not add up:
// the marker is busy until the last of them ends.
void StepListCore::lock(float seconds)
{
    if (setup_.busy)
        setup_.busy->runAction(pf::DelayTime::create(seconds));
}

// Counts every action, an eye-catcher too, so it is stricter than runsNoMove. The node must not be
// null.
bool StepListCore::isIdle(const pf::Node* node)
{
    return node->getNumberOfRunningActions() == 0;
}

bool StepListCore::isStill(const pf::Node* node) const { return kit::isStill(node, setup_.scene); }

bool StepListCore::answers(const pf::Node* node) const { return !isCommitted() && isStill(node); }

bool StepListCore::takes(const pf::Node* node, pf::Vec2 point) const
{
    return node && holds(node, point) && answers(node);
}

bool StepListCore::canPick(const pf::Node* node, pf::Vec2 point) const { return takes(node, point) && !isBusy(); }

// Keeps the step's number instead of a flag, so a commit lapses by itself when the scene changes
// the step: committed at 3, the test is false at 4.
void StepListCore::commit() { committed_ = currentStep(); }

bool StepListCore::isCommitted() const { return committed_ != kNoStep && committed_ == currentStep(); }

// Without a node or an action there is no end to wait for, so the follow-up runs at once and the
// step list does not stall.
void StepListCore::followUpAfter(pf::Node* node, pf::Action* action)
{
    commit();
    if (!node || !action) {
        followUp();
        return;
    }
    node->runAction(pf::Sequence::create(action, pf::CallFunc::create([this] { followUp(); })));
}

bool StepListCore::holds(const pf::Node* node, pf::Vec2 point) { return fingerOn(node, point); }

bool StepListCore::meets(const pf::Node* a, const pf::Node* b) { return heldMeets(a, b); }

bool StepListCore::meets(const pf::Node* a, const pf::Rect& r) { return heldMeets(a, r); }

// With `from` 100 and `by` 20, opacity 115 drops to 95 (false), the next stroke sets 0 (true), and
// later strokes return false.
bool StepListCore::rubOff(pf::Node* spot, int from, int by)
{
    const int o = spot->getOpacity();
    if (o == 0)
        return false;
    // The stroke that would take it to 0 is the finishing one.
    if (o >= from && o > by) {
        spot->setOpacity(static_cast<std::uint8_t>(o - by));
        return false;
    }
    spot->setOpacity(0);
    return true;
}

// With `cutoff` 200 and `by` 30, opacity 180 rises to 210 (false), the next stroke sets 255
// (true), and later strokes return false.
bool StepListCore::rubOn(pf::Node* spot, int cutoff, int by)
{
    const int o = spot->getOpacity();
    if (o == 255)
        return false;
    // The stroke that would fill it is the finishing one, so it still counts.
    if (o >= cutoff || o + by >= 255) {
        spot->setOpacity(255);
        return true;
    }
    spot->setOpacity(static_cast<std::uint8_t>(o + by));
    return false;
}

void StepListCore::slideIn(pf::Node* tool, pf::Vec2 to, float delay, float seconds, std::function<void()> arrived)
{
    std::vector<pf::Action*> steps;
    if (delay > 0.0f)
        steps.push_back(pf::DelayTime::create(delay));
    steps.push_back(pf::MoveTo::create(seconds, to));
    if (arrived)
        steps.push_back(pf::CallFunc::create(std::move(arrived)));
    tool->runAction(pf::Sequence::create(steps));
}

// A running eye-catcher also blocks the puff, because isIdle counts it.
void StepListCore::puff(pf::Sprite* tool, std::initializer_list<const char*> frames, float perFrame, unsigned loops,
                        bool restore)
{
    if (!tool || !isIdle(tool))
        return;
    pf::Animation animation;
    animation.frames.assign(frames.begin(), frames.end());
    animation.delayPerFrame = perFrame;
    animation.loops = loops;
    animation.restoreOriginalFrame = restore;
    tool->runAction(pf::Animate::create(animation));
}

void StepListCore::pick(pf::Node* item)
{
    hideHint();
    setting_penal::TapSound();
    hold(item);
}

// Home is wherever the item stands now, so ask canPick first: an item picked in flight would take
// a point on its way as its home.
void StepListCore::hold(pf::Node* item)
{
    home = item->getPosition();
    dragging = true;
}

// The flag is cleared even for a null item, but `after` does not run then.
void StepListCore::returnHome(pf::Node* item, float seconds, std::function<void()> after)
{
    dragging = false;
    if (!item)
        return;
    if (after)
        item->runAction(pf::Sequence::create(pf::MoveTo::create(seconds, home), pf::CallFunc::create(std::move(after))));
    else
        item->runAction(pf::MoveTo::create(seconds, home));
}

// The item lands and the pointer returns after 0.5 s, while the busy marker makes canPick refuse
// for another 0.5 s.
void StepListCore::missedDrop(pf::Node* item)
{
    dragging = false;
    lock(kMissLock);
    reshowLater(kReshowDelay);
    returnHome(item);
}

void StepListCore::reshowLater(float delay)
{
    if (!setup_.scene || !setup_.showHint)
        return;
    std::function<void()> show = setup_.showHint;
    setup_.scene->scheduleOnce([show](float) { show(); }, delay, kReshowKey);
}

bool StepListCore::rubSound(const std::string& file, float resetAfter, bool loop)
{
    if (soundFlag)
        return false;
    soundFlag = true;
    // The id must be kept before resetSndLater, which binds its timer to soundId.
    soundId = pf::Audio::get().playEffect(file, loop);
    resetSndLater(resetAfter);
    return true;
}

void StepListCore::resetSndLater(float seconds)
{
    if (!setup_.scene)
        return;
    // Each sound has its own reset, bound to its id: a reset that comes after
    // a newer sound took over the flag ends only the sound it was meant for.
    const unsigned id = soundId;
    setup_.scene->scheduleOnce([this, id](float) { resetSndOf(id); }, seconds, kResetSndKey + std::to_string(id));
}

// If sound 8 took over from sound 7, the reset of 7 stops only 7, and the flag stays set for 8.
void StepListCore::resetSndOf(unsigned id)
{
    if (id == soundId)
        resetSnd();
    else
        pf::Audio::get().stopEffect(id);
}

void StepListCore::resetSnd()
{
    soundFlag = false;
    pf::Audio::get().stopEffect(soundId);
}

bool StepListCore::onBackKey(int keyCode)
{
    if (!setup_.scene || !handleBackKey(BackKey::Activity, setup_.scene, keyCode))
        return false;
    // Its resetSnd was just cancelled with the other timers.
    soundFlag = false;
    return true;
}

} // namespace kit
