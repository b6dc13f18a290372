// Scripts of touches for the program and the tests, in design units:
//   wait S | tap X Y | drag X1 Y1 X2 Y2 [MOVES] | rub X Y DX DY N | back
//   | hold X1 Y1 X2 Y2 [MOVES]   (a drag that is not let go: the finger stays down)
// Blank lines and lines starting with '#' are skipped. Every number is
// bounded, so a script can neither overflow a count nor wait for ever.
//
// A ScriptPlayer hands a script out one frame at a time, for a host that
// ticks the engine itself (the window, the program's headless loop); each
// step takes the same frames as the harness's own tap, drag, rub and back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace harness {

class Harness;

inline constexpr float kMaxWaitSeconds = 3600.0f;  // one wait
inline constexpr int kMaxMoves = 1000;              // moves of one drag or rub
inline constexpr float kMaxCoordinate = 100000.0f;  // far beyond the screen either way
inline constexpr int kDefaultDragMoves = 8;
// A script file's size: room for the record of the longest monkey run.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{256} << 20;

struct ScriptStep {
    enum class Kind { Wait, Tap, Drag, Rub, Back, Hold } kind;
    std::vector<float> args;
    int line = 0;
};

// Parses the script; on a bad line returns false with "line N: ..." in error.
bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);
// The step as one script line that parses back to the same step.
std::string formatStep(const ScriptStep& step);
// Plays one step to its end on the harness.
void runStep(Harness& h, const ScriptStep& step);

// Text fit to echo: control bytes and bytes that are not UTF-8 become \xNN.
std::string printable(const std::string& text);

class ScriptPlayer {
public:
    // `touchId`: the finger its touches go by (a second finger plays beside the first).
    explicit ScriptPlayer(std::vector<ScriptStep> steps = {}, int touchId = 0);

    // Queues the input of the next frame (none for a wait) and returns true;
    // the caller then ticks one frame. False once every step is played.
    bool queueFrame();
    bool finished() const;  // no frame left to queue
    // The first step with frames left to queue, or null when finished.
    const ScriptStep* pending() const;
    // The step the last queued frame belongs to (null before the first).
    const ScriptStep* current() const;
    const std::vector<ScriptStep>& steps() const { return steps_; }
    // The frames a step takes.
    static int framesOf(const ScriptStep& s);

private:
    void queueInput(const ScriptStep& s, int frame) const;

    std::vector<ScriptStep> steps_;
    int touchId_ = 0;
    std::size_t next_ = 0;      // step whose next frame comes
    int frame_ = 0;             // frames of it already queued
    const ScriptStep* current_ = nullptr;
};

} // namespace harness
