// The two wish screens: the question and the wish in their bubbles, the
// pointer over the wished item, and the tap that only the wished item
// answers, once.
#include "breakfast/BreakfastSelection.h"
#include "breakfast/JuiceSelecion.h"
#include "breakfast/OatsMaking.h"
#include "kit/ExitPopoupView.h"
#include "kit/Hint.h"
#include "platform/Label.h"
#include "tests/breakfast/BreakfastPlays.h"
#include "tests/kit/KitProbe.h"

namespace breakfasttest {
namespace {

// The fixture stays up for a whole test, so a test can start one scene after another. Calls
// recorded on the Java side carry over from the first scene to the next unless the test clears
// them.
struct WishScreensTest : BreakfastFixture {
    template <class View>
    View* startWith(int wish)
    {
        // The draw is scripted before the scene is built because the scene takes its wish from it;
        // scripted afterwards, the wish would already be chosen.
        Harness::scriptRandom({wish});
        return startScene<View>();
    }
    int scenesOpened(const std::string& screenName) const
    {
        // Counts the reports of this name since the Java calls were last cleared. Each comparison
        // adds 1 or 0, so a scene opened twice gives 2.
        int n = 0;
        for (const std::string& s : Harness::argsOf("storeScreenName"))
            n += s == screenName;
        return n;
    }
};

struct WishCase {
    bool juice;
    // Counted from 1, like the argument of item(); a 0 in the global choice means that nothing has
    // been picked yet.
    int wish;
    const char* text;
    const char* opens;  // class
};

TEST_F(WishScreensTest, OnlyTheWishedItemAnswersAndOpensItsScene)
{
    // The three dishes lead to three different scenes, while the four flavours share one, so for
    // juice the flavour is told apart by WhichJuice alone.
    const WishCase cases[] = {
        {false, 1, "OATS", "OatsMaking"},   {false, 2, "OMLET", "OmletMaking"},   {false, 3, "SANDWICH", "SandwichMaking"},
        {true, 1, "Watermelon", "JuiceMaking"}, {true, 2, "Kiwi", "JuiceMaking"}, {true, 3, "Pineapple", "JuiceMaking"},
        {true, 4, "orange", "JuiceMaking"},
    };
    for (const WishCase& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // The choice made in the previous round must be gone, or the later check that the wrong
        // items left it at 0 would fail.
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/care/AppActivity";
        // Sounds are counted from here. Without this the tap of the previous round would still be
        // in the count and the wrong items would seem to have sounded.
        pf::Audio::get().clearCalls();
        pf::JavaBridge::clearCalls();
        // Both views hold the same kind of screen, so one pointer lets the rest of the round treat
        // dishes and juices alike. The pointer reaches into the view and is good only while that
        // scene is up.
        breakfast::WishScreen* screen = c.juice ? &startWith<JuiceSelecion>(c.wish)->screen
                                                : &startWith<BreakfastSelection>(c.wish)->screen;
        const int items = c.juice ? JuiceSelecion::kJuices : BreakfastSelection::kDishes;
        ASSERT_EQ(screen->wish, c.wish);
        EXPECT_EQ(screen->wishLabel->getString(), c.text);
        for (int i = 1; i <= items; ++i) {
            // The wished item differs from the others by a single step of opacity, 255 against
            // 254, which the eye cannot see but the test can read.
            EXPECT_EQ(screen->item(i)->getOpacity(), i == c.wish ? 255 : 254) << "item " << i;
            if (i == c.wish)
                continue;
            h.tap(screen->item(i)->getPosition());
            EXPECT_EQ(soundsOf("tap.mp3"), 0) << "a dish not wished does nothing, not even a sound";
        }
        EXPECT_EQ(c.juice ? WhichJuice : WhichBreakFastLevel, 0);
        // Both screens have spoken the wish by 5.15 s, so at 5.2 s the last spoken line is the
        // wish and no longer the question.
        h.stepSeconds(5.2);
        EXPECT_EQ(spoken().back(), c.text);
        h.tap(screen->item(c.wish)->getPosition());
        EXPECT_EQ(soundsOf("tap.mp3"), 1);
        EXPECT_EQ(c.juice ? WhichJuice : WhichBreakFastLevel, c.wish);
        // The limit has to cover the slower screen: a dish changes the scene about 0.6 s after the
        // tap, a juice about 1 s after it.
        ASSERT_TRUE(sceneIs(c.opens, 2.0));
    }
}

TEST_F(WishScreensTest, TheQuestionThenTheWishInTheirBubblesWhileThePointerWaits)
{
    BreakfastSelection* v = startWith<BreakfastSelection>(2);
    breakfast::WishScreen& s = v->screen;
    EXPECT_EQ(WhichMotherActivity, 1);
    EXPECT_EQ(s.questionLabel->getString(), "What will you eat in breakfast?");
    EXPECT_EQ(s.motherBubble->getScale(), 0.0f);
    // The waits add up from the start of the scene: 0.95 s is just before the question and 1.05 s
    // just after it, which pins its start to about 1 s.
    h.stepSeconds(0.95);
    EXPECT_TRUE(spoken().empty());
    h.stepSeconds(0.1);
    EXPECT_EQ(spoken(), std::vector<std::string>{"What will you eat in breakfast?"});
    EXPECT_EQ(s.motherBubble->getScale(), 1.0f);
    h.stepSeconds(3.4);  // 4.45 s
    EXPECT_TRUE(parked(v->hint->roundHint)) << "the pointer waits 4.5 s";
    h.stepSeconds(0.1);
    EXPECT_EQ(s.motherBubble->getScale(), 0.0f);
    EXPECT_EQ(v->hint->roundHint->getPosition(), s.item(2)->getPosition());
    // The mother's bubble is already shut at 4.55 s, and the child's is fully open by 5.15 s, so
    // the question and the wish are checked one after the other.
    h.stepSeconds(0.6);  // 5.15 s
    EXPECT_EQ(spoken().back(), "OMLET");
    EXPECT_EQ(s.childBubble->getScale(), 1.0f) << "the child's bubble stays open";
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"BreakFastSelection"});
}

