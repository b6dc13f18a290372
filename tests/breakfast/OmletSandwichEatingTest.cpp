// The omelette and sandwich eating scenes: the spoon live only when the chew
// is over, a sandwich piece locked once given, every piece chewed.
#include "tests/breakfast/ChainPlays.h"

namespace breakfasttest {
namespace {

// Runs the omelette eating scene bite by bite and then through the juice. WhichJuice is set before
// startScene, so the scene finds it in place from its start. feed waits until the spoon can be
// taken, which lets tests call it back to back without timing the chew themselves.
struct OmletEatingTest : OatsFixture {
    OmletEatingTest()
    {
        WhichJuice = 3;
        v = startScene<OmletEating>();
    }
    // Waits for step 1, a live spoon and the hand, then carries the spoon to the marker with an
    // offset of (55, -45). The finger lifts at (600, 600), away from the marker, so the bite has
    // to count during the move and not at the release.
    void feed()
    {
        ASSERT_TRUE(until([this] { return v->step == 1 && live(v->spoon) && v->frame.pointers.hand->isVisible(); }));
        h.touchDown(v->spoon->getPosition());
        h.touchMove(v->frame.targetMarker->getPosition() + Vec2(55, -45));
        h.touchUp({600, 600});
    }
    OmletEating* v = nullptr;
};

TEST_F(OmletEatingTest, TheSpoonIsLiveAgainOnlyWhenTheChewIsOver)
{
    EXPECT_EQ(WhichSubLevel, 7);
    EXPECT_TRUE(v->eggOnSpoon->isVisible()) << "the spoon carries a piece before the first pick";
    ASSERT_NO_FATAL_FAILURE(feed());
    // The dish picture changes with the drop itself, before the chew: the first bite gives picture
    // 2.
    EXPECT_EQ(Harness::pictureOf(v->eggInDish), "Omlet_Eating_EgginDish_2.png");
    h.stepSeconds(1.05);
    EXPECT_FALSE(v->eggOnSpoon->isVisible()) << "empty after the bite";
    // 1.05 and 4.4 s make about 5.5 s, still within the chew, which then has to end inside the
    // next second.
    h.stepSeconds(4.4);  // 5.5 s after the drop
    h.touchDown(v->spoon->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet()) << "the child still chews";
    h.touchUp(v->spoon->getPosition());
    // One bite was fed, yet the counter reads 2: it runs one ahead of the bites here.
    ASSERT_TRUE(until([this] { return v->biteCounter == 2; }, 1.0));
    EXPECT_EQ(v->spoon->getOpacity(), 255);
    EXPECT_FALSE(v->frame.isChewing());
    ASSERT_NO_FATAL_FAILURE(feed());
    EXPECT_TRUE(v->eggOnSpoon->isVisible());
    EXPECT_EQ(Harness::pictureOf(v->eggOnSpoon), "Omlet_Eating_EgginMouth_2.png");
}

TEST_F(OmletEatingTest, SevenBitesWithoutOverlapThenTheJuice)
{
    // feed waits for the spoon itself, so seven calls in a row give seven separate chews and seven
    // sounds, and the dish ends on picture 8.
    for (int bite = 1; bite <= OmletEating::kBites; ++bite)
        ASSERT_NO_FATAL_FAILURE(feed()) << "bite " << bite;
    ASSERT_TRUE(until([this] { return v->step == 2; }));
    EXPECT_EQ(soundsOf("sound_eating.mp3"), 7);
    EXPECT_EQ(Harness::pictureOf(v->eggInDish), "Omlet_Eating_EgginDish_8.png");
    eating = [this] { return v->step; };
    ASSERT_TRUE(until([this] { return v->frame.pointers.hand->isVisible(); }));
    h.touchDown(v->frame.glass->getPosition());
    h.touchMove(v->frame.targetMarker->getPosition() - Vec2(0, 80));
    h.touchUp({600, 600});
    // The button is still hidden at 4.5 s, and the tap on its place must be lost. At 4.7 s it is
    // shown and fully opaque.
    h.stepSeconds(4.5);
    EXPECT_FALSE(v->frame.nextButton->isVisible());
    h.tap(v->frame.nextButton->getPosition());
    h.stepSeconds(0.2);
    EXPECT_TRUE(v->frame.nextButton->isVisible());
    EXPECT_EQ(v->frame.nextButton->getOpacity(), 255) << "faded from 254 by 4.6 s";
    EXPECT_EQ(countOf(spoken(), "Drink juice"), 1);
    // 1.2 s is longer than the 1.1 s given to the scene change below, so a change started by the
    // early tap would have shown by now.
    h.stepSeconds(1.2);
    EXPECT_EQ(h.sceneName(), "OmletEating") << "the tap before it showed did nothing";
    h.tap(v->frame.nextButton->getPosition());
    ASSERT_TRUE(sceneIs("DishClean_Omlet", 1.1));
}

TEST_F(OmletEatingTest, TheSpoonIsTakenWhereTheHandStartsAtTheEggInTheDish)
{
    // The hand must be showing first, as the test touches the place where it starts.
    ASSERT_TRUE(until([this] { return v->step == 1 && v->frame.pointers.hand->isVisible(); }));
    h.touchDown(v->eggInDish->getPosition());
    EXPECT_TRUE(v->frame.drag.isSet()) << "the spoon lies over the egg it carries from the dish";
    h.touchUp(v->eggInDish->getPosition());
}

// Runs the sandwich eating scene, where four pieces can be given in any order. Unlike feed, give
// does not wait for anything, so a test can hand over a second piece while the first is still on
// its way. Its index counts from 0, while heldPiece counts from 1.
struct SandwichEatingTest : OatsFixture {
    SandwichEatingTest() { v = startScene<SandwichEating>(); }
    void give(int i)
    {
        h.touchDown(v->pieces[i]->getPosition());
        h.touchMove(v->frame.targetMarker->getPosition());
        h.touchUp(v->frame.targetMarker->getPosition());
    }
    SandwichEating* v = nullptr;
};

// The touch comes at time zero, in step 0; the scene opens step 1 and speaks its line by 0.5 s.
TEST_F(SandwichEatingTest, NoPieceAnswersBeforeTheStart)
{
    EXPECT_EQ(v->step, 0);
    h.touchDown(v->pieces[0]->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet());
    h.touchUp(v->pieces[0]->getPosition());
    h.stepSeconds(0.5);
    EXPECT_EQ(v->step, 1);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Eat Sandwich"});
}

TEST_F(SandwichEatingTest, APieceGivenIsLockedAndEveryPieceIsChewed)
{
    // Past the 0.5 s at which step 1 begins, so the pieces answer.
    h.stepSeconds(0.6);
    give(2);
    h.stepSeconds(0.1);
    h.touchDown(v->pieces[2]->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet()) << "given: it waits to be eaten and cannot be fed again";
    h.touchUp(v->pieces[2]->getPosition());
    give(0);  // a second piece while the first is still on its way in
    // Both pieces have shrunk away by now, but their chews run one after the other, so the counter
    // reaches 2 later.
    h.stepSeconds(1.0);
    EXPECT_EQ(v->pieces[2]->getScale(), 0.0f) << "eaten";
    EXPECT_EQ(v->pieces[0]->getScale(), 0.0f);
    EXPECT_TRUE(v->frame.isChewing());
    ASSERT_TRUE(until([this] { return v->biteCounter == 2; }, 12.0)) << "both pieces chewed, one after the other";
    EXPECT_EQ(soundsOf("sound_eating.mp3"), 2);
    // The last two are given back to back, and the step may change just once the fourth chew is
    // counted. Here the counter equals the pieces eaten.
    give(3);
    give(1);
    ASSERT_TRUE(until([this] { return v->step == 2; }, 12.0));
    EXPECT_EQ(v->biteCounter, 4);
    EXPECT_EQ(spoken().back(), "Drink Juice");
    h.touchDown(v->pieces[1]->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet()) << "an eaten piece is not picked";
    h.touchUp(v->pieces[1]->getPosition());
}

TEST_F(SandwichEatingTest, AtTheDishWhereTheHandStartsTheHigherOfTheCutPiecesIsHeld)
{
    h.stepSeconds(0.6);
    h.touchDown(v->dish->getPosition());
    EXPECT_TRUE(v->frame.drag.isSet());
    // heldPiece 2 is pieces[1], the later of the two that overlap at this point. The single tap
    // sound shows that the piece below did not answer as well.
    EXPECT_EQ(v->heldPiece, 2) << "pieces 1 and 2 meet at the dish's middle";
    EXPECT_EQ(soundsOf("tap.mp3"), 1) << "one touch picks one piece";
    h.touchMove(v->frame.targetMarker->getPosition());
    h.touchUp(v->frame.targetMarker->getPosition());
    h.stepSeconds(1.1);
    EXPECT_EQ(v->pieces[1]->getScale(), 0.0f) << "piece 2 eaten";
    EXPECT_GT(v->pieces[0]->getScale(), 0.0f);
}

TEST_F(SandwichEatingTest, APieceReleasedAwayGoesBackToTheDish)
{
    h.stepSeconds(0.6);
    // Taken before the drag as the place the piece must return to, within 0.65 s of the release.
    const Vec2 place = v->pieces[1]->getPosition();
    h.drag({place, {400, 650}});
    EXPECT_EQ(v->frame.targetMarker->getScale(), 0.3f) << "the marker shrinks at the first move";
    h.stepSeconds(0.65);
    EXPECT_EQ(v->pieces[1]->getPosition(), place);
    // A piece that was put back can still be given; it then stands at opacity 254 instead of 255,
    // a difference the eye hardly sees.
    give(1);
    h.stepSeconds(0.1);
    EXPECT_EQ(v->pieces[1]->getOpacity(), 254);
}

} // namespace
} // namespace breakfasttest
