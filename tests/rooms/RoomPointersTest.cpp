// A child follows the hands and arrows: a press must land on what the step's
// own hit test takes, and a slide must carry its tool onto its drop. Each
// room's play is played again with every tap moved onto the pointer nearest
// it, every drag along the slide shown, and every drop onto the press that
// the pick brings up; the play must still end with every line in its place.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "game/SceneRegistry.h"
#include "harness/Harness.h"
#include "harness/Script.h"
#include "kit/Hint.h"
#include "platform/Sprite.h"

using harness::Harness;
using harness::ScriptStep;
using pf::Vec2;

namespace {

// A pointer further than this from the play's own point belongs to something else.
constexpr float kReach = 150.0f;

struct Pointers {
    std::optional<Vec2> press;
    std::optional<std::pair<Vec2, Vec2>> slide;
    std::vector<Vec2> arrows;
};

bool onScreen(const Hint* hint, const pf::Node* n)
{
    const Vec2 p = hint->convertToWorldSpace(n->getPosition());
    return n->isVisible() && p.x >= 0 && p.x <= 1366 && p.y >= 0 && p.y <= 768;
}

Pointers pointersShown(const Harness& h)
{
    Pointers out;
    const Hint* hint = h.find<Hint>();
    if (!hint || !Harness::shownOf(hint)) return out;
    const auto world = [hint](Vec2 p) { return hint->convertToWorldSpace(p); };
    // The hand waits off screen through its delay.
    if (onScreen(hint, hint->hand)) {
        if (hint->handGesture == Hint::Gesture::Press) out.press = world(hint->handFrom);
        if (hint->handGesture == Hint::Gesture::Slide) out.slide = {{world(hint->handFrom), world(hint->handTo)}};
    }
    if (onScreen(hint, hint->roundHint)) out.arrows.push_back(world(hint->roundHint->getPosition()));
    for (const pf::Sprite* a : hint->arrows)
        if (onScreen(hint, a)) out.arrows.push_back(world(a->getPosition()));
    return out;
}

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::optional<Vec2> nearest(Vec2 to, const std::vector<Vec2>& points)
{
    std::optional<Vec2> best;
    for (Vec2 p : points)
        if (distance(p, to) <= kReach && (!best || distance(p, to) < distance(*best, to))) best = p;
    return best;
}

struct Play {
    std::string start;
    std::vector<ScriptStep> steps;
    std::vector<std::string> lines;  // spoken, in order
    std::string lastScene;
};

Play readPlay(const std::string& name)
{
    Play play;
    std::ifstream in(std::string(QUELLORY_SOURCE_DIR) + "/tests/rooms/plays/" + name + ".play");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    EXPECT_TRUE(harness::parseScript(text.str(), play.steps, error)) << error;
    for (std::string line; std::getline(text, line);) {
        const std::string say = "# expect: java PlayTextToSpeech \"";
        const std::string scene = "# expect: scene ";
        if (line.rfind("# start: ", 0) == 0) play.start = line.substr(9);
        if (line.rfind(say, 0) == 0) play.lines.push_back(line.substr(say.size(), line.size() - say.size() - 1));
        if (line.rfind(scene, 0) == 0) play.lastScene = line.substr(scene.size());
    }
    return play;
}

using Kind = ScriptStep::Kind;

struct RoomPointersTest : ::testing::TestWithParam<const char*> {
    RoomPointersTest()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/care/AppActivity";
        Harness::acceptJavaCalls();
    }
    ~RoomPointersTest() override { nav::resetGlobals(); }

    // The arrows mark what to tap, or what to carry (beside it, not on it).
    std::vector<Vec2> presses(bool arrowsToo) const
    {
        const Pointers p = pointersShown(h);
        std::vector<Vec2> out = arrowsToo ? p.arrows : std::vector<Vec2>{};
        if (p.press) out.push_back(*p.press);
        return out;
    }

    // A child waits for the pointer (they come a little after the line);
    // the menus and pop-ups show none, and there the play's point stands.
    Vec2 waitForPress(Vec2 near, bool arrowsToo)
    {
        for (int frame = 0; frame < kPatience; ++frame) {
            if (const auto p = nearest(near, presses(arrowsToo))) {
                ++followed;
                return *p;
            }
            h.stepFrames(1);
        }
        return near;
    }

    void tap(const ScriptStep& s)
    {
        const Vec2 played{s.args[0], s.args[1]};
        const Vec2 at = h.find<Hint>() ? waitForPress(played, true) : played;
        note(s, at != played, "tap at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
        h.tap(at);
    }

    // Along the slide shown, or picked where the play picks and dropped on
    // the press that the pick brings up (bins and boxes).
    void drag(const ScriptStep& s)
    {
        Vec2 from{s.args[0], s.args[1]}, to{s.args[2], s.args[3]};
        const int moves = s.args.size() == 5 ? static_cast<int>(s.args[4]) : harness::kDefaultDragMoves;
        const Pointers p = pointersShown(h);
        if (p.slide && distance(p.slide->first, from) <= kReach && distance(p.slide->second, to) <= kReach) {
            ++followed;
            note(s, true, "along the slide");
            h.drag({p.slide->first, p.slide->second}, moves);
            return;
        }
        h.touchDown(from);
        const Vec2 drop = h.find<Hint>() ? waitForPress(to, false) : to;
        note(s, drop != to, "dropped at (" + std::to_string(drop.x) + ", " + std::to_string(drop.y) + ")");
        for (int k = 1; k <= moves; ++k)
            h.touchMove(from + (drop - from) * (static_cast<float>(k) / static_cast<float>(moves)));
        h.touchUp(drop);
    }

    void note(const ScriptStep& s, bool changed, const std::string& what)
    {
        if (changed) changes += "line " + std::to_string(s.line) + ": " + what + "\n";
    }

    static constexpr int kPatience = 60;  // frames
    Harness h;
    std::string changes;
    int followed = 0;
};

TEST_P(RoomPointersTest, AChildFollowingThePointersEndsTheRoom)
{
    const Play play = readPlay(GetParam());
    ASSERT_FALSE(play.start.empty());
    ASSERT_FALSE(play.lines.empty());
    h.start(nav::createByName(play.start));
    for (const ScriptStep& s : play.steps) {
        if (s.kind == Kind::Tap)
            tap(s);
        else if (s.kind == Kind::Drag)
            drag(s);
        else
            harness::runStep(h, s);
    }
    h.stepSeconds(2.0);
    EXPECT_GT(followed, 0) << "the play met no pointer";
    SCOPED_TRACE("the play's gestures moved onto the pointers:\n" + changes);

    // Every line of the play in its order.
    const std::vector<std::string> spoken = Harness::argsOf("PlayTextToSpeech");
    std::size_t at = 0;
    for (const std::string& line : play.lines) {
        while (at < spoken.size() && spoken[at] != line) ++at;
        ASSERT_LT(at, spoken.size()) << "\"" << line << "\" never came";
        ++at;
    }
    EXPECT_EQ(Harness::callsOf("sendLevelCompleteStatus"), 1);
    EXPECT_EQ(h.sceneName(), play.lastScene);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomPointersTest,
                         ::testing::Values("KidsRoomCleaning", "LivingRoomCleaning", "MotherRoomCleaning",
                                           "BathRoomCleaning", "ExtraRoomCleaning", "KitchenCleaining"));

} // namespace
