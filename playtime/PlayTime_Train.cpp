/*
 * Runs a building game in stages and then a small remote-controlled animation. itemsOf and
 * targetsOf map the stage number to its sprites and goals, so the same drag code serves tracks,
 * signals and parts. placeItem ends a drag and calls nextStage once the stage's items all carry
 * the placed tag; nextStage grows in the next set or, after the parts, slides in the remote. From
 * then on touches go to pressRemote, which keeps the run state in the train's tag. Hints follow
 * stage and drag, so both must be up to date before hintfunc is called.
 */
#include "playtime/PlayTime_Train.h"

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kMatAt{1147, 379};
constexpr Vec2 kBabyAt{1144, 560};

// Both points are in design coordinates, and init converts them. The table order gives the item
// numbers, so entry i belongs to sprite i and target i.
struct Item {
    Vec2 start;
    Vec2 target;
};
constexpr Item kTracks[] = {{{1140, 220}, {673, 392}}, {{1056, 223}, {296, 391}}};
// Close to the midpoint of the two laid pieces, (673 + 296) / 2 = 484.5, so the whole track takes
// their place without a visible jump.
constexpr Vec2 kWholeTrackAt{483, 392};
constexpr Item kSignals[] = {{{1010, 221}, {962, 454}}, {{1251, 218}, {95, 554}}};
constexpr Item kParts[] = {
    {{937, 242}, {391, 555}},  {{1061, 292}, {768, 530}}, {{1094, 188}, {531, 547}},
    {{1179, 290}, {650, 545}}, {{1180, 225}, {622, 520}},
};

constexpr Vec2 kTrainAt{481, 449};
constexpr int kTrainFrames = 11;
constexpr float kTrainFrameTime = 0.3f;
constexpr Vec2 kRemoteAway{1670, 286};
// In design units to the left: from x 1670 the remote comes to rest at 1170, between go at 1102
// and stop at 1233.
constexpr float kRemoteSlide = 500.0f;
constexpr float kRemoteTime = 0.5f;
constexpr std::uint8_t kRemoteOpacity = 250;
constexpr Vec2 kGoAt{1102, 346};
constexpr Vec2 kStopAt{1233, 348};
constexpr Vec2 kGoPointer{1094, 350};
constexpr float kGoPointerWait = 1.0f;

constexpr const char* kLine = "Assamble the train track";
constexpr const char* kTrainSound = "trainMoveSound.mp3";
constexpr float kStartWait = 0.5f;
constexpr float kGrow = 0.5f;

} // namespace

pf::Scene* PlayTime_Train::createScene() { return kit::createScene<PlayTime_Train>(); }

PlayTime_Train* PlayTime_Train::create() { return kit::create<PlayTime_Train>(); }

