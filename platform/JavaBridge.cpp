/*
 * Matches static Java methods against a table kept in one process-wide State and runs C++ handlers
 * for them. A lookup fills a JavaMethodInfo or counts a failure; both call overloads then pass
 * through call(), which stamps the director's time, records the call and picks a handler. The call
 * searches the table again, so a handler registered after the lookup is still used.
 */
#include "platform/JavaBridge.h"

#include <map>
#include <tuple>

#include "platform/Director.h"

namespace pf {

namespace {
struct State {
    std::map<std::tuple<std::string, std::string, std::string>, JavaBridge::Handler> methods;
    bool acceptAll = false;
    JavaBridge::Handler fallback;
    std::vector<JavaCall> calls;
    bool recording = true;
    std::size_t keep = 0;  // 0: every call
    int failed = 0;
};
State& state()
{
    static State s;
    return s;
}

void call(const JavaMethodInfo& m, std::optional<std::string> arg)
{
    State& s = state();
    JavaCall c{Director::get().getTime(), m.classPath, m.name, m.signature, std::move(arg)};
    // With keep at 100, the call that finds 200 records drops the oldest 100 and leaves 101. The
    // record is written before the handler runs, so a handler finds its own call at the end of
    // calls().
    if (s.recording) {
        // A bounded record drops its oldest half at once, so keeping it costs no shift per call.
        if (s.keep > 0 && s.calls.size() >= 2 * s.keep)
            s.calls.erase(s.calls.begin(), s.calls.begin() + static_cast<std::ptrdiff_t>(s.calls.size() - s.keep));
        s.calls.push_back(c);
    }
    auto it = s.methods.find({m.classPath, m.name, m.signature});
    if (it != s.methods.end()) {
        // A method registered with an empty handler counts as found and does nothing; the fallback
        // is not tried.
        if (it->second) it->second(c);
    } else if (s.fallback) {
        s.fallback(c);
    }
}
} // namespace

bool JavaBridge::isWellFormed(const std::string& classPath)
{
    if (classPath.empty() || classPath.front() == '/' || classPath.back() == '/') return false;
    return classPath.find("//") == std::string::npos;
}

bool JavaBridge::getStaticMethodInfo(JavaMethodInfo& out, const std::string& classPath, const std::string& name,
                                     const std::string& signature)
{
    State& s = state();
    const bool found = isWellFormed(classPath) &&
                       (s.acceptAll || s.methods.count({classPath, name, signature}) != 0);
    if (!found) {
        ++s.failed;
        return false;
    }
    out = {classPath, name, signature};
    return true;
}

void JavaBridge::callStaticVoidMethod(const JavaMethodInfo& method) { call(method, std::nullopt); }

void JavaBridge::callStaticVoidMethod(const JavaMethodInfo& method, const std::string& argument)
{
    call(method, argument);
}

void JavaBridge::registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                                Handler handler)
{
    state().methods[{classPath, name, signature}] = std::move(handler);
}

void JavaBridge::acceptAll(Handler handler)
{
    // Registered methods still go to their own handlers first; the flag stays on until reset().
    state().acceptAll = true;
    state().fallback = std::move(handler);
}

const std::vector<JavaCall>& JavaBridge::calls() { return state().calls; }
void JavaBridge::setRecording(bool on) { state().recording = on; }
void JavaBridge::setRecordLimit(std::size_t calls) { state().keep = calls; }
void JavaBridge::clearCalls() { state().calls.clear(); }
int JavaBridge::failedLookups() { return state().failed; }
void JavaBridge::reset() { state() = State{}; }

} // namespace pf
