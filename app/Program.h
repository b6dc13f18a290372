// The program's run: the engine set up from the options, the game launched,
// then a headless loop, the monkey or the window.
#pragma once

#include <string>

#include "app/Options.h"

namespace app {

// Exit statuses.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;      // the run went wrong: a script cut short, a stuck step, a snapshot not written
inline constexpr int kBadInput = 2;    // the command line, a script or the store file
inline constexpr int kNoWindow = 3;

int runProgram(const Options& options, const char* argv0);

// Where the art is when --assets is not given: art/ beside the program (an
// installed game), else the art/ of the source tree it was built from; ""
// when neither exists.
std::string defaultArtFolder(const char* argv0);

} // namespace app
