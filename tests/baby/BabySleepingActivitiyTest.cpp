/*
 * Plays the bedtime scene with harness taps, drags and stepped time, and checks its stage number,
 * sprites, spoken lines and sounds. BedtimePlayer carries the sequence from stage 1 to the closing
 * pop-up; one test runs it twice on a scene opened from the baby menu, while the fixture tests
 * start the scene directly and often write the stage themselves to jump ahead. A jump skips
 * whatever the earlier stages would have set up, so such tests also set positions or opacities by
 * hand. isExitShow and the harness's logs live outside the scene and outlast a restart, which is
 * why restarts clear the flag and some tests clear the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "baby/BabySleepingActivitiy.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/setting_penal.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"
#include "tests/baby/BabyMenuRoad.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;
using Bedtime = BabySleepingActivitiy;

namespace {

constexpr Vec2 kBedtimeTile{3599, 360};  // pick 6 on the baby menu's strip
constexpr Vec2 kRoomDoor{1293, 454};
constexpr Vec2 kWalkIn{1169, 343};
constexpr Vec2 kCupboard{377, 356};
constexpr Vec2 kBesideCupboard{227, 356};
constexpr Vec2 kBed{684, 332};
// Both cupboard doors slide between these two places. The sheet door is tapped open at the left
// and shut at the right; the dress door is tapped open at the right and shut at the left.
constexpr Vec2 kLeftDoorPlace{197, 464};
constexpr Vec2 kRightDoorPlace{350, 464};
constexpr Vec2 kSheetIcon1{190, 577};
constexpr Vec2 kDress1{372, 550}, kDress3{312, 550};
constexpr Vec2 kShoes1{340, 271};
constexpr Vec2 kBlanket{699, 227};
constexpr Vec2 kSwitch{863, 593};
constexpr Vec2 kBubbleToy{842, 489};
constexpr Vec2 kNowhere{1000, 120};
// Indexed by place number minus one, so place 3 is {663, 300}.
constexpr Vec2 kToyPlace[4] = {{655, 524}, {888, 524}, {663, 300}, {886, 300}};

// Compared as a whole, so a missing, repeated or reordered line fails the road test. The first
// thirteen belong to stages 1 to 13 in order; the last is spoken when the find-the-toy view opens.
const std::vector<std::string> kLines = {
    "Open The Door",           "Take Kid near the cupboard", "Open the cupboard",        "Change your bedsheet",
    "close the bedsheet cupboard", "Open NightDress cupboard", "Change NightDress and Shoes",
    "close the Nightdress cupboard", "Take Your kid to the Bed", "Give the child a blanket", "Close the Door",
    "Switch on the Light",     "Tap on the thinking popup",  "Find the Toy",
};

// Keeps a plain pointer to the running scene, so v has to be set again whenever the scene is
// replaced.
struct BedtimePlayer {
    Harness& h;
    Bedtime* v = nullptr;

    // Waits for exactly stage s, so a stage that is passed over counts as a failure. The result is
    // taken before the extra 0.3 seconds, which run in either case and let the new stage settle
    // before the next touch.
    bool stageBecomes(int s, double seconds = 3.0)
    {
        const bool ok = babyroad::waitFor(h, [this, s] { return v->stage == s; }, seconds);
        h.stepSeconds(0.3);
        return ok;
    }
    // Touches on something that is still moving or fading go unanswered, so the script waits until
    // the node has no action left. The stage number can change well before that.
    bool still(const pf::Node* n) { return babyroad::waitFor(h, [n] { return n->getNumberOfRunningActions() == 0; }); }
    void tapTimes(Vec2 p, int n)
    {
        for (int i = 0; i < n; ++i)
            h.tap(p);
    }
    // Stops at the first stage that does not arrive and leaves v->stage where it stuck, which the
    // road test prints.
    bool playToTheToys()
    {
        h.tap(kRoomDoor);
        if (!stageBecomes(2) || !still(v->child))
            return false;
        // The start point is not essential: in stage 2 a touch anywhere picks the child. The
        // release point decides whether the stage ends.
        h.drag({kWalkIn, kCupboard});
        if (!stageBecomes(3) || !still(v->sheetDoor))
            return false;
        h.tap(kLeftDoorPlace);
        if (!stageBecomes(4, 2.0))
            return false;
        // Five taps end the stage even if they all land on one icon, so there is no need to visit
        // the others.
        tapTimes(kSheetIcon1, 5);
        if (!stageBecomes(5) || !still(v->sheetDoor))
            return false;
        h.tap(kRightDoorPlace);  // the sheet door lies over the dress door now
        if (!stageBecomes(6, 2.0))
            return false;
        h.tap(kRightDoorPlace);
        if (!stageBecomes(7, 2.0))
            return false;
        // Dresses and shoes are counted apart and both need five taps; ten on the dresses alone
        // would leave the stage at 7.
        tapTimes(kDress1, 5);
        tapTimes(kShoes1, 5);
        if (!stageBecomes(8) || !still(v->dressDoor))
            return false;
        // Opening slid the dress door to the left place, so the tap that shuts it lands there.
        h.tap(kLeftDoorPlace);
        if (!stageBecomes(9, 2.0) || !still(v->child))
            return false;
        h.drag({kBesideCupboard, kBed});
        if (!stageBecomes(10))
            return false;
        h.tap(kBlanket);
        // The room door has to fade back before it answers; without the wait the next tap would be
        // lost and stage 12 would not come.
        if (!stageBecomes(11) || !still(v->roomDoor))
            return false;
        h.tap(kRoomDoor);
        if (!stageBecomes(12))
            return false;
        h.tap(kSwitch);
        if (!stageBecomes(13))
            return false;
        // Gives the thought bubble time to fade in, on top of the 0.3 seconds from stageBecomes.
        // Tapping it earlier is a case of its own, tested below.
        h.stepSeconds(0.6);
        h.tap(kBubbleToy);
        return babyroad::waitFor(h, [this] { return v->isFindViewOpen(); }, 2.0);
    }
    // Toys and places both count from 1. With placeNumbers {3, 4, 2, 1}, toy 2 reads index 1, gets
    // place 4 and so the point {886, 300}. It needs the shuffle to have finished.
    Vec2 placeOf(int toy) const { return kToyPlace[v->placeNumbers[static_cast<std::size_t>(toy - 1)] - 1]; }
    // Toy 1 is the wanted one whatever the shuffle gave. The find view has to be open and no
    // cupboard may still be open from a wrong pick, or the tap is ignored and the wait runs out.
    bool findTheToy()
    {
        h.tap(placeOf(1));
        return babyroad::waitFor(h, [this] { return v->panel->completePopup->getScale() == 1.0f; }, 5.0);
    }
};

// SceneTest supplies the harness h and the running scene as view. The player copies the view
// pointer when the fixture is built, so restart has to refresh both.
struct BedtimeTest : SceneTest<Bedtime> {
    BedtimeTest() { h.stepFrames(1); }
    void restart()
    {
        isExitShow = false;  // the last round's pop-up
        h.start(Bedtime::createScene());
        h.stepFrames(1);
        view = h.find<Bedtime>();
        player.v = view;
    }
    // Straight to the thought bubble of the last stage.
    void openFindView()
    {
        // Nothing of stages 1 to 12 has run here. A failed ASSERT leaves this helper but not the
        // test that called it.
        view->stage = 13;
        h.tap(kBubbleToy);
        ASSERT_TRUE(babyroad::waitFor(h, [this] { return view->isFindViewOpen(); }, 2.0));
    }
    BedtimePlayer player{h, view};
};

TEST(BedtimeRoadTest, OpensFromTheBabyMenuPlaysThroughAndReplaysOrGoesBack)
{
    Harness h;
    // These globals are shared by the whole test program, so they are reset before the menu opens
    // and again at the end.
    nav::resetGlobals();
    AndroidJniPackage = "com/quellory/AppActivity";
    Harness::acceptJavaCalls();
    ASSERT_TRUE(babyroad::pickOnBabyMenu(h, kBedtimeTile));
    ASSERT_TRUE(babyroad::sceneBecomes(h, "BabySleepingActivitiy"));
    EXPECT_EQ(WhichBabyLevel, 6);
    // The stored screen name and the scene name are two separate strings with different spellings;
    // changing one must not be taken to change the other.
    EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "BabySleepingActivity");

    BedtimePlayer player{h, h.find<Bedtime>()};
    ASSERT_TRUE(player.playToTheToys()) << "stopped at stage " << player.v->stage;
    ASSERT_TRUE(player.findTheToy());
    EXPECT_TRUE(isExitShow);
    EXPECT_TRUE(player.v->bedToy->isVisible());
    // Checked before the replay, which speaks all the lines a second time.
    EXPECT_EQ(Harness::argsOf("PlayTextToSpeech"), kLines);
    const std::vector<std::string> sounds = Harness::effectsStarted();
    for (const char* s : {"door.mp3", "put.mp3", "open the cupboard.mp3", "blanket_up_down.mp3", "light_bulb_lights.mp3"})
        EXPECT_GT(countOf(sounds, s), 0) << s;

    // The replayed scene has the same name, so a new scene can be told from the old one only by
    // its address.
    const pf::Scene* first = h.scene();
    h.tap(babyroad::kReplayButton);
    ASSERT_TRUE(babyroad::sceneReplaced(h, first));
    EXPECT_EQ(h.sceneName(), "BabySleepingActivitiy");
    player.v = h.find<Bedtime>();
    EXPECT_EQ(player.v->stage, 1);
    ASSERT_TRUE(player.playToTheToys());
    ASSERT_TRUE(player.findTheToy());
    h.tap(babyroad::kListButton);
    EXPECT_TRUE(babyroad::sceneBecomes(h, "BabyActivitySelect"));
    nav::resetGlobals();
}

// Every order the shuffle can give, with every toy set: the wanted toy hides
// where its place number says, a wrong cupboard shuts again, the right one ends.
TEST_F(BedtimeTest, EveryShuffledPlaceHidesItsToyAndOnlyTheWantedOneEnds)
{
    std::array<int, 4> places = {1, 2, 3, 4};
    int round = 0;
    // next_permutation walks upward and stops after the last order, so places has to start sorted
    // for all 24 to be covered.
    do {
        SCOPED_TRACE(testing::Message() << places[0] << places[1] << places[2] << places[3]);
        // round is raised here, so every later use in this pass sees the new value. Sets run 1, 2,
        // 3, 4, 1 and so on, six passes for each.
        const int set = 1 + round++ % 4;
        std::vector<std::uint32_t> draws;
        // Adding 4 * round changes the raw draw but not its remainder. In the first pass round is
        // already 1, so place 3 is drawn as 2 + 4 = 6, and 6 modulo 4 is 2, which is place 3
        // again. The four places differ, so no redraw is needed.
        for (int p : places)
            draws.push_back(static_cast<std::uint32_t>(p - 1 + 4 * round));  // taken modulo 4
        // Both scripts must be in place before restart, because the scene draws while it starts.
        Harness::scriptRandom32(draws);
        Harness::scriptRandom({set});
        restart();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(view->placeNumbers[static_cast<std::size_t>(i)], places[static_cast<std::size_t>(i)]);
            EXPECT_EQ(view->findToy(i + 1)->getPosition(), kToyPlace[places[static_cast<std::size_t>(i)] - 1]);
        }
        EXPECT_EQ(Harness::pictureOf(view->findToy(1)), "BsleepActvty_Toyfind_Toy1.png") << "the wanted toy is the bubble's";
        // The expected picture of toy 2 for sets 1 to 4. Sets 2 and 4 share one, so this check
        // cannot tell those two apart.
        const char* const secondToy[] = {"BsleepActvty_Toyfind_Toy2.png", "BsleepActvty_Toyfind_Toy5.png",
                                         "BsleepActvty_Toyfind_Toy4.png", "BsleepActvty_Toyfind_Toy5.png"};
        EXPECT_EQ(Harness::pictureOf(view->findToy(2)), secondToy[set - 1]);

        openFindView();
        // Gives 2, 3 or 4, never the wanted toy 1. The first pass has round 1 and so picks toy 3.
        const int wrong = 2 + round % 3;
        h.tap(player.placeOf(wrong));
        EXPECT_EQ(view->pickedToy, wrong);
        EXPECT_EQ(Harness::pictureOf(view->cupboard(places[static_cast<std::size_t>(wrong - 1)])),
                  "BsleepActvty_Toyfind_Cupboard_" + std::to_string(places[static_cast<std::size_t>(wrong - 1)]) + "_Open.png");
        h.tap(player.placeOf(1));
        EXPECT_EQ(view->pickedToy, wrong) << "nothing answers while a cupboard is open";
        // Long enough for the wrong cupboard to shut, after which the wanted toy must still be
        // there and answer a tap.
        h.stepSeconds(0.75);
        EXPECT_EQ(view->findToy(1)->getOpacity(), 255);
        EXPECT_FALSE(view->bedToy->isVisible());
        ASSERT_TRUE(player.findTheToy());
        EXPECT_TRUE(view->bedToy->isVisible());
        EXPECT_EQ(view->findView->getScale(), 0.0f);
    } while (std::next_permutation(places.begin(), places.end()));
    // Four places have 4 * 3 * 2 * 1 = 24 orders; fewer would mean the loop began past the first.
    EXPECT_EQ(round, 24);
}

TEST_F(BedtimeTest, ClashingDrawsAreDrawnAgainUntilThePlacesDiffer)
{
    // 3 3 2 1: toy 2 clashes with toy 1 and draws again (4); toy 1's later draws are ignored.
    Harness::scriptRandom32({2, 2, 1, 0, 1, 3, 1, 1});
    // Taken four at a time, the second group offers places 2 4 2 2. Just toy 2 takes its offer,
    // since toys 3 and 4 already differ from those before them.
    restart();
    EXPECT_EQ(view->placeNumbers, (std::array<int, 4>{3, 4, 2, 1}));
    EXPECT_EQ(view->clashCount, 0);
    // All four the same: each later toy keeps drawing until it differs from those before.
    Harness::scriptRandom32({0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 2, 2, 0, 0, 0, 3});
    // In fours the script offers 1111, 1222, 1233 and 1114. Toy 2 settles in the second group, toy
    // 3 in the third and toy 4 in the fourth, and a settled toy ignores what follows.
    restart();
    EXPECT_EQ(view->placeNumbers, (std::array<int, 4>{1, 2, 3, 4}));
}

// One tap opens the find-the-toy view once, though the bubble toy stays live while it fades.
TEST_F(BedtimeTest, TheThoughtBubbleOpensTheViewOnce)
{
    view->stage = 13;
    h.tap(kBubbleToy);
    // Short enough that the bubble is still fading, so the second tap falls on a toy that could
    // answer.
    h.stepSeconds(0.1);
    h.tap(kBubbleToy);
    h.stepSeconds(1.0);
    EXPECT_TRUE(view->isFindViewOpen());
    EXPECT_EQ(countOf(spoken(), "Find the Toy"), 1);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
    h.tap(kNowhere);
    EXPECT_EQ(view->pickedToy, 0) << "a tap beside the toys does nothing";
}

// Tapped before it has faded in, the bubble goes for good: its fade-in does
// not bring it back over the find-the-toy view, nor after it.
TEST_F(BedtimeTest, ABubbleTappedAsTheLightGoesOnStaysGone)
{
    // Two moments during the fade-in, each on a fresh scene.
    for (const double after : {0.05, 0.35}) {
        SCOPED_TRACE(after);
        restart();
        view->stage = 12;
        h.tap(kSwitch);
        h.stepSeconds(after);
        h.tap(kBubbleToy);
        h.stepSeconds(1.5);
        ASSERT_TRUE(view->isFindViewOpen());
        EXPECT_EQ(view->bubbleToy->getOpacity(), 0);
        EXPECT_EQ(view->thoughtBubble->getOpacity(), 0);
        h.tap(player.placeOf(1));
        ASSERT_TRUE(player.findTheToy());
        EXPECT_EQ(view->bubbleToy->getOpacity(), 0) << "the toy never answers again";
    }
}

TEST_F(BedtimeTest, OneTouchCountsOneSheetOrOneDress)
{
    // Has to come before restart, which builds the icons with the size known at that moment.
    Harness::setPictureSize("BSleepActvty_BedSheet_Icon_1.png", 90, 160);  // reaches down over icon 2
    restart();
    view->stage = 4;
    // Jumping to stage 4 skips the step that shows the icons, so they are made opaque by hand.
    for (pf::Sprite* icon : view->sheetIcons)
        icon->setOpacity(255);
    const Vec2 both{190, 530};
    ASSERT_TRUE(view->sheetIcons[0]->getBoundingBox().contains(both) && view->sheetIcons[1]->getBoundingBox().contains(both));
    h.tap(both);
    EXPECT_EQ(view->sheetTaps, 1);
    EXPECT_EQ(Harness::pictureOf(view->bedSheet), "BSleepActvty_BedSheet_2.png") << "the later icon's";
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
    for (int i = 0; i < 4; ++i)
        h.tap(both);
    EXPECT_EQ(view->stage, 5) << "five taps, the same icon or not";

    view->stage = 7;
    for (int i = 0; i < 3; ++i) {
        view->nightDresses[static_cast<std::size_t>(i)]->setOpacity(255);
        view->nightShoes[static_cast<std::size_t>(i)]->setOpacity(255);
    }
    const Vec2 twoDresses{358, 550};
    ASSERT_TRUE(view->nightDresses[0]->getBoundingBox().contains(twoDresses) &&
                view->nightDresses[1]->getBoundingBox().contains(twoDresses));
    h.tap(twoDresses);
    EXPECT_EQ(view->dressTaps, 1);
    EXPECT_EQ(Harness::pictureOf(view->childNightDress), "BabySleepActvty_Char_NightDress_2.png") << "the later dress";
    // One tap from the overlap plus six here makes seven: the count runs on past five, and the
    // spare taps do not stand in for shoes.
    player.tapTimes(kDress3, 6);
    EXPECT_EQ(view->dressTaps, 7);
    EXPECT_EQ(Harness::pictureOf(view->childNightDress), "BabySleepActvty_Char_NightDress_3.png");
    player.tapTimes(kShoes1, 4);
    EXPECT_EQ(view->stage, 7) << "five of each";
    h.tap(kShoes1);
    EXPECT_EQ(view->stage, 8);
    // The loop above set 255, so the lower value comes from the taps.
    EXPECT_EQ(view->nightShoes[0]->getOpacity(), 254);
}

TEST_F(BedtimeTest, TheChildIsPickedAnywhereAndWalksBackWhenLetGo)
{
    h.tap(kRoomDoor);
    h.tap(kRoomDoor);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "door.mp3"), 1);
    h.stepSeconds(0.5);
    h.touchDown(kNowhere);
    EXPECT_FALSE(view->dragging) << "not while he walks in";
    h.touchUp(kNowhere);
    ASSERT_TRUE(player.still(view->child));
    // Neither point is near the child or the cupboard: the pick must still work, and the missed
    // drop must send him back to where he walked in.
    h.drag({{600, 700}, {700, 600}});
    h.stepSeconds(0.55);
    EXPECT_EQ(view->child->getPosition(), kWalkIn);
    EXPECT_EQ(view->stage, 2);

    view->stage = 9;
    // The walk to the cupboard was skipped, so he is put where stage 9 expects him.
    view->child->setPosition(kBesideCupboard);
    h.drag({{600, 700}, {100, 100}});
    h.stepSeconds(0.55);
    EXPECT_EQ(view->child->getPosition(), kBesideCupboard) << "back beside the cupboard, not onto it";
    h.drag({{600, 700}, kBed});
    EXPECT_EQ(view->stage, 10);
    h.stepSeconds(0.55);
    EXPECT_EQ(view->child->getPosition(), kBed);
}

// In the stages where a touch anywhere picks the child, a press on the
// panel's back button is no pick, and nothing is dragged or dropped under
// the exit pop-up that follows.
TEST_F(BedtimeTest, NoChildIsCarriedUnderTheExitPopup)
{
    constexpr Vec2 kBackButton{75, 683};
    struct Case {
        int stage;
        Vec2 from, to;
    };
    for (const Case c : {Case{2, kWalkIn, kCupboard}, Case{9, kBesideCupboard, kBed}}) {
        SCOPED_TRACE(c.stage);
        // Gives both halves the same start. The effect log is cleared because the last check
        // counts tap sounds, and earlier rounds may have left some.
        const auto ready = [&] {
            restart();
            pf::Audio::get().clearCalls();
            view->stage = c.stage;
            view->child->setPosition(c.from);
            view->child->setOpacity(255);
        };
        ready();
        h.touchDown(kBackButton);
        EXPECT_FALSE(view->dragging) << "the back button is the panel's";
        // The pop-up has to be up before the finger moves on, otherwise the move would test an
        // ordinary drag.
        h.stepSeconds(0.6);
        ASSERT_TRUE(isExitShow);
        h.touchMove(c.to);
        h.touchUp(c.to);
        h.stepSeconds(1.0);
        EXPECT_EQ(view->stage, c.stage);
        EXPECT_EQ(view->child->getPosition(), c.from);
        EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 0);

        // A drag already on when a second finger brings the pop-up stops where it is.
        ready();
        h.touchDown({600, 700});
        ASSERT_TRUE(view->dragging);
        h.touchMove({600, 650});
        // Touch 1 is the second finger; the first one is still down and holding the child.
        h.touchDown(kBackButton, 1);
        h.stepSeconds(0.6);
        ASSERT_TRUE(isExitShow);
        h.touchMove(c.to);
        h.touchUp(kBackButton, 1);
        h.touchUp(c.to);
        h.stepSeconds(1.0);
        EXPECT_EQ(view->stage, c.stage) << "dropped under the pop-up";
        // He stays at the last point reached before the pop-up, neither carried to the target nor
        // sent home.
        EXPECT_EQ(view->child->getPosition(), Vec2(600, 650));
    }
}

TEST_F(BedtimeTest, DoorsAndTheBlanketAnswerOneTapAtATime)
{
    view->stage = 3;
    h.tap(kLeftDoorPlace);
    // Falls in the middle of the slide, so the second tap meets a moving door.
    h.stepSeconds(0.2);
    h.tap(kLeftDoorPlace);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "open the cupboard.mp3"), 1) << "the door slides once";
    ASSERT_TRUE(player.stageBecomes(4, 2.0));
    EXPECT_EQ(view->sheetDoor->getPosition(), kRightDoorPlace);

    view->stage = 10;
    h.tap(kBlanket);
    h.tap(kBlanket);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "blanket_up_down.mp3"), 1);
    EXPECT_EQ(view->stage, 11);
    h.tap(kRoomDoor);
    EXPECT_EQ(view->stage, 11) << "the door is not live before it has faded back";
    // The same tap that was ignored a moment ago now works, so the wait for the fade is the only
    // difference.
    h.stepSeconds(0.7);
    h.tap(kRoomDoor);
    EXPECT_EQ(view->stage, 12);
}

TEST_F(BedtimeTest, TheBackKeyDoesNothingAndACoverStopsTaps)
{
    // A sound started by the test itself serves as the witness: if the back key silenced effects,
    // it would no longer be active.
    const unsigned sound = pf::Audio::get().playEffect("x.mp3", true);
    h.back();
    EXPECT_TRUE(pf::Audio::get().isEffectActive(sound));
    // The flag alone must block taps, without a pop-up on the screen; the same tap works once it
    // is cleared.
    isExitShow = true;
    h.tap(kRoomDoor);
    EXPECT_EQ(view->stage, 1);
    isExitShow = false;
    h.tap(kRoomDoor);
    EXPECT_EQ(view->stage, 2);
}

} // namespace
