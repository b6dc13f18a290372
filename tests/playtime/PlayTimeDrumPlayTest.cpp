/*
 * Plays the drum scene by taps and checks which sprites show, which sounds start and when a play
 * ends. A tap hides the drum, shows its two playing pictures and sets playingDrum; after 2.5
 * seconds, or when another tap cuts in, the drum comes back. The idle helper sums up that resting
 * state. One last test opens the word spelling scene, which shares the same base fixture, and
 * checks its background, its layers and the way out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_DrumPlay.h"
#include "playtime/PlayTime_WordSpelling.h"
#include "tests/playtime/PlayTimeTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

// Indexed by drum number less one, like the two tables below.
constexpr Vec2 kPlace[] = {{1090, 256}, {226, 445}, {185, 262}, {1036, 447}};
constexpr Vec2 kPlayedAt[][2] = {
    {{415, 407}, {821, 406}}, {{473, 422}, {745, 419}}, {{434, 447}, {789, 445}}, {{414, 441}, {802, 441}}};
// Which of a drum's two pictures is mirrored; the other one, at 1 minus this index, is not.
constexpr int kMirrored[] = {0, 1, 1, 0};

struct DrumTest : PlayTimeTest {
    DrumTest() { view = open<PlayTime_DrumPlay>(); }
    pf::Sprite* drum(int k) const { return view->drums[static_cast<std::size_t>(k - 1)]; }
    pf::Sprite* picture(int k, int i) const { return view->playing[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i)]; }
    // At rest means that the four drums show, their eight playing pictures are hidden and no drum
    // is noted as playing.
    bool idle() const
    {
        for (int k = 1; k <= 4; ++k)
            if (!drum(k)->isVisible() || picture(k, 0)->isVisible() || picture(k, 1)->isVisible())
                return false;
        return view->playingDrum == 0;
    }
    PlayTime_DrumPlay* view = nullptr;
};

struct DrumCase : DrumTest, ::testing::WithParamInterface<int> {};

TEST_P(DrumCase, ATapPlaysTheDrumForTwoAndAHalfSecondsWithTwoDrawnSounds)
{
    const int k = GetParam();
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"PlaytimeDrumPlay"});
    EXPECT_EQ(picture(k, kMirrored[k - 1])->isFlippedX(), true);
    EXPECT_EQ(picture(k, 1 - kMirrored[k - 1])->isFlippedX(), false);
    // The draws are the numbers of the sound files. Drum 1 gets 1 and 7, so the check below also
    // proves that both draws are used, and in order.
    Harness::scriptRandom({k, 8 - k});
    h.tap(kPlace[k - 1]);
    EXPECT_EQ(view->playingDrum, k);
    EXPECT_FALSE(drum(k)->isVisible());
    EXPECT_TRUE(picture(k, 0)->isVisible() && picture(k, 1)->isVisible());
    EXPECT_EQ(Harness::effectsStarted(), (std::vector<std::string>{"PlayTime_drums" + std::to_string(k) + ".mp3",
                                                                   "PlayTime_drums" + std::to_string(8 - k) + ".mp3"}));
    h.stepSeconds(0.5);
    // The second picture starts its bobbing half a second after the first: at 0.5 the first is 10
    // up while the second is still at its base.
    EXPECT_NEAR(picture(k, 0)->getPositionY(), kPlayedAt[k - 1][0].y + 10, 0.5f) << "bobbing";
    EXPECT_NEAR(picture(k, 1)->getPositionY(), kPlayedAt[k - 1][1].y, 0.5f) << "half a second behind";
    // That makes 2.05 seconds: the first picture has finished, and the second, running half a
    // second late, keeps the play going until 2.5.
    h.stepSeconds(1.55);
    EXPECT_FALSE(picture(k, 0)->isVisible());
    EXPECT_TRUE(picture(k, 1)->isVisible());
    EXPECT_EQ(view->playingDrum, k);
    h.stepSeconds(0.5);
    EXPECT_TRUE(idle());
    // The bobbing must end where it began, or the picture would drift from one play to the next.
    EXPECT_EQ(picture(k, 1)->getPosition(), kPlayedAt[k - 1][1]);
}

INSTANTIATE_TEST_SUITE_P(FourDrums, DrumCase, ::testing::Range(1, 5));

TEST_F(DrumTest, ATapDuringAPlayCutsItShortAndTheEmptyPlaceStartsItAgain)
{
    h.tap(kPlace[0]);
    h.stepSeconds(1.2);
    h.tap(kPlace[2]);
    EXPECT_TRUE(drum(1)->isVisible());
    EXPECT_FALSE(picture(1, 0)->isVisible() || picture(1, 1)->isVisible());
    // Cut off in mid-bob, the picture still has to return to its base place for its next play.
    EXPECT_EQ(picture(1, 0)->getPosition(), kPlayedAt[0][0]);
    EXPECT_EQ(view->playingDrum, 3);

    h.stepSeconds(2.0);
    h.tap(kPlace[2]);  // the drum is off its place, its box still counts
    // Four seconds after the first tap on drum 3, its old play would long be over; it still plays
    // because the second tap restarted the 2.5 seconds.
    h.stepSeconds(2.0);
    EXPECT_EQ(view->playingDrum, 3) << "started over, not yet done";
    h.stepSeconds(0.55);
    EXPECT_TRUE(idle());
    // Three taps, one on drum 1 and two on drum 3.
    EXPECT_EQ(Harness::effectsStarted().size(), 6u) << "two sounds a tap";
}

TEST_F(DrumTest, WhereTwoDrumsOverlapBothPlayInTurnAndTheLaterKeepsThePictures)
{
    // Drum 1 now stands 40 to the right of drum 4, and the tap half way between them falls inside
    // both.
    drum(1)->setPosition(kPlace[3] + Vec2(40, 0));
    // The first two draws go to drum 1, which is handled first, and the last two to drum 4, which
    // then cuts drum 1 short.
    Harness::scriptRandom({1, 2, 3, 4});
    h.tap(kPlace[3] + Vec2(20, 0));
    EXPECT_EQ(view->playingDrum, 4);
    EXPECT_TRUE(drum(1)->isVisible());
    EXPECT_FALSE(drum(4)->isVisible());
    EXPECT_FALSE(picture(1, 0)->isVisible());
    EXPECT_TRUE(picture(4, 0)->isVisible());
    EXPECT_EQ(Harness::effectsStarted(), (std::vector<std::string>{"PlayTime_drums1.mp3", "PlayTime_drums2.mp3",
                                                                   "PlayTime_drums3.mp3", "PlayTime_drums4.mp3"}))
        << "two sounds for each drum";
    h.stepSeconds(2.55);
    EXPECT_TRUE(idle());
}

TEST_F(DrumTest, LongPlayLeavesNothingBehind)
{
    // One complete play comes before the counting, so that anything a first play sets up for good
    // is part of the baseline.
    h.tap(kPlace[1]);
    h.stepSeconds(3.0);
    const std::size_t nodes = playtest::nodeCount(h.scene());
    const std::size_t actions = playtest::runningActions(h.scene());
    for (int i = 0; i < 600; ++i) {
        h.tap(kPlace[static_cast<std::size_t>(i % 4)]);
        // The waits run from 0.4 to 3.3 seconds, so some plays are cut short by the next tap and
        // others reach their end at 2.5.
        h.stepSeconds(0.4 + 0.1 * (i % 30));
    }
    h.stepSeconds(3.0);
    EXPECT_TRUE(idle());
    EXPECT_EQ(playtest::nodeCount(h.scene()), nodes);
    EXPECT_EQ(playtest::runningActions(h.scene()), actions);
    EXPECT_TRUE(spoken().empty());
    EXPECT_TRUE(parked(view->hint->hand));
}

TEST_F(DrumTest, TheExitPopUpLeadsBackToTheChoiceScreen)
{
    // Leaves while the drum is still playing, so the scene goes away with its actions running.
    h.tap(kPlace[0]);
    leaveByExitPopup();
    EXPECT_EQ(h.sceneName(), "PlayTime_SelectScreen");
}

TEST_F(PlayTimeTest, WordSpellingShowsItsBackgroundUnderTheKitLayersAndLeadsOutByThePanel)
{
    // Switched off before opening, so the taps on the panel further down depend on the scene
    // switching it on again.
    pf::Director::get().getEventDispatcher().setEnabled(false);
    auto* view = open<PlayTime_WordSpelling>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"PlaytimeWordSpelling"});
    EXPECT_EQ(Harness::pictureOf(view->background), "PlayTime_WordSpelling_Bg.png");
    EXPECT_EQ(h.findByPicture("PlayTimeCommon_Bg.png"), nullptr) << "no play-time room";
    EXPECT_EQ(view->panel->getLocalZOrder(), 100);
    EXPECT_EQ(view->particle->getLocalZOrder(), 100);
    EXPECT_EQ(view->hint->getLocalZOrder(), 90);
    h.stepSeconds(2.0);
    // After two seconds this scene has still spoken nothing.
    EXPECT_TRUE(Harness::argsOf("PlayTextToSpeech").empty());
    h.tap(playtest::kPanelBack);
    // The pop-up needs time to open before its button can be tapped, and the change of scene needs
    // time after that.
    h.stepSeconds(0.6);
    h.tap(playtest::kExitYes);
    h.stepSeconds(1.2);
    EXPECT_EQ(h.sceneName(), "PlayTime_SelectScreen");
}

} // namespace
