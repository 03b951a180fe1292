/*
 * Narrows wide text through NarrowByte, after settling the input length and checking the room for
 * the output.
 */
#include "windows.h"

#include "byte_text.h"

int WideCharToMultiByte(UINT /*codePage*/, DWORD /*flags*/, LPCWCH input, int inputLength, LPSTR output,
                        int outputSize, LPCCH defaultChar, LPBOOL usedDefaultChar)
{
    if (input == nullptr) {
        return 0;
    }
    int length = inputLength;
    if (length < 0) {
        length = 0;
        while (input[length] != L'\0') {
            ++length;
        }
        ++length;
    }
    if (usedDefaultChar != nullptr) {
        *usedDefaultChar = FALSE;
    }
    // Comes before the test of output, so a size query may pass a null buffer. For "abc" with
    // length -1 it returns 4.
    if (outputSize == 0) {
        return length;
    }
    // Checked before the loop, so a short buffer is left untouched.
    if (output == nullptr || outputSize < length) {
        return 0;
    }
    const char fallback = defaultChar != nullptr ? *defaultChar : '?';
    for (int i = 0; i < length; ++i) {
        if (!NarrowByte(input[i], fallback, output[i]) && usedDefaultChar != nullptr) {
            *usedDefaultChar = TRUE;
        }
    }
    return length;
}
