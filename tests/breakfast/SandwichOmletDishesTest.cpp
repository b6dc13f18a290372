// The sandwich dish and the omelette dishes: the waste phase with its rising
// bin, the wiped drops that fade, the wash length, and where each utensil goes.
#include "platform/Random.h"
#include "tests/breakfast/ChainPlays.h"

namespace breakfasttest {
namespace {

// Base for the dish washing scenes, which share the wash frame but keep their step in their own
// class. playTo therefore takes the frame and a pointer to the step, and reads the step afresh on
// each round. It goes on from the current step, so a test can call it several times on one scene.
struct DishesTest : OatsFixture {
    // Plays the steps before `step` on the frame and waits for its tool.
    void playTo(kit::DishWashFrame& f, int* step, int target)
    {
        // The scenes stand at step 0 at first; this half second lets step 1 begin.
        h.stepSeconds(0.5);
        // Each round waits 1.2 s for the tool, plays the current step and waits up to 15 s for the
        // number to change. With the target already reached, the loop is skipped and the call just
        // lets 1.7 s pass.
        while (*step < target) {
            const int s = *step;
            h.stepSeconds(1.2);
            ASSERT_NO_FATAL_FAILURE(washStep(f));
            // s is copied while step is a pointer, so the condition compares the old number with
            // the live one.
            ASSERT_TRUE(until([step, s] { return *step != s; }, 15.0)) << "step " << s;
        }
        h.stepSeconds(1.2);
    }
};

// This scene washes a single utensil, number 0, which dish() fetches.
struct DishCleanViewTest : DishesTest {
    DishCleanViewTest() { v = startScene<DishCleanView>(); }
    kit::DishWashFrame::Utensil& dish() { return v->frame.utensil(0); }
    DishCleanView* v = nullptr;
};

TEST_F(DishCleanViewTest, TheDishGlidesOutOfTheSinkWhenTheFirstStepBegins)
{
    EXPECT_EQ(WhichSubLevel, 8);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"DishCleanview"});
    EXPECT_EQ(dish().sprite->getPosition(), Vec2(655, 340)) << "in the sink, dirty";
    h.tap(dish().sprite->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet()) << "step 0";
    // Step 1 begins by 0.5 s, and the dish then needs up to 0.55 s to glide from the sink to its
    // place at the side.
    h.stepSeconds(0.5);
    EXPECT_EQ(v->step, 1);
    h.stepSeconds(0.55);
    EXPECT_EQ(dish().sprite->getPosition(), Vec2(202, 314));
    EXPECT_EQ(spoken(), std::vector<std::string>{"Put Dish in WashBesin"});
}

TEST_F(DishCleanViewTest, TheLeftoversGoIntoTheRisingBinOneByOne)
{
    ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, 2));
    kit::DishWashFrame& f = v->frame;
    EXPECT_EQ(f.binBack->getPosition(), Vec2(1034, 61)) << "risen";
    // One arrow over each of the three leftovers; the bin's own arrow waits until one is picked.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f.pointers.arrows[static_cast<std::size_t>(i)]->isVisible());
    EXPECT_FALSE(f.pointers.arrows[kit::DishWashFrame::kBinArrow]->isVisible()) << "not before a pick";
    h.tap(dish().sprite->getPosition());
    h.tap(f.binBack->getPosition());
    EXPECT_FALSE(f.drag.isSet()) << "only the leftovers answer";

    pf::Sprite* bit = dish().bits[1];
    const Vec2 home = bit->getPosition();
    // Released away from the bin, the leftover goes home within 0.55 s and can be picked again.
    h.drag({home, {400, 600}});
    EXPECT_TRUE(f.pointers.arrows[kit::DishWashFrame::kBinArrow]->isVisible());
    h.stepSeconds(0.55);
    EXPECT_EQ(bit->getPosition(), home);
    EXPECT_TRUE(f.pointers.arrows[1]->isVisible()) << "its arrow over it again";

    // Middle one first, then the first: the order is free. The 1.2 s after each drag lets the
    // leftover fade and be counted before the next.
    for (int i : {1, 0}) {
        h.drag({dish().bits[static_cast<std::size_t>(i)]->getPosition(), f.targetMarker->getPosition()});
        h.stepSeconds(1.2);
    }
    EXPECT_EQ(soundsOf("in dust bin.mp3"), 2);
    EXPECT_EQ(f.binCount, 2);
    EXPECT_EQ(f.binBack->getPosition(), Vec2(1034, 61)) << "two leftovers leave the bin in place";
    h.touchDown(dish().bits[1]->getPosition());
    EXPECT_FALSE(f.drag.isSet()) << "a binned leftover is not taken again";
    h.touchUp(dish().bits[1]->getPosition());
    h.drag({dish().bits[2]->getPosition(), f.targetMarker->getPosition()});
    // The third leftover completes the step. The bin then slides down by 500, from 61 to -439, and
    // takes the binned leftovers below the screen's edge with it.
    h.stepSeconds(1.15);
    EXPECT_EQ(v->step, 3);
    h.stepSeconds(0.55);
    EXPECT_EQ(f.binBack->getPosition(), Vec2(1034, 61 - 500)) << "the bin and the leftovers slide down";
    EXPECT_LT(dish().bits[0]->getPositionY(), 0.0f);
    EXPECT_EQ(spoken().back(), "Apply Liquid On Dish");
}

