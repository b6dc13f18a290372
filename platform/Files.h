// Files: the bytes of a file written in full. A write may take only part of
// what it is given, or be cut short by a signal; this goes on until all of
// it is written or the write fails.
#pragma once

#include <cstddef>

namespace pf::Files {

// Writes all `size` bytes at `data` to the open file `fd`; false with errno
// set when it cannot (EIO for a write that takes nothing).
bool writeAll(int fd, const void* data, std::size_t size);

} // namespace pf::Files
