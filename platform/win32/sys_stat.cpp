#include "sys_stat.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

int _stat64i32(const char* path, struct _stat64i32* buffer)
{
    struct stat status {};
    if (path == nullptr || buffer == nullptr || stat(path, &status) != 0) {
        return -1;
    }
    // A size that the 32-bit field cannot hold fails, as a 32-bit status call does.
    if (status.st_size > INT32_MAX) {
        errno = EOVERFLOW;
        return -1;
    }
    buffer->st_mode = static_cast<uint32_t>(status.st_mode);
    buffer->st_size = static_cast<int32_t>(status.st_size);
    return 0;
}
