// quellory: the game program. Headless it runs the game on simulated time,
// replays a script of touches or sends a seeded monkey's, and prints one
// line per event (scene changes, calls to the Java part, sounds started),
// stamped with the simulated time; it can end with a snapshot of the
// screen. Without --headless it opens the game in a window and prints the
// same lines while a person plays.
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv)
{
    app::Options options;
    std::string error;
    switch (app::parseArgs(argc, argv, options, error)) {
    case app::Parsed::Help:
        std::fputs(app::usageText(), stdout);
        return app::kOk;
    case app::Parsed::Error:
        std::fprintf(stderr, "quellory: %s (quellory --help lists the options)\n", error.c_str());
        return app::kBadInput;
    case app::Parsed::Run:
        break;
    }
    return app::runProgram(options, argc > 0 ? argv[0] : "quellory");
}