TEST_F(WishScreensTest, TheJuiceQuestionKeepsItsTrailingBlankWhenSpoken)
{
    JuiceSelecion* v = startWith<JuiceSelecion>(4);
    EXPECT_EQ(WhichSubLevel, 2);
    EXPECT_EQ(v->screen.questionLabel->getString(), "Choose your favourite Juice Flavour");
    // The juice pointer is still parked at 3.95 s. The next wait ends at 5.15 s, when the pointer
    // has reached the item and both lines have been spoken.
    h.stepSeconds(3.95);
    EXPECT_TRUE(parked(v->hint->roundHint));
    h.stepSeconds(1.2);
    EXPECT_EQ(spoken(), (std::vector<std::string>{"Choose your favourite Juice Flavour ", "orange"}));
    EXPECT_EQ(v->hint->roundHint->getPosition(), v->screen.item(4)->getPosition());
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"JuiceSelection"});
}

TEST_F(WishScreensTest, TheFirstPickAfterInstallingGoesWithoutAnAd)
{
    // With the flag set, the first pick skips the ad and clears the flag at the tap itself, before
    // the scene changes.
    IsAdFirstTime = true;
    startWith<BreakfastSelection>(1);
    h.tap(h.find<BreakfastSelection>()->screen.item(1)->getPosition());
    EXPECT_EQ(Harness::callsOf("showInterstitial"), 0);
    EXPECT_FALSE(IsAdFirstTime);
    // The two waits end at 0.55 s and 0.65 s after the tap, one on each side of the scene change.
    h.stepSeconds(0.55);
    EXPECT_EQ(h.sceneName(), "BreakfastSelection");
    h.stepSeconds(0.1);
    EXPECT_EQ(h.sceneName(), "OatsMaking") << "0.6 s after the tap";

    // The second start keeps the cleared flag, so the same pick now counts as a later one.
    startWith<BreakfastSelection>(1);
    h.tap(h.find<BreakfastSelection>()->screen.item(1)->getPosition());
    EXPECT_EQ(Harness::callsOf("showInterstitial"), 1) << "every later pick asks for one";
}

