// The whole morning: from the baby side and the baby menu's first pick
// through the wake-up, the tooth brushing, the potty and the hand washing to
// the level-complete pop-up, whose replay button starts the morning again.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "baby/BabyActivitySelect.h"
#include "baby/BrushView.h"
#include "baby/HandwashView.h"
#include "baby/ToiletView.h"
#include "baby/WakeupView.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/ExitPopoupView.h"
#include "kit/setting_penal.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "shell/ActivitySelect.h"
#include "tests/support/PictureSwaps.h"

using harness::Harness;
using pf::Vec2;

namespace {

constexpr Vec2 kBabySide{1084, 368};
constexpr Vec2 kMorningTile{826, 385};  // pick 1 on the baby menu's strip
constexpr Vec2 kReplayButton{833, 212};
constexpr Vec2 kBackButton{75, 683};  // the panel's
constexpr Vec2 kBrushDoor{1214, 417};

// Each scene's lines in the order a child hears them; the taps say "Close the tap" once open.
const std::vector<std::string> kWakeupLines = {
    "Open the door",      "switch on the lights", "open the curtains",   "switch off alarm",          "remove the blanket",
    "wake up him",        "get him out of bed",   "tap to fold blanket", "arrange bedsheet properly",
};
const std::vector<std::string> kBrushLines = {
    "Switch on lights",     "wet the brush",       "open the tap",        "Close the tap",          "take some toothpaste",
    "brush it on teeth",    "rub the brush over teeth", "wash the brush", "open the tap",           "Close the tap",
    "put the brush back",   "fill the glass",      "open the tap",        "Close the tap",          "rinse mouth",
    "clean the tongue",     "wash tongue cleaner", "open the tap",        "Close the tap",          "clean the tongue",
    "wash tongue cleaner",  "open the tap",        "Close the tap",       "add water in glass",     "open the tap",
    "Close the tap",        "wash the face",       "wipe the face",
};
const std::vector<std::string> kPottyLines = {
    "open the toilet seat",    "place boy on toilet seat", "tap to push", "clean with toilet paper",
    "throw toilet paper in bin", "tap to flush", "place boy near wash basin",
};
const std::vector<std::string> kHandwashLines = {
    "open the tap", "Close the tap", "add handwash drops", "rub on both hands",
    "open the tap", "Close the tap", "wipe hands with napkin",
};

struct MorningChainTest : ::testing::Test {
    MorningChainTest()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/AppActivity";
        Harness::acceptJavaCalls();
    }
    ~MorningChainTest() override { nav::resetGlobals(); }

