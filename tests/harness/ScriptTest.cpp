#include <gtest/gtest.h>

#include "harness/Harness.h"

namespace {

TEST(Script, ParsesEveryCommand)
{
    std::vector<harness::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(harness::parseScript("# a walk\nwait 1.5\ntap 683 384\n\ndrag 1 2 3 4\ndrag 1 2 3 4 12\n"
                                     "rub 10 10 5 0 6\nback\n",
                                     steps, error))
        << error;
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, harness::ScriptStep::Kind::Wait);
    EXPECT_EQ(steps[1].args, (std::vector<float>{683, 384}));
    EXPECT_EQ(steps[3].args.size(), 5u);
    EXPECT_EQ(steps[5].kind, harness::ScriptStep::Kind::Back);
    EXPECT_EQ(steps[5].line, 8);
}

TEST(Script, BadLinesAreReportedWithTheirNumber)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"tap 1\n", "line 1: 'tap' takes 2 numbers"},
        {"tap 1 x\n", "line 1: 'x' is not a number"},
        {"\n\nrub 1 2 3 4 0\n", "line 3: count or time out of range"},
        {"wait -1\n", "line 1: count or time out of range"},
        {"drag 1 2 3\n", "line 1: 'drag' takes 4 to 5 numbers"},
    };
    for (const auto& c : cases) {
        std::vector<harness::ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(harness::parseScript(c.text, steps, error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

TEST(Harness, StepSecondsRoundsToWholeFrames)
{
    harness::Harness h;
    h.start(pf::Scene::create());
    h.stepSeconds(1.0);
    EXPECT_NEAR(h.now(), 1.0, 1e-9);
    h.stepSeconds(0.3);
    EXPECT_NEAR(h.now(), 1.3, 1e-9);
}

} // namespace
