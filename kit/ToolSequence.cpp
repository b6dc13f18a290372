/*
 * Drives scenes where tools are used in turn, partly in the main room and partly in pop-up views
 * with step counters of their own. The view that is open decides which counter and instruction
 * table apply; with none open, the main step and main table do. Delayed driver and voice calls run
 * as tagged actions on a private timer node, one pending call per key. The rub helpers work on a
 * spot's opacity and report to the caller, who moves the counters on.
 */
#include "kit/ToolSequence.h"

#include <algorithm>

#include "game/GameApp.h"
#include "kit/Hint.h"
#include "kit/SceneSkeleton.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace kit {

namespace {
const std::string kDriverKey = "ShowNextTool";
const std::string kVoiceKey = "playVocal";
constexpr int kFirstTimerTag = 7100;
} // namespace

// Every slot starts as "", so a step without a line yields empty text. Lines outside the table are
// dropped, and of two lines for one step the later wins.
InstructionTable::InstructionTable(std::initializer_list<Line> lines)
{
    lines_.fill("");
    for (const Line& l : lines)
        if (l.first >= 0 && static_cast<std::size_t>(l.first) < lines_.size())
            lines_[static_cast<std::size_t>(l.first)] = l.second;
}

const char* InstructionTable::at(int counter) const
{
    return counter >= 0 && static_cast<std::size_t>(counter) < lines_.size() ? lines_[static_cast<std::size_t>(counter)]
                                                                               : "";
}

// Without a hit point of its own, the scene's speaker node is the one that placeHitPoint moves and
// scales.
void ToolSequence::setup(const ToolSequenceSetup& s)
{
    seq_ = s;
    if (!seq_.hitPoint)
        seq_.hitPoint = seq_.speaker;
    StepListCore::setup({.scene = s.scene, .hint = s.hint, .speaker = s.speaker, .busy = s.busy, .step = s.step,
                         .showHint = s.driver, .lastArrow = kRoomArrows});
}

// The returned index counts only views with a sub-step: after one touch view, the next two stepped
// views get 0 and 1. The counter is read through its pointer later, so it must outlive this
// object's use of it.
int ToolSequence::addView(pf::Node* view, int* subStep, InstructionTable lines, float openScale)
{
    views_.push_back({view, subStep, lines, openScale});
    return static_cast<int>(std::count_if(views_.begin(), views_.end(), [](const View& v) { return v.subStep; })) - 1;
}

void ToolSequence::addTouchView(pf::Node* view, float openScale) { views_.push_back({view, nullptr, {}, openScale}); }

// The comparison is exact, so a view still growing or shrinking is not open, and `openScale` must
// be the very value its opening motion ends on.
bool ToolSequence::isOpenAt(const pf::Node* view, float openScale) { return view && view->getScaleX() == openScale; }

bool ToolSequence::isViewOpen(int index) const
{
    int i = 0;
    for (const View& v : views_) {
        if (!v.subStep)
            continue;
        if (i++ == index)
            return isOpenAt(v.node, v.openScale);
    }
    return false;
}

// If several stepped views are open, the one added first wins. Touch views are skipped and take no
// index.
int ToolSequence::openView() const
{
    int i = 0;
    for (const View& v : views_) {
        if (!v.subStep)
            continue;
        if (isOpenAt(v.node, v.openScale))
            return i;
        ++i;
    }
    return kNoView;
}

// Touch views count here too, which is what addTouchView registers them for.
bool ToolSequence::viewsMoving() const
{
    return std::any_of(views_.begin(), views_.end(), [](const View& v) { return PopupView::isMoving(v.node); });
}

int ToolSequence::currentCounter() const
{
    const int open = openView();
    if (open == kNoView)
        return currentStep();
    int i = 0;
    for (const View& v : views_) {
        if (!v.subStep)
            continue;
        if (i++ == open)
            return *v.subStep;
    }
    return currentStep();
}

const char* ToolSequence::lineOf(int view, int counter) const
{
    if (view == kNoView)
        return mainLines_.at(counter);
    int i = 0;
    for (const View& v : views_) {
        if (!v.subStep)
            continue;
        if (i++ == view)
            return v.lines.at(counter);
    }
    return "";
}

