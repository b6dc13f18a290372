// JavaBridge: static Java methods found by class path, name and signature,
// called with no argument or one string. The host registers the methods that
// exist (or accepts every well-formed class path); a lookup that fails
// returns false and the caller skips the call. Every call made is recorded
// for the tests, unless the host turns the record off (a long play).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pf {

struct JavaMethodInfo {
    std::string classPath;
    std::string name;
    std::string signature;
};

struct JavaCall {
    double time = 0.0;
    std::string classPath;
    std::string name;
    std::string signature;
    std::optional<std::string> argument;
};

class JavaBridge {
public:
    using Handler = std::function<void(const JavaCall&)>;

    static bool getStaticMethodInfo(JavaMethodInfo& out, const std::string& classPath, const std::string& name,
                                    const std::string& signature);
    static void callStaticVoidMethod(const JavaMethodInfo& method);
    static void callStaticVoidMethod(const JavaMethodInfo& method, const std::string& argument);

    // Host side.
    static void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                               Handler handler = {});
    // Every method of every well-formed class path exists (the desktop stand-in of the Java part).
    static void acceptAll(Handler handler = {});
    static const std::vector<JavaCall>& calls();
    // On by default and after reset(); off, calls still reach their handlers but are not kept.
    static void setRecording(bool on);
    // Keeps at least the last `calls` calls and at most twice that many (0: all); for a long play
    // that still reads its recent calls (the window's caption).
    static void setRecordLimit(std::size_t calls);
    static void clearCalls();
    static int failedLookups();
    static void reset();

    // A class path is well formed when it has no empty segment ("a/b/C", not "/C").
    static bool isWellFormed(const std::string& classPath);
};

} // namespace pf
