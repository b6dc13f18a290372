// The hands and arrows that stand at fixed points must stand on what they
// point at: the pictures' sizes (placeholders while the art is absent) decide
// that, so a picture too small leaves a pointer over bare floor.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Sprite.h"
#include "rooms/KidsRoomCleaning.h"
#include "rooms/KitchenCleaining.h"
#include "rooms/LivingRoomCleaning.h"
#include "rooms/MotherRoomCleaning.h"
#include "tests/support/SceneTest.h"

using pf::Vec2;

namespace {

// A pointer's point and the node it points at, where that node stands when
// the pointer shows (tools and bins wait off screen until their step).
template <class View>
struct Aim {
    const char* what;
    Vec2 point;
    std::function<const pf::Node*(View*)> target;
    Vec2 standsAt;
};

template <class View>
void expectOnTargets(View* view, const std::vector<Aim<View>>& aims)
{
    for (const Aim<View>& a : aims) {
        const pf::Node* n = a.target(view);
        pf::Rect box = n->getBoundingBox();
        box.origin = box.origin + (a.standsAt - n->getPosition());
        EXPECT_TRUE(box.contains(a.point)) << a.what << ": (" << a.point.x << ", " << a.point.y << ") lies off its box";
    }
}

using KidsRoom = SceneTest<KidsRoomCleaning>;
using MotherRoom = SceneTest<MotherRoomCleaning>;
using LivingRoom = SceneTest<LivingRoomCleaning>;
using Kitchen = SceneTest<KitchenCleaining>;

TEST_F(KidsRoom, PressesAndArrowsStandOnWhatTheyPointAt)
{
    using V = KidsRoomCleaning;
    expectOnTargets<V>(view, {
        {"the puller", {1201, 467}, [](V* v) { return v->puller; }, {1205, 634}},
        {"the bed", {671, 391}, [](V* v) { return v->bed; }, {667, 292}},
        {"the colour view's bin", {204, 349}, [](V* v) { return v->colorBins[0]; }, {204, 270}},
        {"the bed view's bin", {204, 349}, [](V* v) { return v->bedBins[0]; }, {204, 270}},
        {"the pen box", {166, 320}, [](V* v) { return v->penBoxes[0]; }, {162, 205}},
        {"the bag", {1112, 374}, [](V* v) { return v->bags[0]; }, {1114, 304}},
        {"the toy box", {138, 262}, [](V* v) { return v->toyBoxes[0]; }, {139, 214}},
    });
}

TEST_F(MotherRoom, ArrowsAtFixedPointsStandOnTheirSpots)
{
    using V = MotherRoomCleaning;
    expectOnTargets<V>(view, {
        {"the lamp", {262, 442}, [](V* v) { return v->lamp; }, {232, 424}},
        {"the floor dirt", {171, 216}, [](V* v) { return v->floorStain; }, {683, 197}},
        {"the bed's stain", {626, 240}, [](V* v) { return v->bedStain; }, {632, 284}},
        {"the blue cupboard", {1241, 553}, [](V* v) { return v->blueCupboard; }, {1225, 467}},
        {"the cupboard", {1031, 440}, [](V* v) { return v->cupboard; }, {1023, 398}},
    });
}

TEST_F(LivingRoom, PressesStandOnWhatIsTapped)
{
    using V = LivingRoomCleaning;
    expectOnTargets<V>(view, {
        {"the wall crack", {435, 700}, [](V* v) { return v->wallCrack; }, {429, 696}},
        {"the bean bag", {251, 392}, [](V* v) { return v->beanBag; }, {278, 335}},
        {"the armchair", {1071, 272}, [](V* v) { return v->armchair; }, {1070, 260}},
        {"thread 2", {239, 268}, [](V* v) { return v->threads[1]; }, {237, 272}},
    });
}

// The fridge's door opens and shuts by a tap on the open door's box; the
// hand presses on the closed fridge, so that press must lie in that box.
TEST_F(Kitchen, TheDoorPressLiesInTheDoorsBox)
{
    using V = KitchenCleaining;
    expectOnTargets<V>(view, {
        {"the fridge's door", {691, 418}, [](V* v) { return v->openTop; }, {809, 425}},
    });
}

} // namespace
