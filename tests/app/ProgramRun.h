// Runs the built program with arguments as given (no shell between), or a
// body of test code in a child process, and collects the status and the two
// outputs.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace app_test {

struct ProgramRun {
    int status = -1;
    std::string out, err;
    bool has(const std::string& text) const { return out.find(text) != std::string::npos; }
};

inline std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh temporary folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quellory-test-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
};

// Runs `body` in a child process (so what it registers or sets stays
// there) with its outputs collected; its return value is the status.
template <class Body>
ProgramRun inChild(Body body)
{
    TempDir dir;
    const std::string out = (dir / "out").string(), err = (dir / "err").string();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0) ::_exit(127);
        ::dup2(o, 1);
        ::dup2(e, 2);
        const int status = body();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(status);
    }
    ProgramRun r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& env = {})
{
    return inChild([&] {
        const int none = ::open("/dev/null", O_RDONLY);
        if (none >= 0) ::dup2(none, 0);
        for (const std::string& kv : env) ::putenv(const_cast<char*>(kv.c_str()));
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        return 127;
    });
}

// The program with its files limited to `bytes`, as on a disk that fills:
// a longer write fails with "File too large". Its standard output goes
// nowhere unless `keepOut`, so only the files it writes meet the limit.
inline ProgramRun quelloryWithFilesLimitedTo(rlim_t bytes, const std::vector<std::string>& args, bool keepOut = true)
{
    const std::string program = QUELLORY_PROGRAM;
    return inChild([&] {
        const int none = ::open("/dev/null", O_RDWR);
        if (none >= 0) ::dup2(none, 0);
        if (none >= 0 && !keepOut) ::dup2(none, 1);
        std::signal(SIGXFSZ, SIG_IGN);  // kept across exec
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 126;
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        return 127;
    });
}

// The program this test binary was built with.
inline ProgramRun quellory(const std::vector<std::string>& args, const std::vector<std::string>& env = {})
{
    return runProgram(QUELLORY_PROGRAM, args, env);
}

} // namespace app_test
