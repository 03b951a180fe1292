#include "windows.h"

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
    if (outputSize == 0) {
        return length;
    }
    if (output == nullptr || outputSize < length) {
        return 0;
    }
    const char fallback = defaultChar != nullptr ? *defaultChar : '?';
    for (int i = 0; i < length; ++i) {
        const auto code = static_cast<uint32_t>(input[i]);
        if (code <= 0xFF) {
            output[i] = static_cast<char>(code);
        } else {
            output[i] = fallback;
            if (usedDefaultChar != nullptr) {
                *usedDefaultChar = TRUE;
            }
        }
    }
    return length;
}
