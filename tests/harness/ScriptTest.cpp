/*
 * Takes the harness's text scripts from parsing to playback. parseScript turns text into steps or
 * fails with one message, formatStep writes a step back as a line that parses again, and printable
 * makes stray bytes fit to show. The player tests then start a scene, attach a Recorder to it, and
 * alternate ScriptPlayer::queueFrame with one harness frame until no input is left. What the
 * Recorder wrote down is compared with the frames and points worked out by hand from the script.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/Director.h"
#include "platform/Events.h"
#include "platform/Layer.h"

namespace {

using Kind = harness::ScriptStep::Kind;

TEST(Script, ParsesEveryCommand)
{
    std::vector<harness::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(harness::parseScript("# a walk\nwait 1.5\ntap 683 384\n\ndrag 1 2 3 4\ndrag 1 2 3 4 12\n"
                                     "rub 10 10 5 0 6\nback\n",
                                     steps, error))
        << error;
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, Kind::Wait);
    EXPECT_EQ(steps[1].args, (std::vector<float>{683, 384}));
    // The move count of a drag is optional: steps[2] has four numbers, and this one has the 12 as
    // its fifth.
    EXPECT_EQ(steps[3].args.size(), 5u);
    EXPECT_EQ(steps[5].kind, Kind::Back);
    EXPECT_EQ(steps[5].line, 8);
}

TEST(Script, BadLinesAreReportedWithTheirNumber)
{
    using namespace std::string_literals;
    // The text is a std::string, and the NUL cases use the s suffix, because a plain char pointer
    // would end at the first NUL and the rest of the line would never reach the parser.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"tap 1\n", "line 1: 'tap' takes 2 numbers"},
        {"wait\n", "line 1: 'wait' takes 1 number"},
        {"drag 1 2 3\n", "line 1: 'drag' takes 4 to 5 numbers"},
        {"tap 1 x\n", "line 1: 'x' is not a number"},
        {"tap 1 1e400\n", "line 1: '1e400' is not a number"},
        {"wait nan\n", "line 1: 'nan' is not a number"},
        {"wait -1\n", "line 1: wait takes 0 to 3600 seconds, not -1"},
        // A wait past an int of frames did nothing; one of a year of frames hung the run.
        {"wait 1e9\n", "line 1: wait takes 0 to 3600 seconds, not 1e9"},
        {"\n\nwait 3e7\n", "line 3: wait takes 0 to 3600 seconds, not 3e7"},
        {"rub 1 2 3 4 0\n", "line 1: rub takes a whole count of moves from 1 to 1000, not 0"},
        {"rub 1 2 3 4 1e30\n", "line 1: rub takes a whole count of moves from 1 to 1000, not 1e30"},
        {"drag 1 2 3 4 2.5\n", "line 1: drag takes a whole count of moves from 1 to 1000, not 2.5"},
        {"hold 1 2 3\n", "line 1: 'hold' takes 4 to 5 numbers"},
        {"hold 1 2 3 4 0\n", "line 1: hold takes a whole count of moves from 1 to 1000, not 0"},
        {"tap 1e30 0\n", "line 1: tap takes points within -100000 to 100000, not 1e30"},
        // Bytes that are not text are shown escaped, never echoed raw.
        {"\xff\x1b[2Jhop 1\n", "line 1: unknown command '\\xFF\\x1B[2Jhop'"},
        // Read up to the NUL, this was "tap 683 200".
        {"wait 1\ntap 683\0xyz 200\n"s, "line 2: a NUL byte inside the line"},
        {"back\0\n"s, "line 1: a NUL byte inside the line"},
    };
    for (const auto& c : cases) {
        std::vector<harness::ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(harness::parseScript(c.text, steps, error)) << c.text;
        // The whole message is compared, so its wording counts, and a refused number has to be
        // quoted as it was typed: 3e7 stays 3e7.
        EXPECT_EQ(error, c.message);
    }
}

TEST(Script, FormattedStepsParseBackToTheSameStep)
{
    // The odd fractions need many digits: 0.0166666675f is the float nearest 1/60. The arguments
    // are compared exactly below, so a formatter that rounded to a few decimals would fail here.
    const std::vector<harness::ScriptStep> steps = {
        {Kind::Wait, {0.0166666675f}, 0},
        {Kind::Tap, {683.123474f, -0.5f}, 0},
        {Kind::Drag, {1, 2, 1365.99988f, 767.5f, 12}, 0},
        {Kind::Drag, {1, 2, 3, 4}, 0},
        {Kind::Rub, {100, 200, -20.25f, 3, 999}, 0},
        {Kind::Back, {}, 0},
        {Kind::Hold, {5, 6, 7.25f, 8, 3}, 0},
    };
    for (const harness::ScriptStep& s : steps) {
        std::vector<harness::ScriptStep> back;
        std::string error;
        const std::string line = harness::formatStep(s);
        ASSERT_TRUE(harness::parseScript(line, back, error)) << line << ": " << error;
        ASSERT_EQ(back.size(), 1u) << line;
        // Only kind and args are compared, as a parsed step takes its line from the text while the
        // steps above hold 0.
        EXPECT_EQ(back[0].kind, s.kind) << line;
        EXPECT_EQ(back[0].args, s.args) << line;
    }
}

TEST(Script, PrintableEscapesOnlyWhatIsNotText)
{
    // Valid UTF-8 passes through whole; otherwise each offending byte becomes \x and two capital
    // hex digits. The NUL case gives its length, 6, since the literal alone would be cut to "nul".
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain words", "plain words"},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},  // UTF-8 stays
        {"\x1b[31mred", "\\x1B[31mred"},
        {"cut \xc3", "cut \\xC3"},                 // a sequence cut short
        {"\xc0\xaf", "\\xC0\\xAF"},                // an overlong slash
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},       // a lone surrogate
        {std::string("nul\0in", 6), "nul\\x00in"},
    };
    for (const auto& c : cases) EXPECT_EQ(harness::printable(c.in), c.out) << c.out;
}

// A layer that writes down each touch phase and point, with the frame it came in.
struct Recorder {
    struct Event {
        std::uint64_t frame;
        pf::EventDispatcher::Phase phase;
        pf::Vec2 at;
    };
    std::vector<Event> events;
    int keys = 0;

    // The callbacks keep this recorder's address, so it must not be moved or destroyed while
    // frames are still being stepped.
    void attach(pf::Scene* scene)
    {
        auto* layer = pf::Layer::create();
        scene->addChild(layer);
        auto* l = pf::TouchListener::create();
        using Phase = pf::EventDispatcher::Phase;
        // Makes the handler for one phase. The inner lambda copies p, because the outer call's
        // parameter is gone by the time a touch arrives. Each touch in a set gets an entry of its
        // own.
        auto note = [this](Phase p) {
            return [this, p](const pf::Touches& t, pf::Event*) {
                for (const pf::Touch* touch : t)
                    events.push_back({pf::Director::get().getFrames(), p, touch->getLocation()});
            };
        };
        l->onTouchesBegan = note(Phase::Began);
        l->onTouchesMoved = note(Phase::Moved);
        l->onTouchesEnded = note(Phase::Ended);
        pf::Director::get().getEventDispatcher().addListener(l, layer);
        auto* k = pf::KeyListener::create();
        k->onKeyReleased = [this](int, pf::Event*) { ++keys; };
        pf::Director::get().getEventDispatcher().addListener(k, layer);
    }
};

TEST(ScriptPlayer, PlaysStepsFrameByFrameAndKnowsWhatIsLeft)
{
    harness::Harness h;
    pf::Scene* scene = pf::Scene::create();
    h.start(scene);
    Recorder rec;
    rec.attach(scene);
    std::vector<harness::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(harness::parseScript("wait 0.5\ntap 10 20\nwait 0\ndrag 0 0 30 60 3\nback\n", steps, error));
    harness::ScriptPlayer player(steps);
    EXPECT_EQ(player.pending()->line, 1);
    int frames = 0;
    // The input is queued first and then stepped, so each pass plays exactly one frame; queueFrame
    // returns false once nothing is left to play.
    while (player.queueFrame()) {
        h.stepFrames(1);
        ++frames;
        if (frames == 30) {
            EXPECT_EQ(player.pending()->line, 2) << "the wait's frames are all queued";
        }
    }
    // 30 frames of waiting, 2 of the tap, none for wait 0, 5 of the drag, 1 of the back key.
    EXPECT_EQ(frames, 38);
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.pending(), nullptr);
    using Phase = pf::EventDispatcher::Phase;
    // Two events come from the tap and five from the drag: a press, three moves and a release.
    ASSERT_EQ(rec.events.size(), 7u);
    // The tap's press comes in the first frame after the 30 of waiting.
    EXPECT_EQ(rec.events[0].frame, 31u);
    EXPECT_EQ(rec.events[0].phase, Phase::Began);
    EXPECT_EQ(rec.events[1].phase, Phase::Ended);
    EXPECT_EQ(rec.events[2].at, pf::Vec2(0, 0));
    // Three moves split the way to (30, 60) evenly: (10, 20), (20, 40), (30, 60). The release then
    // repeats the last point in a frame of its own.
    EXPECT_EQ(rec.events[3].at, pf::Vec2(10, 20));
    EXPECT_EQ(rec.events[5].at, pf::Vec2(30, 60));
    EXPECT_EQ(rec.events[6].phase, Phase::Ended);
    EXPECT_EQ(rec.events[6].at, pf::Vec2(30, 60));
    EXPECT_EQ(rec.keys, 1);
}

TEST(ScriptPlayer, HoldMovesLikeADragAndNeverLetsGo)
{
    harness::Harness h;
    pf::Scene* scene = pf::Scene::create();
    h.start(scene);
    Recorder rec;
    rec.attach(scene);
    std::vector<harness::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(harness::parseScript("hold 0 0 30 60 3\nwait 1\n", steps, error)) << error;
    harness::ScriptPlayer player(steps);
    while (player.queueFrame()) h.stepFrames(1);
    using Phase = pf::EventDispatcher::Phase;
    // A drag with the same numbers gives five events. Here the release is missing, and the second
    // of waiting afterwards does not bring one, so the last event is still a move.
    ASSERT_EQ(rec.events.size(), 4u);
    EXPECT_EQ(rec.events[0].phase, Phase::Began);
    EXPECT_EQ(rec.events[1].at, pf::Vec2(10, 20));
    EXPECT_EQ(rec.events[3].phase, Phase::Moved);
    EXPECT_EQ(rec.events[3].at, pf::Vec2(30, 60));
}

TEST(Harness, StepSecondsRoundsToWholeFrames)
{
    harness::Harness h;
    h.start(pf::Scene::create());
    // At 60 frames a second this is 60 frames, and the 0.3 below is 18, which is why the clock can
    // be checked to 1e-9.
    h.stepSeconds(1.0);
    EXPECT_NEAR(h.now(), 1.0, 1e-9);
    h.stepSeconds(0.3);
    EXPECT_NEAR(h.now(), 1.3, 1e-9);
    // Neither NaN nor a negative time steps a frame, so the clock stays at 1.3.
    h.stepSeconds(std::numeric_limits<double>::quiet_NaN());
    h.stepSeconds(-5.0);
    EXPECT_NEAR(h.now(), 1.3, 1e-9);
}

} // namespace
