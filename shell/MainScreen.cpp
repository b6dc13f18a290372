/*
 * Builds the title screen as a set of sprites that each run their own endless action, so no
 * per-frame update is needed. init places them, starts the entrance of the play button and the
 * title, and schedules func_imgAction to take over those two once the entrance is done. It then
 * checks whether a store review is due. A touch on the play button leads to the side menu after a
 * short pulse.
 */
#include "shell/MainScreen.h"

#include <string>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/AssetNames.h"
#include "kit/TextToSpeechController.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Ease.h"
#include "platform/Store.h"

namespace {

constexpr const char* kScreenName = "MainScreen";
constexpr const char* kSpokenTitle = "Quellory Life Simulator";
constexpr const char* kClick = "Button_Click.mp3";

constexpr int kDogZ = 5;
constexpr std::size_t kDogFrames = 4;
constexpr float kDogFrameTime = 0.1f;
constexpr pf::Vec2 kDogHome{88.0f, 177.0f};
constexpr pf::Vec2 kDogFar{1224.0f, 181.0f};
// Seconds for one way. Out and back make a round of 10 s, at about 227 units a second over the
// 1136 units between the two ends.
constexpr float kDogWalk = 5.0f;

// A cloud drifts across, hides, jumps back and shows again.
struct CloudDrift {
    pf::Vec2 from;
    pf::Vec2 to;
};
constexpr CloudDrift kCloud1{{152.0f, 732.0f}, {1500.0f, 732.0f}};
constexpr CloudDrift kCloud2{{1263.0f, 664.0f}, {-100.0f, 664.0f}};
// Each cloud covers its path in 40 s and is then moved back in 1 s while hidden, so a round lasts
// 41 s. The first drifts right and the second left.
constexpr float kCloudDrift = 40.0f;
constexpr float kCloudBack = 1.0f;

constexpr pf::Vec2 kPlayAt{340.0f, 252.0f};
constexpr float kPlayGrow = 1.0f;
constexpr float kPulseStep = 0.5f;
constexpr float kPulse = 1.1f;

constexpr pf::Vec2 kTitleAbove{317.0f, 1500.0f};
constexpr pf::Vec2 kTitleRest{317.0f, 517.0f};
constexpr float kTitleDrop = 1.0f;
constexpr float kTitleElasticPeriod = 1.0f;
constexpr pf::Vec2 kTitleJumpTo{284.0f, 533.0f};
constexpr float kTitleJump = 5.0f;
constexpr float kTitleJumpHeight = 60.0f;
constexpr int kTitleJumps = 2;

constexpr pf::Vec2 kFamilyAt{976.0f, 431.0f};
constexpr pf::Vec2 kSunAt{658.0f, 744.0f};
constexpr float kBlinkShut = 0.15f;

// Later than the entrances of the play button and the title, which take 1 s each. Started sooner,
// the endless loops would work on the same scale and position as the entrance actions.
constexpr float kImgActionAt = 2.2f;

// The three review requests: key and the days after the first launch's day.
struct ReviewRequest {
    const char* key;
    int daysAfter;
};
// Checked from the front, so an earlier request goes before a later one when both are due.
constexpr ReviewRequest kReviews[] = {{"1Rew", 0}, {"2Rew", 2}, {"3Rew", 6}};

// The sprite is returned without a parent; the caller has to add it to the layer.
pf::Sprite* placed(const char* picture, pf::Vec2 at, float sx, float sy)
{
    pf::Sprite* s = pf::Sprite::create(picture);
    s->setPosition(at);
    s->setScale(sx, sy);
    return s;
}

// One endless blink for a closed-eyes picture: hidden for "before" seconds, shown for 0.15 s, then
// hidden again for "after" seconds. An "after" of zero adds no step. The round of blink(0.1, 1.0)
// lasts 0.1 + 0.15 + 1.0 = 1.25 s, and that of blink(1.5, 0) lasts 1.65 s.
pf::Action* blink(float before, float after)
{
    std::vector<pf::Action*> steps{pf::DelayTime::create(before), pf::Show::create(),
                                   pf::DelayTime::create(kBlinkShut), pf::Hide::create()};
    if (after > 0.0f)
        steps.push_back(pf::DelayTime::create(after));
    return pf::RepeatForever::create(pf::Sequence::create(steps));
}

} // namespace

pf::Scene* MainScreen::createScene() { return kit::createScene<MainScreen>(); }

MainScreen* MainScreen::create() { return kit::create<MainScreen>(); }

