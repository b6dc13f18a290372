/*
 * Forks the program with its output buffers emptied, turns wait statuses into one number and moves
 * whole strings through descriptors, so a parent can start a copy, read its result and tell how it
 * ended.
 */
#include "app/Fork.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace app {

pid_t forkFlushed()
{
    std::fflush(stdout);
    std::fflush(stderr);
    return ::fork();
}

int runStatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

void redirect(int fd, const std::string& path)
{
    const int to = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (to >= 0) {
        ::dup2(to, fd);
        ::close(to);
    }
}

bool writeAll(int fd, const std::string& data)
{
    // write may take only part of the data, so the rest is sent from `done` on.
    for (std::size_t done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string readAll(int fd)
{
    std::string data;
    char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) data.append(buf, static_cast<std::size_t>(n));
    return data;
}

} // namespace app
