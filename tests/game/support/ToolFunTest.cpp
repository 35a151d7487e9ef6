#include "game/support/ToolFun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// "地球" in GB2312.
const char kEarth[] = "\xb5\xd8\xc7\xf2";

TEST(ToolFun, ConvertsGB2312ToUtf8)
{
    struct Case {
        const char* gb2312;
        const char* utf8;
    } cases[] = {
        {"", ""},
        {"abc 123", "abc 123"},
        {kEarth, "地球"},
        {"\xb5\xd8\xc7\xf2" "1-1", "地球1-1"},
        // A byte that starts no GB2312 character ends the text there.
        {"\xb5\xd8\xff\xc7\xf2", "地"},
        {"ok\x80tail", "ok"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<char[]> converted(ToolFun::GBKToUTF8(c.gb2312));
        EXPECT_STREQ(converted.get(), c.utf8) << c.utf8;
    }
    EXPECT_EQ(ToolFun::GBKToUTF8String(nullptr), "");
}

TEST(ToolFun, CodeConvertReportsFailuresAndStaysTerminated)
{
    char out[8];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(ToolFun::code_convert("no-such-charset", "utf-8", "a", 1, out, sizeof out), -1);

    // Output too small: failure, but what fits is kept and the buffer ends in a zero.
    EXPECT_EQ(ToolFun::code_convert("gb2312", "utf-8", kEarth, 4, out, 5), -1);
    EXPECT_STREQ(out, "地");

    EXPECT_EQ(ToolFun::code_convert("gb2312", "utf-8", kEarth, 4, out, sizeof out), 0);
    EXPECT_STREQ(out, "地球");
}

} // namespace