bool PlayTime_Train::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::startPlayTimeGame(this, "PlaytimeTrain", {.mat = kMatAt, .baby = kBabyAt});

    // Creates a sprite at scale 0, so each stage can grow its items in when its turn comes.
    auto unseen = [this](const std::string& picture, Vec2 at) {
        pf::Sprite* s = pf::Sprite::create(picture);
        s->setPosition(design.at(at.x, at.y));
        s->setScale(0.0f);
        addChild(s, 0);
        return s;
    };
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        tracks[i] = unseen(kit::numbered("PlayTimeTrain_Track_", i + 1), kTracks[i].start);
        trackTargets[i] = design.at(kTracks[i].target.x, kTracks[i].target.y);
    }
    wholeTrack = unseen(kit::numbered("PlayTimeTrain_Track_", 3), kWholeTrackAt);
    // Hidden as well as scaled to 0: it grows along with the two pieces at the start, so the first
    // go only has to switch its visibility.
    wholeTrack->setVisible(false);
    for (std::size_t i = 0; i < signals.size(); ++i) {
        signals[i] = unseen(kit::numbered("PlayTime_Train_Signal_", i + 1), kSignals[i].start);
        signalTargets[i] = design.at(kSignals[i].target.x, kSignals[i].target.y);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i] = unseen(kit::numbered("PlayTimeTrain_Part_", i + 1), kParts[i].start);
        partTargets[i] = design.at(kParts[i].target.x, kParts[i].target.y);
    }

    train = unseen("PlayTimeTrain_Anim1.png", kTrainAt);
    remote = pf::Sprite::create("PlayTime_Train_Rimote.png");
    remote->setOpacity(kRemoteOpacity);
    remote->setPosition(design.at(kRemoteAway.x, kRemoteAway.y));
    addChild(remote, 0);
    // The two press areas stand at their final places from the start and do not travel with the
    // remote. They stay invisible; only their boxes are tested.
    goArea = pf::Sprite::create("PlayTime_Train_Rimote_btnPress.png");
    goArea->setPosition(design.at(kGoAt.x, kGoAt.y));
    goArea->setVisible(false);
    addChild(goArea, 0);
    kit::declareHitArea(goArea, "go");
    stopArea = pf::Sprite::create("PlayTime_Train_Rimote_btnPress.png");
    stopArea->setPosition(design.at(kStopAt.x, kStopAt.y));
    stopArea->setVisible(false);
    addChild(stopArea, 0);
    kit::declareHitArea(stopArea, "stop");

    stage = kTrackStage;
    kit::sayAfter(this, kStartWait, kLine);
    // The first items grow and get their arrows when the spoken line is due, 0.5 s after the
    // start.
    runAction(pf::Sequence::create(pf::DelayTime::create(kStartWait), pf::CallFunc::create([this] {
                                       for (pf::Sprite* s : {tracks[0], tracks[1], wholeTrack})
                                           s->runAction(pf::ScaleTo::create(kGrow, 1.0f));
                                       hintfunc();
                                   })));

    kit::listenForTouches(this);
    return true;
}

std::span<pf::Sprite* const> PlayTime_Train::itemsOf(int s) const
{
    // The spans look into the member arrays and copy nothing. The remote stage has no items and
    // gets an empty span, so loops over it do nothing, but indexing it would be invalid.
    switch (s) {
    case kTrackStage: return tracks;
    case kSignalStage: return signals;
    case kPartStage: return parts;
    default: return {};
    }
}

std::span<const Vec2> PlayTime_Train::targetsOf(int s) const
{
    switch (s) {
    case kTrackStage: return trackTargets;
    case kSignalStage: return signalTargets;
    case kPartStage: return partTargets;
    default: return {};
    }
}

void PlayTime_Train::hintfunc()
{
    // Old pointers are cleared first, so each call leaves just those that fit the present state,
    // and none in the remote stage.
    hint->HideAllHints();
    if (stage > kPartStage)
        return;
    const auto items = itemsOf(stage);
    if (drag.dragging && drag.held != 0) {
        hint->ShowArrowHint(0.0f, targetsOf(stage)[static_cast<std::size_t>(drag.held - 1)]);
        return;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->getTag() != kit::kPlacedTag)
            hint->ShowMultiArrowHint(static_cast<int>(i) + 1, items[i]->getPosition());
}

void PlayTime_Train::onKeyReleased(int, pf::Event*) {}

void PlayTime_Train::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    // The remote stage branches off before itemsOf, as it has nothing to drag.
    if (stage == kRemoteStage) {
        pressRemote(p);
        return;
    }
    const auto items = itemsOf(stage);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Not while it grows in or glides back: the picked number is the lock.
        if (!drag.canPick(items[i], p))
            continue;
        setting_penal::TapSound();
        drag.pick(static_cast<int>(i) + 1, items[i]);
        hintfunc();
        return;
    }
}

void PlayTime_Train::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // Besides idle moves, this turns away the remote stage, whose empty spans must not be indexed.
    if (kit::exitGuard() || !drag.dragging || drag.held == 0 || stage > kPartStage)
        return;
    pf::Sprite* item = itemsOf(stage)[static_cast<std::size_t>(drag.held - 1)];
    kit::PlaceDrag::follow(item, kit::touchPoint(this, touches));
    if (kit::PlaceDrag::covers(item, targetsOf(stage)[static_cast<std::size_t>(drag.held - 1)]))
        placeItem(drag.held);
}