bool MainScreen::init()
{
    if (!pf::Layer::init())
        return false;
    const kit::DesignFactors design = kit::beginScreen(this, {.screenName = kScreenName});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;

    background = placed("MainScreen_Bg.png", {683.0f, 384.0f}, scaleX, scaleY);
    addChild(background);

    dog = placed("Ms_Dog_1.png", kDogHome, scaleX, scaleY);
    addChild(dog, kDogZ);
    pf::Animation wagging;
    wagging.frames = kit::numberedFrames("Ms_Dog_", kDogFrames);
    wagging.delayPerFrame = kDogFrameTime;
    dog->runAction(pf::RepeatForever::create(pf::Animate::create(wagging)));
    // Runs beside the frame animation: one action changes the picture, the other the position. The
    // flip at each end turns the dog to face the way it walks next, and the last one restores the
    // starting state for the next round.
    dog->runAction(pf::RepeatForever::create(
        pf::Sequence::create(pf::MoveTo::create(kDogWalk, kDogFar), pf::FlipX::create(true),
                             pf::MoveTo::create(kDogWalk, kDogHome), pf::FlipX::create(false))));

    // Both clouds start from the park's cloud and take their own picture.
    const std::pair<pf::Sprite**, const char*> clouds[] = {{&cloud1, "ms_cloud1.png"}, {&cloud2, "ms_cloud2.png"}};
    const CloudDrift drifts[] = {kCloud1, kCloud2};
    for (std::size_t i = 0; i < 2; ++i) {
        pf::Sprite* cloud = placed("Parkgame_cloud.png", drifts[i].from, scale, scale);
        // The position and scale set by placed stay as they are; this call changes the picture.
        cloud->setTexture(clouds[i].second);
        *clouds[i].first = cloud;
        addChild(cloud);
        cloud->runAction(pf::RepeatForever::create(
            pf::Sequence::create(pf::MoveTo::create(kCloudDrift, drifts[i].to), pf::Hide::create(),
                                 pf::MoveTo::create(kCloudBack, drifts[i].from), pf::Show::create())));
    }

    // Starts at scale zero, so the button grows out of nothing to its full size.
    playButton = placed("MainScreen_play.png", kPlayAt, 0.0f, 0.0f);
    addChild(playButton);
    playButton->runAction(pf::EaseBackInOut::create(pf::ScaleTo::create(kPlayGrow, scale)));

    title = placed("MainScreen_Title.png", kTitleAbove, scaleX, scaleY);
    addChild(title);
    // The speech is the last step of the sequence, so the title is spoken when it has landed, one
    // second after the start.
    title->runAction(pf::Sequence::create(
        pf::EaseElasticIn::create(pf::MoveTo::create(kTitleDrop, kTitleRest), kTitleElasticPeriod),
        pf::CallFunc::create([] { TextToSpeechController::text_To_Speech(kSpokenTitle, strVocalLang); })));

    family = placed("ms_Character.png", kFamilyAt, scaleX, scaleY);
    addChild(family);

    // Placed at the same point as the family picture, so that the closed eyes fall on the faces.
    boyBlink = placed("ms_BoyEyeblink.png", kFamilyAt, scaleX, scaleY);
    motherBlink = placed("ms_MotherEyeblink.png", kFamilyAt, scaleX, scaleY);
    girlBlink = placed("ms_GirlEyeblink.png", kFamilyAt, scaleX, scaleY);
    for (pf::Sprite* eyes : {boyBlink, motherBlink, girlBlink}) {
        // Hidden from the start, because the blink begins with a wait and would otherwise show the
        // eyes shut during it. The different round lengths keep the three from blinking in step.
        eyes->setVisible(false);
        addChild(eyes);
    }
    boyBlink->runAction(blink(1.5f, 0.0f));
    motherBlink->runAction(blink(1.8f, 0.0f));
    girlBlink->runAction(blink(0.1f, 1.0f));

    sun = placed("ms_sun.png", kSunAt, scaleX, scaleY);
    addChild(sun);

    scheduleOnce(&MainScreen::func_imgAction, kImgActionAt);
    kit::listenForTouches(this);
    reviewSchedule();
    return true;
}

void MainScreen::func_imgAction(float)
{
    // A round of 2 s in four steps: wider, taller, larger both ways, then back to rest. Ending at
    // the rest scale lets the rounds join without a jump.
    playButton->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::ScaleTo::create(kPulseStep, kPulse * scaleX, scaleY), pf::ScaleTo::create(kPulseStep, scaleX, kPulse * scaleY),
        pf::ScaleTo::create(kPulseStep, kPulse * scale), pf::ScaleTo::create(kPulseStep, scale))));
    // The first round jumps over to its place; later rounds jump in place there.
    title->runAction(pf::RepeatForever::create(pf::JumpTo::create(kTitleJump, kTitleJumpTo, kTitleJumpHeight, kTitleJumps)));
}

// Finds the first request that was not made yet and whose day has come, marks it and makes it.
// With a first launch on day 100, the strict comparison makes the three due from days 101, 103 and
// 107 of the same year. In any later year the day no longer counts, so a first launch on the last
// day of December has its first request due the next day.
void MainScreen::reviewSchedule()
{
    pf::Store& store = pf::Store::get();
    const pf::Clock::LocalTime today = pf::Clock::now();
    // Despite its name, the "FirstHour" value is compared with a year, and "FirstDate" with a day
    // of the year.
    const int firstYear = store.getInteger("FirstHour");
    const int firstDay = store.getInteger("FirstDate");
    for (const ReviewRequest& review : kReviews) {
        const bool due = store.getInteger(review.key) == 0 &&
                         (today.yearsSince1900 > firstYear || today.dayOfYear > firstDay + review.daysAfter);
        if (due) {
            // The mark is written and flushed before the request, so a program that ends during
            // the request does not ask again at the next start.
            store.setInteger(review.key, 1);
            store.flush();
            GameApp::requestReview();
            return;
        }
    }
}

void MainScreen::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    const pf::Vec2 p = kit::touchPoint(this, touches);
    if (!kit::isLiveHit(playButton, p))
        return;
    pf::Audio::get().playEffect(kClick);
    // The menu opens from the last step, after both half-second scale steps, so the press is seen
    // before the screen changes.
    playButton->runAction(pf::Sequence::create(pf::ScaleTo::create(kPulseStep, kPulse * scale),
                                               pf::ScaleTo::create(kPulseStep, scale),
                                               pf::CallFunc::create([] { nav::open(&nav::sideMenu()); })));
}

void MainScreen::onTouchesMoved(const pf::Touches&, pf::Event*) {}

void MainScreen::onTouchesEnded(const pf::Touches&, pf::Event*) {}

void MainScreen::onKeyReleased(int keyCode, pf::Event*) { kit::handleBackKey(kit::BackKey::Title, this, keyCode); }
