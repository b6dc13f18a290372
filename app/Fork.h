// Copies of the running program, for runs that must not touch this one's
// engine nor take it down when they crash: the echo check's variants, the
// play's own run and the monkey's runs from a play's steps.
//
//   const pid_t pid = forkFlushed();
//   if (pid == 0) { ...; writeAll(fd, result); ::_exit(kOk); }
//   const std::string result = readAll(fd);
//   ::waitpid(pid, &raw, 0);
//   const int status = runStatusOf(raw);
#pragma once

#include <sys/types.h>

#include <string>

namespace app {

// fork() with both outputs flushed first, so nothing buffered is printed twice.
pid_t forkFlushed();
// A copy's wait status as a run's: its exit status, or 128 + the signal that ended it.
int runStatusOf(int waitStatus);
// Sends `fd` (a standard output or error) to the file at `path`, made anew; left as it was when it cannot open.
void redirect(int fd, const std::string& path);
// All of `data` to `fd`; false when a write fails.
bool writeAll(int fd, const std::string& data);
// What `fd` gives up to its end.
std::string readAll(int fd);

} // namespace app