// The leftovers show as the dish settles, 0.8 s before the bin's arrow: one
// dragged onto the sink's marker then lies in the sink, not in the bin.
TEST_F(DishCleanViewTest, ALeftoverCountsOnlyInTheBin)
{
    ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, 1));
    kit::DishWashFrame& f = v->frame;
    ASSERT_NO_FATAL_FAILURE(washStep(f));
    // Catches the moment the leftovers show, while the marker still stands at the sink.
    ASSERT_TRUE(until([this] { return v->step == 2 && dish().bits[0]->isVisible(); }, 3.0));
    pf::Sprite* bit = dish().bits[0];
    const Vec2 home = bit->getPosition();
    h.drag({home, f.targetMarker->getPosition()});
    EXPECT_EQ(soundsOf("in dust bin.mp3"), 0);
    EXPECT_EQ(bit->getOpacity(), 255);
    // Longer than the 0.8 s until the bin is ready, so a leftover wrongly counted would show in
    // binCount.
    h.stepSeconds(1.5);
    EXPECT_EQ(f.binCount, 0);
    EXPECT_EQ(bit->getPosition(), home) << "back home when the finger lifted";
    EXPECT_TRUE(f.pointers.arrows[0]->isVisible());
    EXPECT_EQ(f.pointers.arrows[0]->getPositionX(), home.x) << "its arrow over it";
    // Bins the three leftovers in one go. Exactly three sounds in the end mean that the early drag
    // added none.
    ASSERT_NO_FATAL_FAILURE(washStep(f));
    ASSERT_TRUE(until([this] { return v->step == 3; }, 3.0));
    EXPECT_EQ(soundsOf("in dust bin.mp3"), 3);
}

// A leftover taken as it shows and held until the bin is up: the bin's arrow
// stands over the bin, none over the leftover in hand, and it goes in there.
TEST_F(DishCleanViewTest, ALeftoverHeldAsTheBinComesGoesInOnceItIsUp)
{
    ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, 1));
    kit::DishWashFrame& f = v->frame;
    ASSERT_NO_FATAL_FAILURE(washStep(f));
    ASSERT_TRUE(until([this] { return v->step == 2 && dish().bits[0]->isVisible(); }, 3.0));
    const Vec2 home = dish().bits[0]->getPosition();
    h.touchDown(home);
    // Sixty moves of one unit keep the finger in place for about 1 s, past the 0.8 s the bin
    // needs.
    for (int i = 0; i < 60; ++i)
        h.touchMove(home + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_TRUE(f.binOpen);
    EXPECT_TRUE(f.pointers.arrows[kit::DishWashFrame::kBinArrow]->isVisible());
    EXPECT_FALSE(f.pointers.arrows[0]->isVisible()) << "the leftover is in hand";
    // The marker is read again here, because it has moved from the sink to the bin since the touch
    // began.
    h.touchMove(f.targetMarker->getPosition());
    h.touchUp(f.targetMarker->getPosition());
    EXPECT_EQ(soundsOf("in dust bin.mp3"), 1);
    h.stepSeconds(1.2);
    EXPECT_EQ(f.binCount, 1);
}