    // Frame by frame until `done`, for at most `seconds`; then the next line's half second.
    bool waitFor(const std::function<bool()>& done, double seconds = 10.0)
    {
        for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
            if (done())
                break;
            h.stepFrames(1);
        }
        h.stepSeconds(1.1);
        return done();
    }
    template <class View>
    bool stepBecomes(int step)
    {
        return waitFor([this, step] {
            View* v = h.find<View>();
            return v && v->step == step;
        });
    }
    bool sceneIs(const std::string& name)
    {
        return waitFor([this, name] { return h.sceneName() == name; });
    }

    void wakeUp()
    {
        // Door, light switch, curtain cord, clock, blanket, sleeping boy.
        const Vec2 taps[] = {{1297, 456}, {958, 570}, {928, 672}, {117, 516}, {367, 275}, {350, 329}};
        for (int s = 0; s < 6; ++s) {
            h.tap(taps[s]);
            ASSERT_TRUE(stepBecomes<WakeupView>(s + 1)) << "wake-up step " << s;
        }
        h.drag({{350, 329}, {946, 323}});
        ASSERT_TRUE(stepBecomes<WakeupView>(7));
        h.tap(367, 275);
        h.stepSeconds(0.6);
        h.tap(657, 342);
        h.tap(853, 373);
        ASSERT_TRUE(stepBecomes<WakeupView>(8));
        for (Vec2 sheet : {Vec2(516, 336), Vec2(550, 241), Vec2(171, 229), Vec2(203, 337)}) {
            h.tap(sheet);
            h.stepSeconds(0.3);
        }
    }

    // A drag of a tool to the point where its hit point meets the target.
    void dragTool(const pf::Node* tool, Vec2 to) { h.drag({tool->getPosition(), to}); }

    void brushTeeth(bool throughTheDoor = true)
    {
        BrushView* v = h.find<BrushView>();
        h.stepSeconds(0.6);
        h.tap(189, 625);  // the light
        h.tap(820, 450);  // the sink
        h.stepSeconds(0.6);
        ASSERT_TRUE(v->isSinkOpen());

        const auto openAndCloseTap = [&](int step) {
            h.tap(v->tap->getPosition());
            h.stepSeconds(4.6);
            h.tap(v->tap->getPosition());
            ASSERT_TRUE(stepBecomes<BrushView>(step + 1)) << "tap step " << step;
        };
        const auto drop = [&](int step, const pf::Node* tool, Vec2 to) {
            dragTool(tool, to);
            ASSERT_TRUE(stepBecomes<BrushView>(step + 1)) << "drag step " << step;
        };
        const Vec2 waterStream = Vec2(849, 194) - Vec2(120, 10);
        const Vec2 underTap = Vec2(862, 306) - Vec2(0, 60);
        const Vec2 tongue = Vec2(689, 394) - Vec2(100, 30);
        const Vec2 cleanerUnderTap = Vec2(862, 306) - Vec2(100, 30);
        const Vec2 mouth = Vec2(681, 414) - Vec2(0, 60);

        drop(0, v->brush, waterStream);
        openAndCloseTap(1);
        drop(2, v->toothpaste, v->brush->getPosition() - Vec2(100, -70));
        drop(3, v->brush, Vec2(682, 427) - Vec2(120, 10));

        ASSERT_TRUE(v->isTeethOpen());
        h.touchDown(v->zoomBrush->getPosition());
        for (const pf::Sprite* spot : v->foam)
            for (int i = 0; i < 51; ++i)
                h.touchMove(spot->getPosition() - Vec2(280, 50) + Vec2(static_cast<float>(i % 2), 0));
        h.touchUp({683, 700});
        ASSERT_TRUE(stepBecomes<BrushView>(5));

        drop(5, v->brush, waterStream);
        openAndCloseTap(6);
        drop(7, v->brush, Vec2(1125, 520) - Vec2(120, 10));
        drop(8, v->glass, underTap);
        openAndCloseTap(9);
        drop(10, v->glass, mouth);
        drop(11, v->tongueCleaner, tongue);
        drop(12, v->tongueCleaner, cleanerUnderTap);
        openAndCloseTap(13);
        drop(14, v->tongueCleaner, tongue);
        drop(15, v->tongueCleaner, cleanerUnderTap);
        openAndCloseTap(16);
        drop(17, v->glass, underTap);
        openAndCloseTap(18);
        drop(19, v->glass, mouth);

        h.touchDown(v->napkin->getPosition());
        for (const pf::Sprite* d : v->drops)
            h.touchMove(d->getPosition());
        h.touchUp({683, 700});
        ASSERT_TRUE(stepBecomes<BrushView>(21));
        ASSERT_TRUE(waitFor([v] { return v->sinkView->getScale() == 0.0f; }));
        h.tap(820, 450);  // the sink again: done with, it stays shut
        h.stepSeconds(0.6);
        EXPECT_FALSE(v->isSinkOpen());
        if (throughTheDoor)
            h.tap(kBrushDoor);
    }

    void useThePotty()
    {
        h.stepSeconds(0.6);
        h.tap(706, 420);
        ASSERT_TRUE(stepBecomes<ToiletView>(1));
        h.drag({{415, 313}, {707, 467}});
        ASSERT_TRUE(stepBecomes<ToiletView>(2));
        for (int i = 0; i < 4; ++i)
            h.tap(709, 431);
        ASSERT_TRUE(stepBecomes<ToiletView>(3));
        h.touchDown({500, 486});
        for (int i = 0; i < 50; ++i)
            h.touchMove({709.0f + static_cast<float>(i % 2), 431});
        h.touchUp({709, 431});
        ASSERT_TRUE(stepBecomes<ToiletView>(4));
        h.drag({h.find<ToiletView>()->paper->getPosition(), {934, 332}});
        ASSERT_TRUE(stepBecomes<ToiletView>(5));
        h.tap(563, 619);
        ASSERT_TRUE(stepBecomes<ToiletView>(6));
        h.drag({{707, 467}, {1180, 250}});
    }

    void washHands()
    {
        HandwashView* v = h.find<HandwashView>();
        h.stepSeconds(0.6);
        const auto openAndCloseTap = [&](int step) {
            h.tap(707, 605);
            h.stepSeconds(4.6);
            h.tap(707, 605);
            ASSERT_TRUE(stepBecomes<HandwashView>(step + 1)) << "tap step " << step;
        };
        openAndCloseTap(0);
        h.drag({{1207, 235}, {831, 354}});
        h.stepSeconds(1.1);
        h.drag({v->bottle->getPosition(), {558, 346}});
        ASSERT_TRUE(stepBecomes<HandwashView>(2));
        h.touchDown(v->rubbingTool->getPosition());
        for (const pf::Sprite* spot : v->foam)
            for (int i = 0; i < 51; ++i)
                h.touchMove(spot->getPosition() - Vec2(0, 50) + Vec2(static_cast<float>(i % 2), 0));
        h.touchUp({1000, 650});
        ASSERT_TRUE(stepBecomes<HandwashView>(3));
        openAndCloseTap(3);
        h.touchDown(v->napkin->getPosition());
        for (const pf::Sprite* d : v->waterDrops)
            h.touchMove(d->getPosition());
        h.touchUp({1000, 650});
    }

    Harness h;
};