// Only a new touch waits for moving views; a drag that has already begun may still move and end.
bool ToolSequence::acceptBegan() { return !exitGuard() && !viewsMoving(); }

bool ToolSequence::acceptMoved() const { return !exitGuard(); }

bool ToolSequence::acceptEnded() { return !exitGuard(); }

void ToolSequence::playVocal()
{
    if (!seq_.speaker)
        return;
    // The table is the one open now; its entry is read when the line is said.
    const int view = openView();
    const float delay = view == kNoView ? seq_.mainVoiceDelay : seq_.viewVoiceDelay;
    const int* counter = seq_.step;
    if (view != kNoView) {
        int i = 0;
        for (const View& v : views_)
            if (v.subStep && i++ == view)
                counter = v.subStep;
    }
    seq_.speaker->runAction(pf::Sequence::create(pf::DelayTime::create(delay), pf::CallFunc::create([this, view, counter] {
        TextToSpeechController::text_To_Speech(lineOf(view, counter ? *counter : 0), strVocalLang);
    })));
}

void ToolSequence::showNextToolAfter(float delay)
{
    std::function<void()> driver = seq_.driver;
    later(kDriverKey, delay, [driver] {
        if (driver)
            driver();
    });
}

void ToolSequence::playVocalAfter(float delay) { later(kVoiceKey, delay, [this] { playVocal(); }); }

// Created on first use as a child of the scene. Waits run here as actions, so the back key's
// cancelling of scene timers does not touch them, and they do not make the busy marker busy.
pf::Node* ToolSequence::timers()
{
    if (!timerNode_ && seq_.scene) {
        timerNode_ = pf::Node::create();
        seq_.scene->addChild(timerNode_);
    }
    return timerNode_;
}

// A second call with the same key replaces the waiting one and starts its delay afresh; different
// keys wait side by side. Tags follow the order of first use, 7100 and then 7101.
void ToolSequence::later(const std::string& key, float delay, std::function<void()> fn)
{
    pf::Node* node = timers();
    if (!node)
        return;
    auto known = std::find_if(keys_.begin(), keys_.end(), [&key](const auto& k) { return k.first == key; });
    if (known == keys_.end()) {
        keys_.emplace_back(key, kFirstTimerTag + static_cast<int>(keys_.size()));
        known = keys_.end() - 1;
    }
    const int tag = known->second;
    // The old wait has to go before the new one starts, or both would call back.
    node->stopActionByTag(tag);
    pf::Action* wait = pf::Sequence::create(pf::DelayTime::create(delay), pf::CallFunc::create(std::move(fn)));
    wait->setTag(tag);
    node->runAction(wait);
}

bool ToolSequence::isPending(const std::string& key) const
{
    if (!timerNode_)
        return false;
    const auto known = std::find_if(keys_.begin(), keys_.end(), [&key](const auto& k) { return k.first == key; });
    return known != keys_.end() && timerNode_->getActionByTag(known->second);
}

bool ToolSequence::openPopup(pf::Node* view, const PopupMotion& motion, std::function<void()> after)
{
    return PopupView::open(view, motion, std::move(after));
}

bool ToolSequence::closePopup(pf::Node* view, const PopupMotion& motion, std::function<void()> after)
{
    return PopupView::close(view, motion, std::move(after));
}

// A fade time of 0 sets the opacity at once, even before the delay; a negative one leaves it
// alone. A positive one fades first and moves afterwards: delay 0.2, fade 0.3 and move 1.0 bring
// `then` after 1.5 s.
void ToolSequence::toolExit(pf::Node* tool, const ToolExit& how, std::function<void()> then)
{
    std::vector<pf::Action*> steps;
    if (how.delay > 0.0f)
        steps.push_back(pf::DelayTime::create(how.delay));
    if (how.fadeSeconds == 0.0f)
        tool->setOpacity(how.fadeTo);
    else if (how.fadeSeconds > 0.0f)
        steps.push_back(pf::FadeTo::create(how.fadeSeconds, how.fadeTo));
    steps.push_back(pf::MoveBy::create(how.seconds, at(how.by)));
    if (then)
        steps.push_back(pf::CallFunc::create(std::move(then)));
    tool->runAction(pf::Sequence::create(steps));
}

