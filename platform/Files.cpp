/*
 * Keeps a running offset across write() calls, so a short write resumes at the first byte not yet
 * taken; a size of zero succeeds without calling write().
 */
#include "platform/Files.h"

#include <unistd.h>

#include <cerrno>

namespace pf::Files {

bool writeAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace pf::Files