// While one finger holds a leftover, a second finger takes no other.
TEST_F(DishCleanViewTest, ASecondFingerTakesNoOtherLeftover)
{
    ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, 2));
    kit::DishWashFrame& f = v->frame;
    pf::Sprite* held = dish().bits[0];
    pf::Sprite* other = dish().bits[2];
    const Vec2 otherHome = other->getPosition();
    // Clears the recorded calls, so that the count below holds the sounds of these two touches
    // alone.
    pf::Audio::get().clearCalls();
    h.touchDown(held->getPosition(), 0);
    h.touchDown(otherHome, 1);
    EXPECT_EQ(soundsOf("tap.mp3"), 1);
    h.touchMove(f.targetMarker->getPosition(), 0);
    EXPECT_EQ(soundsOf("in dust bin.mp3"), 1) << "the first finger's leftover went in";
    // The second finger moves 200 down; the leftover it touched must stay where it was, even
    // though the first finger's is already gone from the hand.
    h.touchMove(otherHome + Vec2(0, -200), 1);
    EXPECT_EQ(other->getPosition(), otherHome);
    h.touchUp(f.targetMarker->getPosition(), 0);
    h.touchUp(otherHome, 1);
}

// A leftover dropped on the bin waits 0.1 s before it fades in: it is
// not taken up again in that wait, and counts once.
TEST_F(DishCleanViewTest, ALeftoverAboutToFadeIntoTheBinIsNotTakenAgain)
{
    ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, 2));
    kit::DishWashFrame& f = v->frame;
    pf::Sprite* bit = dish().bits[0];
    h.touchDown(bit->getPosition());
    h.touchMove(f.targetMarker->getPosition());
    ASSERT_EQ(soundsOf("in dust bin.mp3"), 1);
    h.touchUp(f.targetMarker->getPosition());
    // Confirms that the test really is inside the 0.1 s wait; once the fade had begun, the next
    // touch would prove something else.
    ASSERT_EQ(bit->getOpacity(), 255) << "still in its wait";
    pf::Audio::get().clearCalls();
    h.touchDown(bit->getPosition());
    EXPECT_FALSE(f.drag.isSet());
    EXPECT_TRUE(Harness::effectsStarted().empty());
    h.touchMove(f.targetMarker->getPosition() + Vec2(5, 5));
    h.touchUp(f.targetMarker->getPosition());
    // Long enough for the fade and its follow-up. A count of 1 with no new sound shows that the
    // second touch added nothing.
    h.stepSeconds(1.2);
    EXPECT_EQ(f.binCount, 1);
    EXPECT_EQ(soundsOf("in dust bin.mp3"), 0);
}

TEST_F(DishCleanViewTest, AWipedDropFadesAndCountsOnceThenThePopupAfterTheDrainer)
{
    ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, 6));
    kit::DishWashFrame& f = v->frame;
    pf::Sprite* drop = dish().drops.front();
    h.touchDown(f.napkinStand->getPosition());
    // The finger stays 95 below the drop and the napkin still wipes it.
    h.touchMove(drop->getPosition() - Vec2(0, 95));
    EXPECT_EQ(dish().dropCount, 1);
    EXPECT_GT(drop->getOpacity(), 0) << "it fades";
    // One unit further, over the same drop while it is still partly visible: the count must stay
    // at 1, so it cannot rest on visibility alone.
    h.touchMove(drop->getPosition() - Vec2(0, 94));
    EXPECT_EQ(dish().dropCount, 1);
    h.touchUp({683, 740});
    h.stepSeconds(0.6);
    EXPECT_EQ(drop->getOpacity(), 0);
    // Wipes the remaining drops, after which the dish can go to the drainer.
    ASSERT_NO_FATAL_FAILURE(washStep(f));
    ASSERT_TRUE(until([this] { return v->step == 7; }, 3.0));
    h.stepSeconds(0.6);
    dropOn(dish().sprite, f.targetMarker);
    // The popup opens between 1.25 s and 1.35 s after the drop, and the step stays at 7.
    h.stepSeconds(1.25);
    EXPECT_FALSE(v->panel->isCompletePopupOpened());
    h.stepSeconds(0.1);
    EXPECT_TRUE(v->panel->isCompletePopupOpened()) << "1.3 s after the drop";
    EXPECT_EQ(v->step, 7);
}

