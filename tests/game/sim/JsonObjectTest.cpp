// The one-line JSON the simulator writes must stay parseable whatever text goes into it.
#include "game/sim/JsonObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(JsonObject, EscapesTextAndKeepsKeysInOrder)
{
    struct Case {
        const char* text;
        const char* written;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines\ttab", "\"two\\nlines\\ttab\""},
        {"\x01", "\"\\u0001\""},
        {"\xe9\xbb\x91", "\"\xe9\xbb\x91\""},   // UTF-8 passes as it is
    };
    // Byte 0x01 has no short escape and is written as four hex digits.
    for (const Case& c : cases) EXPECT_EQ(JsonObject::quoted(c.text), c.written);

    JsonObject inner;
    inner.add("b", 2);
    JsonObject o;
    // Each add returns the object, so calls can be chained. The inner object goes in as an object
    // and not as quoted text, and 1.5 gets three decimals.
    o.add("z", 1).add("a", "x").add("in", inner).add("ok", true).add("t", 1.5);
    o.merge(JsonObject().add("m", -3));
    EXPECT_EQ(o.str(), "{\"z\":1,\"a\":\"x\",\"in\":{\"b\":2},\"ok\":true,\"t\":1.500,\"m\":-3}");
    // JSON has no way to write NaN.
    EXPECT_EQ(JsonObject().add("n", std::numeric_limits<double>::quiet_NaN()).str(), "{\"n\":null}");
    // Merging nothing must leave no stray comma.
    EXPECT_EQ(JsonObject().merge(JsonObject()).str(), "{}");
}
