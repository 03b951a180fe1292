#pragma once
// The few Windows types and calls the plug-in uses, on Linux.
#include <cstdint>

using BOOL = int;
using DWORD = uint32_t;
using UINT = unsigned int;
using LPVOID = void*;
using HINSTANCE = void*;
using LPCWCH = const wchar_t*;
using LPSTR = char*;
using LPCCH = const char*;
using LPBOOL = BOOL*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

constexpr UINT CP_ACP = 0;

// Converts wide text to the ANSI code page of the process. This platform's code page maps each
// character U+0000..U+00FF to the byte of the same value; any other character becomes the
// default character (the given one, or '?'). With outputSize 0 returns the byte count needed;
// otherwise writes at most outputSize bytes and returns the count written, or 0 when the
// buffer is too small. inputLength -1 means the text is NUL-terminated (the NUL is counted).
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH input, int inputLength, LPSTR output, int outputSize,
                        LPCCH defaultChar, LPBOOL usedDefaultChar);