// Fixture for the scene with several utensils. It has no constructor that starts the scene,
// because the wash length is drawn at the start and each test must script it first.
struct DishCleanOmletTest : DishesTest {
    DishClean_Omlet* startWith(int washLength)
    {
        // Must come before startScene, or the scene would draw its length without the scripted
        // value.
        Harness::scriptRandom({washLength});
        v = startScene<DishClean_Omlet>();
        return v;
    }
    kit::DishWashFrame::Utensil& u(int i) { return v->frame.utensil(i); }
    DishClean_Omlet* v = nullptr;
};

TEST_F(DishCleanOmletTest, TheWashLengthEndsTheSceneAfterTheBowlThePanOrTheSpoon)
{
    // The dish takes steps 1 to 7 and each later utensil six more, so the last drainer step is 7 +
    // 6 = 13 for the bowl, 19 for the pan and 25 for the spoon.
    const struct {
        int length;
        int lastDrainer;
        float popupAfter;
    } cases[] = {{1, 13, 0.5f}, {2, 19, 0.5f}, {3, 25, 0.9f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // The flag does not belong to the scene object, so it would carry over from one round to
        // the next.
        isExitShow = false;
        startWith(c.length);
        EXPECT_EQ(v->washLength, c.length);
        EXPECT_EQ(WhichSubLevel, 10);
        EXPECT_EQ(v->frame.basket->getPosition(), Vec2(1200, 364));
        ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, c.lastDrainer));
        // Asks the frame which utensil is in use, so one piece of code serves the three lengths.
        const int utensil = v->frame.current()->utensil;
        dropOn(u(utensil).sprite, v->frame.targetMarker);
        // Checks 0.05 s before and after the expected time, for example at 0.45 s and 0.55 s for
        // the bowl.
        h.stepSeconds(c.popupAfter - 0.05);
        EXPECT_FALSE(v->panel->isCompletePopupOpened());
        h.stepSeconds(0.1);
        EXPECT_TRUE(v->panel->isCompletePopupOpened());
        // The full wash simply moves on from 25 to 26; the shorter ones jump to 100, past the
        // numbers of the steps they leave out.
        EXPECT_EQ(v->step, c.length == 3 ? 26 : 100);
        if (c.length < 3) {
            EXPECT_LT(u(DishClean_Omlet::kSpoon).sprite->getPositionX(), 0.0f) << "the spoon never came on screen";
        }
    }
}

TEST_F(DishCleanOmletTest, EachUtensilKeepsItsOwnPlacesAndSpots)
{
    startWith(3);
    // Step 8 is the bowl's first. The dish is finished by then, with its ten drops counted.
    ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, 8));
    EXPECT_EQ(u(DishClean_Omlet::kDish).dropCount, 10);
    kit::DishWashFrame::Utensil& bowl = u(DishClean_Omlet::kBowl);
    const Vec2 home = bowl.sprite->getPosition();
    h.drag({home, {500, 600}});
    EXPECT_EQ(bowl.sprite->getLocalZOrder(), 10) << "stays above the sink front until it is dropped";
    h.stepSeconds(0.55);
    EXPECT_EQ(bowl.sprite->getPosition(), home);
    // Continues from step 8 to the bowl's sponge step.
    ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, 10));
    EXPECT_EQ(bowl.puddle->getScaleY(), 1.0f);
    EXPECT_EQ(bowl.puddle->getScaleX(), 1.0f) << "widened";
    h.stepSeconds(1.1);  // one run of the hand from the sponge
    EXPECT_EQ(v->frame.pointers.hand->getPosition(), Vec2(655, 340)) << "to the dish's place in the sink, not the bowl";
    // Step 14 is the first of the pan, which waits at its own place at the side.
    ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, 14));
    kit::DishWashFrame::Utensil& pan = u(DishClean_Omlet::kPan);
    EXPECT_EQ(pan.sprite->getPosition(), Vec2(198, 426));
    dropOn(pan.sprite, v->frame.targetMarker);
    h.stepSeconds(1.15);
    EXPECT_TRUE(pan.overlays[0]->isVisible());
    EXPECT_TRUE(pan.overlays[1]->isVisible()) << "both dirt overlays together";
    // Step 18 comes after the pan's sponge and water, so its dirt must be gone, while the spoon,
    // which is next in line, still has no foam counted.
    ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, 18));
    EXPECT_EQ(pan.overlays[0]->getOpacity(), 0);
    EXPECT_EQ(pan.overlays[1]->getOpacity(), 0);
    EXPECT_EQ(u(DishClean_Omlet::kSpoon).foamCount, 0) << "the pan's sponge left the spoon's spots alone";
    ASSERT_NO_FATAL_FAILURE(playTo(v->frame, &v->step, 19));
    // Let go short of the drainer, the pan returns to its own point in the sink and to the order 5
    // it has there.
    h.drag({pan.sprite->getPosition(), {500, 600}});
    h.stepSeconds(0.55);
    EXPECT_EQ(pan.sprite->getPosition(), Vec2(706, 404)) << "back to its sink point";
    EXPECT_EQ(pan.sprite->getLocalZOrder(), 5);
}

} // namespace
} // namespace breakfasttest

