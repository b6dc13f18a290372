/*
 * Plays the bedroom tidy-up through simulated touches and checks the rules of its stages. The
 * scene's stage number drives everything: 1 is the toy shelf, 2 to 5 the cleaning of the rocket,
 * duck, dragon and helicopter, 6 the folding, 7 the cupboard, 8 the notebook and 9 the school bag.
 * Each RoomPlayer step starts from the stage the step before it reached, so the steps must run in
 * that order. One test takes the whole road from the baby menu and back; the others check single
 * rules and often set the stage by hand to get there quickly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baby/BabyRoomBedCleaningActivity.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"
#include "tests/baby/BabyMenuRoad.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;
using Room = BabyRoomBedCleaningActivity;

namespace {

constexpr Vec2 kRoomTile{1797, 387};  // pick 3 on the baby menu's strip
// Where the finger takes hold of tools 1 to 3 in the rocket, duck and dragon views. The helicopter
// view has slightly different places, listed next.
constexpr Vec2 kTool[3] = {{1146, 588}, {1146, 413}, {1146, 218}};
constexpr Vec2 kHeliTool[3] = {{1142, 593}, {1146, 408}, {1149, 219}};
constexpr Vec2 kRedDoor{1024, 410};
constexpr Vec2 kBlueDoor{1110, 316};
constexpr Vec2 kEraser{1154, 407};
constexpr Vec2 kBagMouth{490, 513};
constexpr Vec2 kChain{348, 411};
constexpr Vec2 kNowhere{1000, 700};
// Toys 4, 5, 7 and 8 start on their ghost slots, to within one unit, so only 1, 2, 3 and 6 have to
// be carried. The four that start in place are the ones cleaned later.
constexpr Vec2 kToyHome[Room::kToys] = {{140, 160}, {332, 170}, {593, 384}, {351, 497},
                                        {207, 396}, {1321, 189}, {205, 293}, {333, 303}};
constexpr Vec2 kGhostSlot[Room::kToys] = {{222, 594}, {350, 603}, {211, 494}, {351, 497},
                                          {207, 396}, {339, 399}, {205, 292}, {333, 303}};

// Compared as a whole with what one full play speaks, so order, repeats and spelling, "Clan the
// Web" included, must match the scene exactly. Packing the bag adds no line.
const std::vector<std::string> kLines = {
    "Arrange the Toys", "Clean Rocket", "Clean the Dirt", "Wash Rocket", "Clean Dirt and Waterdrops",
    "Tap on the Toy", "Clean the Web", "Clean the Dirt", "Clean the Stains",
    "Tap on the Toy", "Clan the Web", "Clean the Dirt", "Clean the Stains",
    "Tap on the Toy", "Clean the Stains", "Clean the Scratches", "Clean the Dirt",
    "Tap on Any Cloth", "Fold the cloth", "Tap on Any Cloth", "Fold The Cloth", "Tap on Any Cloth", "Fold the Cloth",
    "Arrange the cloth in the cupboard", "Tap on The Notebook", "Erase the Lines from notebook",
};

// Plays the tidy-up stage by stage, as a child would.
struct RoomPlayer {
    Harness& h;
    // Belongs to the running scene, so it must be set again whenever the room is rebuilt.
    Room* v = nullptr;

    void rubAt(Vec2 p, int moves)
    {
        // The finger swings by one unit, so each move goes to a new point and gives one more
        // contact.
        for (int i = 0; i < moves; ++i)
            h.touchMove(p + Vec2(static_cast<float>(i % 2), 0));
    }
    // One tool over its spots: `reach` is where the tool works from the finger.
    void useTool(Vec2 tool, const std::vector<pf::Sprite*>& spots, Vec2 reach, int moves)
    {
        h.touchDown(tool);
        // The tool works at finger + reach, so the finger goes to spot - reach. It stays down from
        // one spot to the next, making this a single pick of the tool.
        for (const pf::Sprite* s : spots)
            rubAt(s->getPosition() - reach, moves);
        h.touchUp(kNowhere);
    }
    bool waitFor(const std::function<bool()>& done, double seconds = 6.0) { return babyroad::waitFor(h, done, seconds); }
    bool viewShut(const pf::Node* view)
    {
        // The scale alone is not enough: a view that has just begun to open may still be at 0, so
        // its actions must have ended as well. viewOpen applies the same rule at scale 1.
        return waitFor([view] { return view->getScale() == 0.0f && view->getNumberOfRunningActions() == 0; });
    }
    bool viewOpen(const pf::Node* view)
    {
        return waitFor([view] { return view->getScale() == 1.0f && view->getNumberOfRunningActions() == 0; });
    }
    bool toolLive(const Room::ToyView& t, int k)
    {
        // A tool that is not yet live changes nothing when used, so each tool is awaited before it
        // is picked up.
        return waitFor([&t, k] { return t.tool(k)->getOpacity() == 255 && t.tool(k)->getNumberOfRunningActions() == 0; });
    }

    bool placeToys()
    {
        // Stage 2 begins only when the fourth toy has landed, not when it is let go, hence the
        // wait that follows.
        for (int i : {1, 2, 3, 6})
            h.drag({kToyHome[i - 1], kGhostSlot[i - 1]});
        return waitFor([this] { return v->stage == 2; });
    }
    bool cleanToy(Room::ToyKind kind)
    {
        Room::ToyView& t = v->toyViews[kind];
        // Toy numbers by kind, counted from 1 as in the pictures; the position tables count from
        // 0, hence the - 1 on use.
        const int toy[] = {4, 5, 7, 8};
        h.stepSeconds(0.4);
        h.tap(kToyHome[toy[kind] - 1]);
        if (!viewOpen(t.layer))
            return false;
        const Vec2* tools = kind == Room::Helicopter ? kHeliTool : kTool;
        // Only tool 1 of the duck and of the dragon works away from the finger here; the rocket's
        // spray has its own offset below.
        const Vec2 toolOneReach = kind == Room::Duck ? Vec2(130, 110) : kind == Room::Dragon ? Vec2(70, 50) : Vec2();
        for (int k = 1; k <= 3; ++k) {
            if (!toolLive(t, k))
                return false;
            const std::vector<pf::Sprite*>& spots = t.spots[static_cast<std::size_t>(k - 1)];
            // The spray wets a drop with one contact. The rocket's wiper takes 100 off a drop's
            // opacity, so 255, 155, 55, 0 needs three contacts. Other dirt loses 5 at a time, and
            // 255 / 5 gives the 51. A tool without spots works on its single overlay instead.
            if (kind == Room::Rocket && k == 2)
                useTool(tools[1], spots, {140, 95}, 1);
            else if (kind == Room::Rocket && k == 3)
                useTool(tools[2], spots, {}, 3);
            else if (spots.empty())
                useTool(tools[k - 1], {t.overlays[static_cast<std::size_t>(k - 1)]}, {}, 51);
            else
                useTool(tools[k - 1], spots, k == 1 ? toolOneReach : Vec2(), 51);
        }
        // Each toy ends one stage: the rocket, kind 0, leads to stage 3, and the helicopter, kind
        // 3, to stage 6.
        return viewShut(t.layer) && waitFor([this, kind] { return v->stage == kind + 3; });
    }
    bool foldDresses()
    {
        h.stepSeconds(1.1);
        for (int k : {Room::Green, Room::Blue, Room::Pink}) {
            const Room::FoldView& f = v->foldViews[static_cast<std::size_t>(k)];
            // The cloths to fold are spread over two arrays: the green one is the second boy's
            // cloth, while the other two lie one entry past their own kind among the girl's.
            pf::Sprite* cloth = k == Room::Green ? v->boyClothes[1] : v->girlClothes[static_cast<std::size_t>(k + 1)];
            h.tap(cloth->getPosition());
            if (!viewOpen(f.layer))
                return false;
            // The markers must be tapped in array order, since each tap moves the folding on by
            // one frame and waits for the next marker.
            for (const pf::Sprite* m : f.markers)
                h.tap(m->getPosition());
            if (!viewShut(f.layer))
                return false;
            h.stepSeconds(0.2);
        }
        return v->stage == 7;
    }
    bool putClothesAway()
    {
        h.stepSeconds(0.6);
        // Girl's clothes count only at the red door and boy's clothes only at the blue one. The
        // stage moves on when both sides are complete.
        for (const pf::Sprite* c : v->girlClothes)
            h.drag({c->getPosition(), kRedDoor});
        for (const pf::Sprite* c : v->boyClothes)
            h.drag({c->getPosition(), kBlueDoor});
        return v->stage == 8;
    }
    bool eraseNotebook()
    {
        h.stepSeconds(0.6);
        h.tap(v->notebooks[0]->getPosition());
        if (!viewOpen(v->notebookView))
            return false;
        // The eraser works 20 left of the finger and 50 off it in y, so the finger is held at
        // stain + (20, -50).
        useTool(kEraser, {v->stains.begin(), v->stains.end()}, {-20, 50}, 51);
        h.stepSeconds(0.6);
        // The first tap opened the notebook; this one shuts it, which works only after all stains
        // are gone.
        h.tap(v->openNotebook->getPosition());
        return viewShut(v->notebookView) && v->stage == 9;
    }
    bool packBag()
    {
        h.stepSeconds(0.5);
        h.tap(v->schoolBag->getPosition());
        if (!viewOpen(v->bagView))
            return false;
        // Books are not accepted until the chain has been tapped and the bag is open.
        h.tap(kChain);
        h.stepSeconds(0.4);
        for (const pf::Sprite* b : v->books)
            h.drag({b->getPosition(), kBagMouth});
        // The pop-up comes after the bag has closed again, some time after the last book went in.
        return waitFor([this] { return v->panel->completePopup->getScale() == 1.0f; }, 6.0);
    }
    bool playToTheEnd()
    {
        // The chain of && stops at the first step that fails, so the stage number still tells the
        // caller where play got stuck.
        return placeToys() && cleanToy(Room::Rocket) && cleanToy(Room::Duck) && cleanToy(Room::Dragon) &&
               cleanToy(Room::Helicopter) && foldDresses() && putClothesAway() && eraseNotebook() && packBag();
    }
};

struct BedroomTest : SceneTest<Room> {
    BedroomTest() { h.stepFrames(1); }
    // Builds the room again, so that picture sizes changed after the fixture was set up take
    // effect. Both view and player.v pointed into the old room and are renewed together.
    void restart()
    {
        h.start(Room::createScene());
        h.stepFrames(1);
        view = h.find<Room>();
        player.v = view;
    }
    RoomPlayer player{h, view};
};

TEST(BedroomRoadTest, OpensFromTheBabyMenuPlaysThroughAndReplaysOrGoesBack)
{
    Harness h;
    // This test has no fixture, so it resets the globals itself at the start and at the end.
    nav::resetGlobals();
    AndroidJniPackage = "com/quellory/AppActivity";
    Harness::acceptJavaCalls();
    ASSERT_TRUE(babyroad::pickOnBabyMenu(h, kRoomTile));
    ASSERT_TRUE(babyroad::sceneBecomes(h, "BabyRoomBedCleaningActivity"));
    EXPECT_EQ(WhichBabyLevel, 3);
    // The name handed over for storing is not the scene's own name: "Bed" and "Room" change
    // places.
    EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "BabyBedRoomCleaningActivity");

    RoomPlayer player{h, h.find<Room>()};
    ASSERT_TRUE(player.playToTheEnd()) << "stopped at stage " << player.v->stage;
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(Harness::argsOf("PlayTextToSpeech"), kLines);
    const std::vector<std::string> sounds = Harness::effectsStarted();
    // At least one sound for each of the four toys carried and the seven clothes put away.
    EXPECT_GE(countOf(sounds, "put.mp3"), 4 + 7);
    EXPECT_GT(countOf(sounds, "2_wipe_cloth.mp3"), 0);

    const pf::Scene* first = h.scene();
    h.tap(babyroad::kReplayButton);
    ASSERT_TRUE(babyroad::sceneReplaced(h, first));
    EXPECT_EQ(h.sceneName(), "BabyRoomBedCleaningActivity");
    // The old pointer led into the room that the replay replaced.
    player.v = h.find<Room>();
    EXPECT_EQ(player.v->stage, 1);
    // A replay has to lower this flag, because toys cannot be picked while it is up and the second
    // play could not begin.
    EXPECT_FALSE(isExitShow);
    ASSERT_TRUE(player.playToTheEnd());
    h.tap(babyroad::kListButton);
    EXPECT_TRUE(babyroad::sceneBecomes(h, "BabyActivitySelect"));
    nav::resetGlobals();
}

TEST_F(BedroomTest, AnyFourToysEndTheShelfAndAMissGoesHomeWithItsArrow)
{
    h.stepSeconds(0.6);
    EXPECT_TRUE(view->arrow(1)->isVisible());
    EXPECT_FALSE(view->arrow(4)->isVisible()) << "toys on their slots get no arrow";
    h.drag({kToyHome[0], {600, 600}});
    EXPECT_FALSE(view->ghostSlots[0]->isVisible());
    EXPECT_TRUE(view->arrow(1)->isVisible());
    // A missed toy needs about half a second to travel home and can be picked there again.
    h.stepSeconds(0.55);
    EXPECT_EQ(view->toys[0]->getPosition(), kToyHome[0]);
    h.drag({kToyHome[0], kGhostSlot[1]});
    EXPECT_EQ(view->placedToys, 0) << "a toy fits its own slot only";
    h.stepSeconds(0.55);
    // Toy 4 already stands on its slot: dropped there it counts.
    for (int i : {4, 1, 2})
        h.drag({kToyHome[i - 1], kGhostSlot[i - 1]});
    // A toy counts as soon as it is let go over its slot, while it is still moving there.
    EXPECT_EQ(view->placedToys, 3);
    EXPECT_EQ(view->toys[0]->getNumberOfRunningActions(), 1u);
    h.drag({kToyHome[0], {600, 600}});
    EXPECT_EQ(view->placedToys, 3) << "a toy on its way to the shelf is not taken again";
    // Toy 5 stands on its own slot like toy 4 and makes the fourth. The stage still waits until it
    // has landed, so it is 1 right after the drop and 2 after the pause.
    h.drag({kToyHome[4], kGhostSlot[4]});
    EXPECT_EQ(view->stage, 1);
    h.stepSeconds(0.55);
    EXPECT_EQ(view->stage, 2);
    EXPECT_EQ(spoken().back(), "Clean Rocket");
    EXPECT_EQ(view->toys[3]->getOpacity(), 255) << "the rocket is live again";
    EXPECT_EQ(view->toys[2]->getPosition(), kToyHome[2]) << "the toys not placed stay where they are";
}

// Two toys under one finger: the later one is taken, and it alone (one ghost slot, one tap).
TEST_F(BedroomTest, OneTouchPicksOneToy)
{
    // Toy 5 stands at y 396, so a height of 220 takes it down to 286 and (205, 300) falls inside
    // both toys. The size must be set before restart builds the room.
    Harness::setPictureSize("BSA_Toy_5.png", 90, 220);  // reaches down over the dragon
    restart();
    h.stepSeconds(0.6);
    const Vec2 both{205, 300};
    ASSERT_TRUE(view->toys[4]->getBoundingBox().contains(both) && view->toys[6]->getBoundingBox().contains(both));
    h.touchDown(both);
    // Picks are numbered from 1, so 7 is toys[6], the dragon.
    EXPECT_EQ(view->pickedToy, 7);
    EXPECT_TRUE(view->ghostSlots[6]->isVisible());
    EXPECT_FALSE(view->ghostSlots[4]->isVisible());
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
    h.touchUp(both);
}

// Every spray contact used to skip the drops, which start unseen: the rocket could never be washed.
TEST_F(BedroomTest, TheSprayWetsEachDropOnceAndTheWiperNeedsWetDrops)
{
    ASSERT_TRUE(player.placeToys());
    h.stepSeconds(0.4);
    h.tap(kToyHome[3]);
    Room::ToyView& rocket = view->toyViews[Room::Rocket];
    ASSERT_TRUE(player.viewOpen(rocket.layer));
    EXPECT_EQ(spoken().back(), "Clean the Dirt");
    h.drag({kTool[1], {600, 300}});
    EXPECT_EQ(rocket.counters[1], 0) << "tool 2 is not live yet";
    player.useTool(kTool[0], rocket.spots[0], {}, 51);
    ASSERT_TRUE(player.toolLive(rocket, 2));
    EXPECT_TRUE(rocket.doneMarks[0]->isVisible());

    pf::Sprite* drop = rocket.spots[1][0];
    h.touchDown(kTool[1]);
    // Three contacts on the same drop: the first wets it and the other two must not raise the
    // counter.
    player.rubAt(drop->getPosition() - Vec2(140, 95), 3);
    EXPECT_EQ(drop->getOpacity(), 255);
    EXPECT_EQ(rocket.counters[1], 1) << "counted once";
    h.touchUp(kNowhere);
    h.stepSeconds(0.6);
    // Goes over the first drop once more. The counter still has to end at exactly kRocketDrops, so
    // a drop already wet adds nothing.
    player.useTool(kTool[1], rocket.spots[1], {140, 95}, 1);
    ASSERT_TRUE(player.toolLive(rocket, 3));
    EXPECT_EQ(rocket.counters[1], Room::kRocketDrops);
    EXPECT_EQ(spoken().back(), "Clean Dirt and Waterdrops");

    pf::Sprite* stain = rocket.overlays[2];
    // Two contacts take the drop from 255 to 55 and the stain under it from 255 to 245, which is
    // 100 and 5 for each contact.
    h.touchDown(kTool[2]);
    player.rubAt(drop->getPosition(), 2);
    EXPECT_EQ(drop->getOpacity(), 55);
    EXPECT_EQ(stain->getOpacity(), 245) << "the stain fades through touched drops";
    // The first of these three contacts brings the drop to 0 and the stain to 240. The other two
    // find the drop already wiped and leave both as they are.
    player.rubAt(drop->getPosition(), 3);
    EXPECT_EQ(drop->getOpacity(), 0);
    EXPECT_EQ(stain->getOpacity(), 240) << "a wiped drop is skipped";
    h.touchUp(kNowhere);
}

// Markers 5 and 6 of the green dress lie 16 units apart: one tap used to take both.
TEST_F(BedroomTest, OneTapFoldsOneFrame)
{
    view->stage = 6;
    // Opacity doubles as state: 254 marks a cloth still to be folded and 250 one that has been
    // folded.
    for (pf::Sprite* c : {view->boyClothes[1], view->girlClothes[2], view->girlClothes[3]})
        ASSERT_EQ(c->getOpacity(), 254);
    h.tap(view->boyClothes[1]->getPosition());
    h.tap(view->boyClothes[1]->getPosition());
    Room::FoldView& green = view->foldViews[Room::Green];
    ASSERT_TRUE(player.viewOpen(green.layer));
    EXPECT_EQ(countOf(spoken(), "Fold the cloth"), 1) << "a second tap does not open it again";
    // The counter starts at 1 and names the marker that is due, so four taps bring it to 5.
    for (int m = 0; m < 4; ++m)
        h.tap(green.markers[static_cast<std::size_t>(m)]->getPosition());
    EXPECT_EQ(green.counter, 5);
    const Vec2 both{685, 382};
    ASSERT_TRUE(green.markers[4]->getBoundingBox().contains(both) && green.markers[5]->getBoundingBox().contains(both));
    h.tap(both);
    EXPECT_EQ(green.counter, 6);
    EXPECT_EQ(Harness::pictureOf(green.dress), "BSA_GreenDress_Fold_6.png");
    EXPECT_EQ(view->boyClothes[1]->getOpacity(), 254) << "not folded yet";
    // The same point again, now with marker 6 due: this last tap finishes the fold and swaps the
    // cloth's picture on the bed.
    h.tap(both);
    EXPECT_EQ(view->boyClothes[1]->getOpacity(), 250);
    EXPECT_EQ(Harness::pictureOf(view->boyClothes[1]), "BSA_BoyCloth_2_2.png");
    ASSERT_TRUE(player.viewShut(green.layer));
    h.tap(view->boyClothes[1]->getPosition());
    // Long enough for a view opened by mistake to show a scale above 0.
    h.stepSeconds(1.2);
    EXPECT_EQ(green.layer->getScale(), 0.0f) << "a folded cloth stays shut";
    EXPECT_EQ(spoken().back(), "Tap on Any Cloth");
}

TEST_F(BedroomTest, ClothesGoBehindTheirOwnDoorAndOneTouchPicksOne)
{
    // Jumping to stage 7 skips the folding that normally makes the clothes live, so their opacity
    // is set by hand.
    view->stage = 7;
    for (pf::Sprite* c : view->girlClothes)
        c->setOpacity(255);
    for (pf::Sprite* c : view->boyClothes)
        c->setOpacity(255);
    // Girl's cloth 5 and boy's cloth 2 overlap here: the boy's, tested later, is taken alone.
    const Vec2 both{664, 270};
    ASSERT_TRUE(view->girlClothes[4]->getBoundingBox().contains(both) && view->boyClothes[1]->getBoundingBox().contains(both));
    h.touchDown(both);
    EXPECT_EQ(view->cupboardChoice, 2);
    EXPECT_EQ(view->pickedBoyCloth, 2);
    EXPECT_EQ(view->pickedGirlCloth, 0);
    EXPECT_TRUE(view->blueDoorArrow->isVisible());
    EXPECT_FALSE(view->redDoorArrow->isVisible());
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
    h.touchMove(kRedDoor);
    h.touchUp(kRedDoor);
    EXPECT_EQ(view->redCount + view->blueCount, 0) << "a boy's cloth does not go behind the red door";
    h.stepSeconds(0.55);
    EXPECT_EQ(view->boyClothes[1]->getPosition(), Vec2(615, 302));
    EXPECT_EQ(view->girlClothes[4]->getPosition(), Vec2(713, 239)) << "the girl's cloth stayed";

    Particle* particle = view->particle;
    // Positions are read just before each drag, so every cloth is taken from where it really lies.
    for (const pf::Sprite* c : view->girlClothes)
        h.drag({c->getPosition(), kRedDoor});
    EXPECT_EQ(view->redCount, 5);
    EXPECT_TRUE(view->redDoor->isVisible());
    EXPECT_EQ(particle->burstPoint, kRedDoor) << "the red side bursts at its own door";
    // One full side is not enough: the stage waits for the boy's clothes as well.
    EXPECT_EQ(view->stage, 7);
    h.drag({view->boyClothes[0]->getPosition(), kRedDoor});
    EXPECT_EQ(view->blueCount, 0);
    h.stepSeconds(0.55);
    for (const pf::Sprite* c : view->boyClothes)
        h.drag({c->getPosition(), kBlueDoor});
    EXPECT_EQ(particle->burstPoint, kBlueDoor);
    EXPECT_EQ(view->stage, 8);
    EXPECT_EQ(view->notebooks[0]->getOpacity(), 255);
    h.stepSeconds(0.6);
    EXPECT_EQ(spoken().back(), "Tap on The Notebook");
}

TEST_F(BedroomTest, TheNotebookShutsOnlyOnceErasedAndTheBooksWaitForTheChain)
{
    view->stage = 8;
    h.tap(view->notebooks[0]->getPosition());
    // Comes while the view is still opening. The line being spoken once shows that the notebook
    // was not opened a second time.
    h.tap(view->notebooks[0]->getPosition());
    ASSERT_TRUE(player.viewOpen(view->notebookView));
    EXPECT_EQ(countOf(spoken(), "Erase the Lines from notebook"), 1);
    h.tap(view->openNotebook->getPosition());
    EXPECT_EQ(Harness::pictureOf(view->openNotebook), "BSA_Notebook_Open.png") << "not erased yet";
    // Halfway, then let go: the stain keeps what it lost.
    h.touchDown(kEraser);
    // Ten contacts at 5 each take the stain from 255 to 205. The finger offset is the eraser's
    // reach with its sign turned.
    player.rubAt(view->stains[0]->getPosition() + Vec2(20, -50), 10);
    h.touchUp(kNowhere);
    EXPECT_EQ(view->stains[0]->getOpacity(), 205);
    h.stepSeconds(0.7);
    // The first stain needs only 41 more contacts but gets 51. The count of 4 shows that the
    // surplus did not count it twice.
    player.useTool(kEraser, {view->stains.begin(), view->stains.end()}, {-20, 50}, 51);
    EXPECT_EQ(view->erasedStains, 4);
    EXPECT_EQ(view->openNotebook->getOpacity(), 255);
    h.tap(view->openNotebook->getPosition());
    ASSERT_TRUE(player.viewShut(view->notebookView));
    EXPECT_EQ(view->stage, 9);

    h.stepSeconds(0.5);
    h.tap(view->schoolBag->getPosition());
    ASSERT_TRUE(player.viewOpen(view->bagView));
    h.drag({view->books[0]->getPosition(), kBagMouth});
    EXPECT_EQ(view->packedBooks, 0) << "the bag is shut";
    h.tap(kChain);
    h.stepSeconds(0.4);
    // Let go away from the bag mouth: the book is not packed and goes back, ready for another try.
    h.drag({view->books[0]->getPosition(), {900, 700}});
    EXPECT_EQ(view->packedBooks, 0);
    h.stepSeconds(0.55);
    EXPECT_EQ(view->books[0]->getOpacity(), 255) << "a book dropped outside stays live";
    for (const pf::Sprite* b : view->books)
        h.drag({b->getPosition(), kBagMouth});
    EXPECT_EQ(view->packedBooks, 4);
    EXPECT_FALSE(isExitShow) << "the pop-up waits for the bag to close";
    ASSERT_TRUE(player.waitFor([] { return isExitShow; }, 3.0));
}

TEST_F(BedroomTest, WhereBooksOverlapTheLaterOneIsPicked)
{
    view->stage = 9;
    h.tap(view->schoolBag->getPosition());
    ASSERT_TRUE(player.viewOpen(view->bagView));
    h.tap(kChain);
    h.stepSeconds(0.4);
    // Puts book 2 ten units beside book 1, so a touch at the centre of book 1 falls on both.
    view->books[1]->setPosition(view->books[0]->getPosition() + Vec2(10, 0));
    // Drops the sounds made by opening the bag and the chain, so the count below covers this pick
    // alone.
    pf::Audio::get().clearCalls();
    h.touchDown(view->books[0]->getPosition());
    EXPECT_EQ(view->pickedBook, 2);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
    h.touchMove(kBagMouth);
    h.touchUp(kBagMouth);
    EXPECT_EQ(view->packedBooks, 1);
    EXPECT_EQ(view->books[0]->getOpacity(), 255) << "book 1 still waits";
}

TEST_F(BedroomTest, AToolNotYetLiveOrOverAnotherToolsDirtChangesNothing)
{
    ASSERT_TRUE(player.placeToys());
    ASSERT_TRUE(player.cleanToy(Room::Rocket));
    h.stepSeconds(0.4);
    h.tap(kToyHome[4]);
    Room::ToyView& duck = view->toyViews[Room::Duck];
    ASSERT_TRUE(player.viewOpen(duck.layer));
    h.drag({kTool[2], duck.spots[2][0]->getPosition()});
    EXPECT_EQ(duck.spots[2][0]->getOpacity(), 255) << "tool 3 waits its turn";
    // Tool 1 over a scratch, then halfway over a web.
    h.touchDown(kTool[0]);
    // Scratches belong to tool 3, so ten contacts of tool 1 leave this one at 255, while ten on a
    // web, its own dirt, take 50 off.
    player.rubAt(duck.spots[2][0]->getPosition() - Vec2(130, 110), 10);
    EXPECT_EQ(duck.spots[2][0]->getOpacity(), 255);
    player.rubAt(duck.spots[0][0]->getPosition() - Vec2(130, 110), 10);
    h.touchUp(kNowhere);
    EXPECT_EQ(duck.spots[0][0]->getOpacity(), 205);
    EXPECT_FALSE(view->arrow(1)->isVisible());
    h.stepSeconds(0.6);
    h.touchDown(kTool[0]);
    h.stepSeconds(0.35);
    EXPECT_TRUE(view->arrow(1)->isVisible()) << "its arrow comes back at the next pick";
    h.touchUp(kNowhere);
}

TEST_F(BedroomTest, TheBackKeyDoesNothingAndACoverStopsPicks)
{
    h.stepSeconds(0.6);
    // Unlike on the baby menu, the back key must leave this effect playing.
    const unsigned sound = pf::Audio::get().playEffect("x.mp3", true);
    h.back();
    EXPECT_TRUE(pf::Audio::get().isEffectActive(sound));
    // The flag that goes up with the closing pop-up blocks picks. The same drag works once it is
    // down again, so nothing else held the toy back.
    isExitShow = true;
    h.drag({kToyHome[0], kGhostSlot[0]});
    EXPECT_EQ(view->placedToys, 0);
    isExitShow = false;
    h.drag({kToyHome[0], kGhostSlot[0]});
    EXPECT_EQ(view->placedToys, 1);
}

} // namespace