void PlayTime_Train::placeItem(int number)
{
    pf::Sprite* item = itemsOf(stage)[static_cast<std::size_t>(number - 1)];
    item->runAction(pf::MoveTo::create(kit::kPlayGlide, targetsOf(stage)[static_cast<std::size_t>(number - 1)]));
    drag.place(item);
    // The tag and the release both come before hintfunc: with an item still held it would point at
    // that item's target instead of at the items left over.
    drag.letGo();
    hintfunc();
    // The item just placed counts while it is still gliding, so the next stage begins without
    // waiting for it.
    for (const pf::Sprite* each : itemsOf(stage))
        if (each->getTag() != kit::kPlacedTag)
            return;
    nextStage();
}

void PlayTime_Train::nextStage()
{
    hint->HideAllHints();
    ++stage;
    if (stage == kSignalStage || stage == kPartStage) {
        for (pf::Sprite* item : itemsOf(stage))
            item->runAction(pf::ScaleTo::create(kGrow, 1.0f));
        hintfunc();
        return;
    }
    // The slide takes 0.5 s and the pointer comes after 1 s, so go can already be pressed in the
    // half second between; hasRun then suppresses the pointer.
    remote->runAction(pf::MoveBy::create(kRemoteTime, {-kRemoteSlide * scaleX, 0.0f}));
    // Only for a child who has not found the go button yet.
    runAction(pf::Sequence::create(pf::DelayTime::create(kGoPointerWait), pf::CallFunc::create([this] {
                                       if (!hasRun)
                                           hint->pressHint(0.0f, design.at(kGoPointer.x, kGoPointer.y));
                                   })));
}

void PlayTime_Train::pressRemote(Vec2 p)
{
    // The buttons are the remote's: not while it slides in.
    if (remote->getNumberOfRunningActions() > 0)
        return;
    // The tag check makes a second go do nothing while the train runs; otherwise the sound would
    // be started again on top of itself.
    if (goArea->getBoundingBox().contains(p) && train->getTag() != kRunning) {
        hint->HideAllHints();
        pf::Audio::get().playEffect(kTrainSound, true);
        // The single pieces and parts give way to the whole track and the animated train. The
        // signals stay in view.
        for (pf::Sprite* s : {tracks[0], tracks[1]})
            s->setVisible(false);
        for (pf::Sprite* s : parts)
            s->setVisible(false);
        wholeTrack->setVisible(true);
        train->setVisible(true);
        train->setScale(1.0f);
        // A stop before the first go paused a train with nothing to run yet.
        train->resume();
        // The animation is created on the first go only. After a stop it is still attached to the
        // paused train, so resume is enough and it goes on from where it stood.
        if (train->getNumberOfRunningActions() == 0) {
            pf::Animation run;
            run.frames = kit::numberedFrames("PlayTimeTrain_Anim", kTrainFrames);
            // 11 frames of 0.3 s make a cycle of 3.3 s.
            run.delayPerFrame = kTrainFrameTime;
            train->runAction(pf::RepeatForever::create(pf::Animate::create(run)));
        }
        train->setTag(kRunning);
        hasRun = true;
        return;
    }
    if (stopArea->getBoundingBox().contains(p) && train->getTag() != kStopped) {
        // Silences all effects, not just the train's. The pieces hidden by go stay hidden, and the
        // train stays where it is.
        pf::Audio::get().stopAllEffects();
        train->pause();
        train->setTag(kStopped);
    }
}

void PlayTime_Train::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard())
        return;
    if (drag.dragging && drag.held != 0 && stage <= kPartStage) {
        pf::Sprite* item = itemsOf(stage)[static_cast<std::size_t>(drag.held - 1)];
        // The hold ends only when the item is back, so no other can be picked during the glide.
        // dragging is cleared at once below, so moves in that time have no effect.
        drag.sendBack(item, drag.returnPoint, [this] { drag.letGo(); });
    }
    drag.dragging = false;
}
