/*
 * Converts text between character sets with iconv. GBKToUTF8 sizes and allocates a buffer for
 * code_convert to fill, and GBKToUTF8String copies that buffer into a string and frees it.
 */
#include "game/support/ToolFun.h"

#include <cstring>
#include <iconv.h>
#include <memory>

int ToolFun::code_convert(const char* from, const char* to, const char* in, unsigned inLength,
                          char* out, unsigned outSize)
{
    if (!out || outSize == 0) return -1;
    // The zeroed buffer ends the text wherever iconv stops.
    std::memset(out, 0, outSize);
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return -1;

    // iconv does not write through the input pointer; its signature is just old.
    char* input = const_cast<char*>(in ? in : "");
    std::size_t inLeft = in ? inLength : 0;
    char* output = out;
    std::size_t outLeft = outSize - 1;   // the last byte stays the terminator
    std::size_t result = iconv(converter, &input, &inLeft, &output, &outLeft);
    iconv_close(converter);
    return result == static_cast<std::size_t>(-1) ? -1 : 0;
}

char* ToolFun::GBKToUTF8(const char* text)
{
    std::size_t length = text ? std::strlen(text) : 0;
    // Two GB2312 bytes become at most three in UTF-8, so doubling is enough: four bytes get a
    // buffer of 10 and need 7.
    unsigned size = static_cast<unsigned>(2 * (length + 1));
    char* out = new char[size];
    code_convert("gb2312", "utf-8", text, static_cast<unsigned>(length), out, size);
    return out;
}

std::string ToolFun::GBKToUTF8String(const char* text)
{
    std::unique_ptr<char[]> converted(GBKToUTF8(text));
    return converted.get();
}
