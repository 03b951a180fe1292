#pragma once
// The runtime library's file status call with 64-bit times and 32-bit sizes, on Linux.
#include <cstdint>

// What the plug-in reads of a file's status.
struct _stat64i32 {
    uint32_t st_mode;
    int32_t st_size;
};

// 0 when the path names something that exists and can be examined (the buffer is then filled),
// -1 otherwise.
int _stat64i32(const char* path, struct _stat64i32* buffer);