TEST_F(WishScreensTest, ADoubleTapActsOnce)
{
    BreakfastSelection* v = startWith<BreakfastSelection>(1);
    h.tap(v->screen.item(1)->getPosition());
    // The second tap falls inside the 0.6 s between the first tap and the scene change, while the
    // old scene can still be touched.
    h.stepSeconds(0.2);
    h.tap(v->screen.item(1)->getPosition());
    EXPECT_EQ(soundsOf("tap.mp3"), 1);
    EXPECT_EQ(Harness::callsOf("showInterstitial"), 1) << "one ad";
    ASSERT_TRUE(sceneIs("OatsMaking"));
    // A second opening caused by the second tap would come late, so the count is read after
    // another second.
    h.stepSeconds(1.0);
    EXPECT_EQ(scenesOpened("OatsMaking"), 1);

    JuiceSelecion* j = startWith<JuiceSelecion>(2);
    h.tap(j->screen.item(2)->getPosition());
    // The second tap comes at 0.3 s. The scene still stands at 0.8 s and has changed by 1.0 s; had
    // the second tap restarted the pulse, the change would have waited until about 1.3 s.
    h.stepSeconds(0.3);
    h.tap(j->screen.item(2)->getPosition());
    h.stepSeconds(0.5);
    EXPECT_EQ(h.sceneName(), "JuiceSelecion");
    h.stepSeconds(0.2);
    EXPECT_EQ(h.sceneName(), "JuiceMaking") << "at the end of the first tap's 1 s pulse";
    h.stepSeconds(1.0);
    EXPECT_EQ(scenesOpened("JuiceMaking"), 1);
    EXPECT_EQ(Harness::callsOf("showInterstitial"), 1) << "the juice asks for no ad";
}

// A scene on its way out takes no exit pop-up, and the next one starts uncovered.
TEST_F(WishScreensTest, TheBackButtonRightAfterTheTapOpensNoExitPopupOverTheLeavingScene)
{
    BreakfastSelection* v = startWith<BreakfastSelection>(1);
    h.tap(v->screen.item(1)->getPosition());
    h.tap(kitprobe::kBackButton);
    h.stepSeconds(0.5);
    EXPECT_EQ(h.find<ExitPopoupView>(), nullptr);
    ASSERT_TRUE(sceneIs("OatsMaking", 0.5));
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(Harness::callsOf("sendLevelCompleteStatus"), 0);

    // The same for a skip button's pulse.
    OatsMaking* making = h.find<OatsMaking>();
    h.tap(making->frame.skipButton->getPosition());
    h.stepSeconds(0.2);
    h.tap(kitprobe::kBackButton);
    // Together with the 0.2 s before the back button this is 0.8 s after the skip, long enough for
    // a pop-up to have shown itself had one been opened.
    h.stepSeconds(0.6);
    EXPECT_EQ(h.find<ExitPopoupView>(), nullptr);
    ASSERT_TRUE(sceneIs("JuiceSelecion", 0.5));
    EXPECT_FALSE(isExitShow);
}

TEST_F(WishScreensTest, TheWishedItemIsIgnoredUnderTheExitPopupWhileTheBubblesGoOn)
{
    BreakfastSelection* v = startWith<BreakfastSelection>(3);
    h.tap(kitprobe::kBackButton);
    h.stepSeconds(0.6);
    ASSERT_TRUE(isExitShow);
    h.tap(v->screen.item(3)->getPosition());
    // With the 0.6 s before it this passes 5.15 s, so both lines are due although the pop-up has
    // been up for most of that time.
    h.stepSeconds(5.0);
    EXPECT_EQ(WhichBreakFastLevel, 0);
    EXPECT_EQ(h.sceneName(), "BreakfastSelection");
    EXPECT_EQ(spoken(), (std::vector<std::string>{"What will you eat in breakfast?", "SANDWICH"}));
}

} // namespace
} // namespace breakfasttest