TEST_F(MorningChainTest, FromTheFirstPickToThePopupAndRoundAgain)
{
    // The side choice sets the flags the replay route reads.
    h.start(ActivitySelect::createScene());
    h.stepSeconds(0.5);
    h.tap(kBabySide);
    ASSERT_TRUE(sceneIs("BabyActivitySelect"));
    h.stepSeconds(2.5);  // the strip glides in
    h.tap(kMorningTile);
    ASSERT_TRUE(sceneIs("WakeupView"));
    EXPECT_EQ(WhichBabyLevel, 1);
    EXPECT_TRUE(isBabyActivity);

    ASSERT_NO_FATAL_FAILURE(wakeUp());
    ASSERT_TRUE(sceneIs("BrushView")) << "straight on to the tooth brushing";
    ASSERT_NO_FATAL_FAILURE(brushTeeth());
    ASSERT_TRUE(sceneIs("ToiletView")) << "the door fades into the potty";
    ASSERT_NO_FATAL_FAILURE(useThePotty());
    ASSERT_TRUE(sceneIs("HandwashView"));
    ASSERT_NO_FATAL_FAILURE(washHands());

    HandwashView* last = h.find<HandwashView>();
    ASSERT_TRUE(waitFor([last] { return last->panel->completePopup->getScale() == 1.0f; }));
    EXPECT_EQ(last->step, 5);
    EXPECT_TRUE(isExitShow);

    std::vector<std::string> expected;
    for (const auto* lines : {&kWakeupLines, &kBrushLines, &kPottyLines, &kHandwashLines})
        expected.insert(expected.end(), lines->begin(), lines->end());
    EXPECT_EQ(Harness::argsOf("PlayTextToSpeech"), expected);
    EXPECT_EQ(Harness::argsOf("storeScreenName"),
              (std::vector<std::string>{"ActivitySelect", "BabyActivitySelect", "WakeupView", "BrushView", "ToiletView", "HandWashView"}));

    h.tap(kReplayButton);
    ASSERT_TRUE(sceneIs("WakeupView")) << "replay starts the morning again";
    EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus"), std::vector<std::string>{"CompleteReplayBtnY"});
    EXPECT_EQ(h.find<WakeupView>()->step, 0);
    EXPECT_FALSE(isExitShow);
}

// Frames of one animation share one size; only the scenes' own picture swaps
// (the lid that opens, the blanket folded in the pop-up) change a sprite's size.
TEST_F(MorningChainTest, NoAnimationOfTheMorningJumpsInSize)
{
    h.start(WakeupView::createScene());
    const PictureSwaps swaps;
    ASSERT_NO_FATAL_FAILURE(wakeUp());
    ASSERT_TRUE(sceneIs("BrushView"));
    ASSERT_NO_FATAL_FAILURE(brushTeeth());
    ASSERT_TRUE(sceneIs("ToiletView"));
    ASSERT_NO_FATAL_FAILURE(useThePotty());
    ASSERT_TRUE(sceneIs("HandwashView"));
    ASSERT_NO_FATAL_FAILURE(washHands());
    h.stepSeconds(2.0);
    const std::set<std::string> swapsOfTheParts = {
        "TV_Toilet1.png -> TV_Toilet2.png",       "WV_PopBlanket1.png -> WV_PopBlanket2.png",
        "WV_PopBlanket2.png -> WV_PopBlanket3.png", "WV_PopLine1.png -> WV_PopLine2.png",
        "WV_PopArrow1.png -> WV_PopArrow2.png",
    };
    for (const std::string& swap : swaps.resized)
        EXPECT_TRUE(swapsOfTheParts.count(swap)) << swap;
}