// Unlike the core's canPick, this one does not ask whether the step is committed, and it heeds the
// busy marker only on request.
bool ToolSequence::canPick(const pf::Node* node, pf::Vec2 point, bool needIdleRoom) const
{
    return isLiveHit(node, point) && isStill(node) && !(needIdleRoom && isBusy());
}

// Stores no home position, so sendHome must be given the place to return to.
void ToolSequence::grab()
{
    dragging = true;
    setting_penal::TapSound();
}

// The drag ends at once, even with a delay. During the wait and the flight the tool runs an
// action, so canPick refuses it.
void ToolSequence::sendHome(pf::Node* tool, pf::Vec2 to, float seconds, float delay)
{
    dragging = false;
    if (!tool)
        return;
    if (delay > 0.0f)
        tool->runAction(pf::Sequence::create(pf::DelayTime::create(delay), pf::MoveTo::create(seconds, to)));
    else
        tool->runAction(pf::MoveTo::create(seconds, to));
}

void ToolSequence::placeHitPoint(pf::Vec2 point, float scale)
{
    if (!seq_.hitPoint)
        return;
    seq_.hitPoint->setPosition(point);
    seq_.hitPoint->setScale(scale * seq_.scaleX, scale * seq_.scaleY);
}

void ToolSequence::arrowAt(float delay, pf::Vec2 point)
{
    if (!seq_.hint)
        return;
    seq_.hint->HideArrowHint();
    seq_.hint->ShowArrowHint(delay, point);
}

void ToolSequence::hideAllArrows()
{
    if (seq_.hint)
        seq_.hint->HideAllMultiArrowHint();
}

// Opacity must equal `from` exactly, so with a different `to` each spot is counted once, and
// callers can add up the results. `meets` is asked only about spots still at `from`.
int ToolSequence::touchWipe(std::span<pf::Sprite* const> spots, std::uint8_t from, std::uint8_t to,
                            const std::function<bool(const pf::Node*)>& meets)
{
    int set = 0;
    for (pf::Sprite* spot : spots) {
        if (spot->getOpacity() != from || !meets(spot))
            continue;
        spot->setOpacity(to);
        ++set;
    }
    return set;
}

// With `by` 20 and `zeroBelow` 50, opacity 60 goes to 40 and then to 0. The clamp matters because
// 10 - 20 would wrap to 246 in eight bits.
std::uint8_t ToolSequence::lower(pf::Node* spot, int by, int zeroBelow)
{
    const int o = spot->getOpacity();
    const int next = o < zeroBelow ? 0 : std::max(0, o - by);
    spot->setOpacity(static_cast<std::uint8_t>(next));
    return spot->getOpacity();
}

// A stroke above the floor returns false even if it reaches 0. With `by` 30 and `floor` 50, 100
// goes to 70, then 40, and the third stroke returns true. Unlike rubOff, a spot already at 0
// returns true again, so callers must not count it twice.
bool ToolSequence::rubOut(pf::Node* spot, int by, int floor)
{
    if (spot->getOpacity() > floor) {
        lower(spot, by, 0);
        return false;
    }
    spot->setOpacity(0);
    return true;
}

// With `by` 60 and `cutOff` 200, 180 rises to 240 (false) and the next stroke fills it (true). A
// full spot keeps returning true.
bool ToolSequence::rubIn(pf::Node* spot, int by, int cutOff)
{
    if (spot->getOpacity() < cutOff) {
        raise(spot, by);
        return false;
    }
    spot->setOpacity(255);
    return true;
}

// The sum is an int and is capped before the cast: 240 + 30 gives 255, where eight bits would wrap
// to 14.
std::uint8_t ToolSequence::raise(pf::Node* spot, int by)
{
    spot->setOpacity(static_cast<std::uint8_t>(std::min(255, spot->getOpacity() + by)));
    return spot->getOpacity();
}

} // namespace kit
