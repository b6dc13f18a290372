/*
 * Builds the sand castle by dragging the dustpan and checks the scene's state, sprites, speech and
 * sounds along the way. States 1 to 3 carry three heaps to the bucket, and from state 4 on sand is
 * poured on one marker after another until the blocks are full. The random draw is scripted, so a
 * test chooses which of the four castles it gets. The helpers read the dustpan's present position
 * and wait out its animation, so they must be called in the order of the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "park/ParkGame_SandCastle.h"
#include "platform/JavaBridge.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"
#include "tests/park/ParkTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// The dustpan's hit point is 20 units right of and 50 below the finger.
constexpr Vec2 kToHit{20, -50};
// Takes the offset off the target, so that the hit point lands on it: for heap 1 at (642, 268) the
// finger goes to (622, 318).
Vec2 fingerFor(Vec2 target) { return target - kToHit; }

constexpr Vec2 kDustpanHome{525, 328};
constexpr Vec2 kDustpanPyramid{511, 417};
constexpr Vec2 kHeaps[] = {{642, 268}, {522, 234}, {693, 221}};
constexpr Vec2 kBucketMouth{818, 420};
constexpr Vec2 kNowhere{300, 650};

// Indexed by kind, with an empty row 0 so that no offset is needed. Kinds 2 to 4 have three
// blocks; their fourth entry only fills the row and must not be poured on.
const Vec2 kMarkers[5][4] = {
    {},
    {{759, 374}, {628, 312}, {825, 313}, {763, 483}},
    {{763, 486}, {632, 468}, {684, 355}, {}},
    {{771, 374}, {791, 451}, {701, 374}, {}},
    {{769, 421}, {681, 415}, {750, 354}, {}},
};

struct SandCastleTest : ParkTest {
    // The scene draws its kind from the scripted number, so this must be set before start.
    ParkGame_SandCastle* open(int kind)
    {
        reset();
        inThePark(2);
        Harness::scriptRandom({kind});
        castle = start<ParkGame_SandCastle>("ParkGame_SandCastle");
        return castle;
    }
    Vec2 dustpan() const { return castle->dustpan->getPosition(); }
    // Counts heaps from 1. The heaps have to be taken in order, as the next one appears once the
    // last load is in the bucket.
    void scoop(int k)
    {
        h.drag({dustpan(), fingerFor(kHeaps[k - 1])});
        h.stepSeconds(1.7);
    }
    // Needs a loaded dustpan. Afterwards it is empty, back at its home and live again.
    void intoBucket()
    {
        h.drag({dustpan(), fingerFor(kBucketMouth)});
        h.stepSeconds(2.3);
    }
    void fillBucket()
    {
        for (int k = 1; k <= 3; ++k) {
            scoop(k);
            intoBucket();
        }
        h.stepSeconds(1.6);  // the pyramid stage opens and the dustpan is live again
    }
    // Works for the marker whose turn it is. The wait covers the move above the marker, the pour
    // and the way back.
    void pourOn(Vec2 marker)
    {
        h.drag({dustpan(), fingerFor(marker)});
        h.stepSeconds(3.6);
    }

    ParkGame_SandCastle* castle = nullptr;
};

TEST_F(SandCastleTest, EachKindIsBuiltToThePopup)
{
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        open(kind);
        const int blocks = kind == 1 ? 4 : 3;
        EXPECT_EQ(castle->kind, kind);
        EXPECT_EQ(castle->blockCount, blocks);
        EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "ParkGameSandCastle");
        // The first sentence is spoken one frame later than the frame start lets run.
        h.stepFrames(1);
        EXPECT_EQ(spoken().back(), "Fill the sand into the pan");

        scoop(1);
        EXPECT_EQ(castle->heaps[1]->getOpacity(), 0);
        EXPECT_TRUE(castle->dustpanSand->isVisible());
        EXPECT_EQ(spoken().back(), "Fill the sand into the Bucket");
        intoBucket();
        EXPECT_EQ(castle->state, 2);
        EXPECT_EQ(castle->bucketLevels[1]->getOpacity(), 254);
        EXPECT_TRUE(castle->heaps[2]->isVisible());
        EXPECT_EQ(dustpan(), kDustpanHome);
        for (int k = 2; k <= 3; ++k) {
            scoop(k);
            intoBucket();
        }
        // After the third load the scene needs this extra time to open the pyramid stage, where
        // the dustpan has another resting place.
        h.stepSeconds(1.6);
        ASSERT_EQ(castle->state, 4);
        EXPECT_EQ(spoken().back(), "Let's build the pyramid");
        EXPECT_EQ(dustpan(), kDustpanPyramid);
        EXPECT_EQ(castle->dustpan->getOpacity(), 255);
        EXPECT_TRUE(castle->outlines[1]->isVisible());

        for (int n = 1; n <= blocks; ++n) {
            pourOn(kMarkers[kind][n - 1]);
            EXPECT_EQ(castle->fills[n]->getPercentage(), 100.0f) << "block " << n;
            // Filling block n leads to state n + 4, so block 1 gives 5. The last block is left out
            // because it starts the ending instead of showing another outline.
            if (n < blocks) {
                EXPECT_EQ(castle->state, n + 4);
                EXPECT_TRUE(castle->outlines[n + 1]->isVisible());
            }
        }
        h.stepSeconds(1.6);
        EXPECT_TRUE(popupOpen(castle->panel));
        // The two endings differ: kind 1 moves on to kFinished, while castles of three blocks stay
        // in the state their second block led to, 4 + 2 = 6.
        EXPECT_EQ(castle->state, kind == 1 ? ParkGame_SandCastle::kFinished : 6);
        EXPECT_LT(castle->bucketBack->getPositionX(), 0.0f) << "the pieces slid off to the left";
    }
}

TEST_F(SandCastleTest, AnEmptyDustpanDoesNotFillTheBucket)
{
    open(2);
    h.drag({kDustpanHome, fingerFor(kBucketMouth)});
    h.stepSeconds(2.5);
    EXPECT_EQ(castle->state, 1);
    EXPECT_FALSE(castle->bucketLevels[1]->isVisible());
    // The heap is still full and the state still 1, so the visit to the bucket has cost nothing.
    EXPECT_EQ(castle->heaps[1]->getOpacity(), 255);
    // The drag goes on until the heap is reached, then the bucket takes the sand.
    h.drag({{200, 600}, fingerFor(kHeaps[0])});
    h.stepSeconds(1.7);
    EXPECT_TRUE(castle->dustpanSand->isVisible());
    intoBucket();
    EXPECT_EQ(castle->state, 2);
}

TEST_F(SandCastleTest, ADustpanLetGoKeepsFollowingTheNextDrag)
{
    open(3);
    h.drag({kDustpanHome, kNowhere});
    h.stepSeconds(1.0);
    EXPECT_EQ(dustpan(), kNowhere) << "let go in the sand stage, it stays";
    h.drag({{1000, 600}, fingerFor(kHeaps[0])});  // a drag anywhere moves it again
    h.stepSeconds(1.7);
    EXPECT_EQ(castle->heaps[1]->getOpacity(), 0);

    // A new scene for the second half, where letting go has a different effect from the sand
    // stage.
    open(3);
    fillBucket();
    h.drag({dustpan(), kNowhere});
    h.stepSeconds(0.55);
    EXPECT_EQ(dustpan(), kDustpanPyramid) << "over the pyramid it glides back";
    EXPECT_FALSE(castle->dustpanSand->isVisible());
    // Starts far from the dustpan on purpose: the drag still moves it, and the pour takes the
    // state from 4 to 5.
    h.drag({{1000, 600}, fingerFor(kMarkers[3][0])});
    h.stepSeconds(3.6);
    EXPECT_EQ(castle->state, 5);
}

// Presses and lifts without moving, so it is the pick itself that lowers the sand, not a pour.
TEST_F(SandCastleTest, EveryPickOverThePyramidTakesFromTheBucketDownToNothing)
{
    open(4);
    fillBucket();
    for (int i = 1; i <= 6; ++i) {
        h.touchDown(dustpan());
        h.touchUp(dustpan());
        h.stepSeconds(0.6);
        // Picks 1 to 4 leave 0.75, 0.5, 0.25 and 0; picks 5 and 6 must stay at 0, as a negative
        // scale would draw the sand mirrored.
        const float expected = std::max(0.0f, 1.0f - 0.25f * static_cast<float>(i));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(castle->bucketLevels[k]->getScaleX(), expected, 1e-5f) << "pick " << i;
            EXPECT_GE(castle->bucketLevels[k]->getScaleY(), 0.0f);
        }
    }
}

TEST_F(SandCastleTest, TheSecondBlockAlsoTakesThePourOnTheThirdMarker)
{
    open(2);
    fillBucket();
    pourOn(kMarkers[2][0]);
    ASSERT_EQ(castle->state, 5);
    // Block 2 is due, but the finger aims at the third marker, at (684, 355).
    h.drag({dustpan(), fingerFor(kMarkers[2][2])});
    h.stepSeconds(0.8);
    // Marker 2 is at (632, 468), so the dustpan stands at (632, 538), wherever in the accepted
    // area it was dropped.
    EXPECT_EQ(dustpan(), kMarkers[2][1] + Vec2(0, 70)) << "the dustpan moves above marker 2";
    // Together with the 0.8 s above this makes the 3.6 s of a normal pour.
    h.stepSeconds(2.8);
    EXPECT_EQ(castle->fills[2]->getPercentage(), 100.0f);
    EXPECT_EQ(castle->state, 6);
}

TEST_F(SandCastleTest, TheFourthBlockShowsOnlyOnceTheThirdIsFull)
{
    open(1);
    fillBucket();
    for (int n = 1; n <= 3; ++n) {
        // Checked before blocks 1, 2 and 3, so an outline that shows too early is caught at the
        // block where it happens.
        EXPECT_FALSE(castle->outlines[4]->isVisible()) << "before block " << n;
        pourOn(kMarkers[1][n - 1]);
    }
    EXPECT_TRUE(castle->outlines[4]->isVisible());
    EXPECT_EQ(castle->state, 7);
}

TEST_F(SandCastleTest, NothingIsPickedDuringTheFinalSlideOrUnderThePopup)
{
    // One kind for each ending, since kind 1 finishes in a state of its own and kind 2 does not.
    for (int kind : {1, 2}) {
        open(kind);
        fillBucket();
        for (int n = 1; n <= castle->blockCount; ++n)
            pourOn(kMarkers[kind][n - 1]);
        // Clears the sounds of the building, so that a sound found below can only come from the
        // press on the dustpan.
        pf::Audio::get().clearCalls();
        h.touchDown(dustpan());
        h.touchUp(dustpan());
        EXPECT_FALSE(castle->dragging) << "kind " << kind;
        EXPECT_TRUE(Harness::effectsStarted().empty());
    }
}

// The child drags the dustpan to the same target again and again while it
// works: every scoop, bucket drop and pour runs once, so each is picked once.
TEST_F(SandCastleTest, ADustpanAtWorkTakesNoSecondPick)
{
    for (int kind : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        open(kind);
        // Until a frame before the dustpan is live again.
        const auto pressAgainWhileItWorks = [this](Vec2 target, double works) {
            // For a scoop of 1.6 s the last press begins before 1.517 s. A drag takes some frames
            // itself, and the five taken off keep it from running into the time when the dustpan
            // is live.
            const double until = h.now() + works - 5.0 / 60.0;
            while (h.now() < until)
                h.drag({dustpan(), fingerFor(target)}, 2);
        };
        for (int k = 1; k <= 3; ++k) {
            h.drag({dustpan(), fingerFor(kHeaps[k - 1])});
            pressAgainWhileItWorks(kHeaps[k - 1], 1.6);
            h.stepSeconds(0.1);
            h.drag({dustpan(), fingerFor(kBucketMouth)});
            // The third drop keeps the dustpan busy for longer, because the pyramid stage opens
            // after it.
            pressAgainWhileItWorks(kBucketMouth, k < 3 ? 2.2 : 3.0);
            h.stepSeconds(0.1);
        }
        ASSERT_EQ(castle->state, 4);
        for (int n = 1; n <= castle->blockCount; ++n) {
            h.drag({dustpan(), fingerFor(kMarkers[kind][n - 1])});
            pressAgainWhileItWorks(kMarkers[kind][n - 1], 3.5);
            h.stepSeconds(0.1);
        }
        h.stepSeconds(2.0);
        // Three scoops and three drops make six picks, and the pours add one per block: 10 for
        // kind 1 and 9 for kind 2.
        EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 6 + castle->blockCount) << "one pick a carry or pour";
        // Spoken after the first scoop and not repeated for the other two.
        EXPECT_EQ(countOf(spoken(), "Fill the sand into the Bucket"), 1);
        EXPECT_EQ(countOf(spoken(), "Let's build the pyramid"), 1);
        for (int n = 1; n <= castle->blockCount; ++n)
            EXPECT_EQ(castle->fills[n]->getPercentage(), 100.0f) << "block " << n;
        EXPECT_TRUE(popupOpen(castle->panel));
        pf::Audio::get().clearCalls();
        // Both logs are emptied, so the counts for the next kind start at zero.
        pf::JavaBridge::clearCalls();
    }
}

TEST_F(SandCastleTest, ADustpanGlidingBackOverThePyramidIsNoPickAndPoursNothing)
{
    open(2);
    fillBucket();
    h.drag({dustpan(), kNowhere});
    // Early in the glide, which is over by 0.55 s.
    h.stepSeconds(0.1);
    pf::Audio::get().clearCalls();
    h.drag({dustpan(), fingerFor(kMarkers[2][0])});  // caught on its way
    h.stepSeconds(0.5);
    EXPECT_EQ(dustpan(), kDustpanPyramid) << "it went on to its spot";
    EXPECT_TRUE(Harness::effectsStarted().empty()) << "no pick";
    EXPECT_EQ(castle->fills[1]->getPercentage(), 0.0f);
    // The same drag works once the dustpan is at rest, so it was the glide that blocked it and not
    // the target.
    pourOn(kMarkers[2][0]);
    EXPECT_EQ(castle->fills[1]->getPercentage(), 100.0f);
    EXPECT_EQ(castle->state, 5);
}

} // namespace