// The panel's back button tapped around the moment a scene of the morning
// hands over to the next: whether the exit pop-up opened over the leaving
// scene or was due after it began to leave, the next scene must start
// uncovered, answer its first touch, and its own back button must work.
struct HandOver {
    const char* from;
    const char* to;
    double before;  // the back tap, this long before the scene changes (the fade's start)
};

void PrintTo(const HandOver& c, std::ostream* os) { *os << c.from << " -> " << c.to << ", back " << c.before << " s before"; }

struct MorningHandOverTest : MorningChainTest, ::testing::WithParamInterface<HandOver> {
    // Plays `from` up to its hand-over with the back tap `before` seconds ahead of it.
    void playUpToTheHandOver(const HandOver& c)
    {
        const std::string from = c.from;
        if (from == "WakeupView") {
            h.start(WakeupView::createScene());
            ASSERT_NO_FATAL_FAILURE(wakeUp());  // ends 0.3 s after the last sheet tap
            constexpr double kSwitchAfterLastTap = 0.5 + 1.0 + 0.3;
            h.stepSeconds(kSwitchAfterLastTap - 0.3 - c.before);
            h.tap(kBackButton);
            h.stepSeconds(c.before);
        } else if (from == "BrushView") {
            h.start(BrushView::createScene());
            ASSERT_NO_FATAL_FAILURE(brushTeeth(false));
            h.tap(kBackButton);
            h.stepSeconds(c.before);
            h.tap(kBrushDoor);
        } else {
            h.start(ToiletView::createScene());
            ASSERT_NO_FATAL_FAILURE(useThePotty());  // the drop; the fade starts 1 s later
            h.stepSeconds(1.0 - c.before);
            h.tap(kBackButton);
            h.stepSeconds(c.before);
        }
    }
    // The next scene's first target.
    bool firstTouchAnswers(const std::string& scene)
    {
        if (scene == "BrushView") {
            BrushView* v = h.find<BrushView>();
            h.tap(189, 625);
            return v && v->lightSwitch->getOpacity() == 250;
        }
        if (scene == "ToiletView") {
            h.tap(706, 420);
            return h.find<ToiletView>()->step == 1;
        }
        h.tap(707, 605);
        return h.find<HandwashView>()->tapWater->isVisible();
    }
};

TEST_P(MorningHandOverTest, TheNextSceneStartsUncovered)
{
    const HandOver& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(playUpToTheHandOver(c));
    ASSERT_TRUE(sceneIs(c.to));
    h.stepSeconds(1.0);  // past any exit pop-up that was due
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(h.find<ExitPopoupView>(), nullptr);
    EXPECT_TRUE(firstTouchAnswers(c.to));
    h.stepSeconds(1.0);
    h.tap(kBackButton);
    h.stepSeconds(0.6);
    EXPECT_NE(h.find<ExitPopoupView>(), nullptr) << "the next scene's back button works";
    EXPECT_TRUE(isExitShow);
}

std::vector<HandOver> handOvers()
{
    std::vector<HandOver> all;
    const std::pair<const char*, const char*> chain[] = {
        {"WakeupView", "BrushView"}, {"BrushView", "ToiletView"}, {"ToiletView", "HandwashView"}};
    // From a pop-up that opens before the hand-over to one due just after it.
    // The door is a touch: under an open pop-up it is not taken, so the
    // brushing hands over only with the pop-up still due.
    for (const auto& [from, to] : chain)
        for (double before : {0.7, 0.55, 0.5, 0.45, 0.3, 0.15, 0.05})
            if (std::string(from) != "BrushView" || before < 0.5)
                all.push_back({from, to, before});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Morning, MorningHandOverTest, ::testing::ValuesIn(handOvers()));

} // namespace
