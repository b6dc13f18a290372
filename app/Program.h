// The program's run: the engine set up from the options, the game launched,
// then a headless loop, the monkey or the window.
#pragma once

#include <functional>
#include <string>

#include "app/Options.h"
#include "platform/JavaBridge.h"

namespace app {

// Exit statuses.
inline constexpr int kOk = 0;
// The run went wrong: a script cut short, a stuck step, a snapshot or a record
// not written in full, values that could not be saved.
inline constexpr int kFailed = 1;
inline constexpr int kBadInput = 2;    // the command line, a script (or one too large) or the store file
inline constexpr int kNoWindow = 3;

int runProgram(const Options& options, const char* argv0);

// The Java part's stand-in and the sound printer: each Java call and each
// sound started is printed as it happens; neither is kept, so a long play
// holds flat memory. `alsoTell` hears each Java call too.
void printCallsAndSounds(std::function<void(const pf::JavaCall&)> alsoTell = {});

// Prints an event line stamped with the simulated time, as the run's own.
void printEvent(const std::string& what);

// Hears every event line the program prints, as printed (a play's watch).
void observeOutput(std::function<void(const std::string&)> observer);

// Where the art is when --assets is not given: art/ beside the program (an
// installed game), else the art/ of the source tree it was built from; ""
// when neither exists.
std::string defaultArtFolder(const char* argv0);

} // namespace app