namespace breakfasttest {
namespace {

// Each scene's first water step, where the tap stands live from the start.
struct FirstWater {
    // Picks the scene in SetUp and also becomes the last part of the test's name.
    const char* scene;
    int water;
};
// GoogleTest finds this by the argument's namespace and prints, say, "DishCleanView step 5" in its
// messages instead of raw bytes.
void PrintTo(const FirstWater& w, std::ostream* os) { *os << w.scene << " step " << w.water; }

// Runs one test on three scene classes. SetUp starts the scene named by the parameter and keeps
// pointers to its frame and step, which is all the test body needs; both point into the scene and
// hold as long as it lives.
struct WaterTest : DishesTest, ::testing::WithParamInterface<FirstWater> {
    void SetUp() override
    {
        const std::string name = GetParam().scene;
        if (name == "Dishclean_Oats") {
            auto* s = startScene<Dishclean_Oats>();
            f = &s->frame, step = &s->step;
        } else if (name == "DishCleanView") {
            auto* s = startScene<DishCleanView>();
            f = &s->frame, step = &s->step;
        } else {
            // Fixes the wash length at 3, so the run does not depend on chance.
            Harness::scriptRandom({3});
            auto* s = startScene<DishClean_Omlet>();
            f = &s->frame, step = &s->step;
        }
    }
    kit::DishWashFrame* f = nullptr;
    int* step = nullptr;
};

// A child taps the tap the moment the foam is done, before its arrow shows,
// and again once it shows: the water runs once and the napkin step follows.
TEST_P(WaterTest, TheTapTakesNoTapWhileItsWaterRuns)
{
    const int water = GetParam().water;
    // Stops at the step before the water and plays it separately, so that the test can tap in the
    // very moment the number changes.
    ASSERT_NO_FATAL_FAILURE(playTo(*f, step, water - 1));
    ASSERT_NO_FATAL_FAILURE(washStep(*f));
    ASSERT_TRUE(until([this, water] { return *step == water; }, 3.0));
    h.tap(f->tap->getPosition());
    EXPECT_TRUE(f->waterStream->isVisible()) << "taken in the gap";
    h.stepSeconds(0.6);  // the step's ShowTool
    // An opacity other than 255 marks the tap as in use, even after ShowTool has run for the step;
    // the arrow stays hidden for the same reason.
    EXPECT_NE(f->tap->getOpacity(), 255) << "the water runs";
    EXPECT_FALSE(f->pointers.arrows[0]->isVisible());
    h.tap(f->tap->getPosition());
    EXPECT_EQ(soundsOf("water-tap.mp3"), 1);
    // Time for the water to end. A second run would push the step beyond water + 1 or play the
    // sound again.
    h.stepSeconds(10.0);
    EXPECT_EQ(*step, water + 1) << "the napkin step, once";
    // The drops must be whole when the napkin step begins, or the wiping below could not count
    // them.
    for (const pf::Sprite* drop : f->utensil(f->current()->utensil).drops)
        EXPECT_EQ(drop->getOpacity(), 255);
    ASSERT_NO_FATAL_FAILURE(washStep(*f));
    ASSERT_TRUE(until([this, water] { return *step == water + 2; }, 3.0)) << "the drops wiped";
}

// Gives one test for each scene, with the step at which its water first runs. The scene's name
// serves as the suffix, which must be unique and may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dishes, WaterTest,
                         ::testing::Values(FirstWater{"Dishclean_Oats", 4}, FirstWater{"DishCleanView", 5},
                                           FirstWater{"DishClean_Omlet", 5}),
                         [](const auto& param) { return std::string(param.param.scene); });

} // namespace
} // namespace breakfasttest
