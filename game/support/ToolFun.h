#pragma once

#include <string>

// Text helpers. The game's own texts are GB2312 bytes and are converted before display.
class ToolFun {
public:
    // Converts inLength bytes of `in` from one character set to another into `out`, which is
    // cleared first and always stays zero-terminated. 0 on success, -1 when the converter cannot
    // be opened or the input does not convert (out then holds what converted before the error).
    static int code_convert(const char* from, const char* to, const char* in, unsigned inLength,
                            char* out, unsigned outSize);

    // A new zero-terminated UTF-8 text (release it with delete[]); the part before the first bad
    // byte when the text is not valid GB2312.
    static char* GBKToUTF8(const char* text);

    // The same conversion into a string, for callers that do not want to own a buffer.
    static std::string GBKToUTF8String(const char* text);
};
