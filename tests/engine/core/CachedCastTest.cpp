/*
 * Checks engine::cachedCast against dynamic_cast, which is taken as the right answer for every
 * pointer tried. The helper walks a list of Base pointers twice for one target type, so each
 * answer is compared both when first worked out and when repeated. One test feeds it awkward
 * inheritance shapes and null, the other more dynamic types than the memo has room for.
 */
#include "engine/core/CachedCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Middle : Base {
    int middle = 1;
};
struct Leaf : Middle {
    int leaf = 2;
};
struct Other : Base {
};
// A second polymorphic root, so a cast into it moves the pointer.
struct Extra {
    virtual ~Extra() = default;
    int extra = 3;
};
struct Mixed : Other, Extra {
};
// Holds Base twice.
struct Twice : Middle, Other {
};
// Holds Middle twice: which Base part a pointer is decides which Middle the cast finds.
struct SecondMiddle : Middle {
};
// Has two Middle parts and so two Base parts, which makes a direct conversion to Base* ambiguous.
// The test therefore names the path with a static_cast through Leaf or SecondMiddle.
struct Double : Leaf, SecondMiddle {
};

template <typename T> void expectSameAsDynamicCast(const std::vector<Base*>& objects)
{
    for (int round = 0; round < 2; ++round) // the second round answers from the memo
        for (Base* object : objects) {
            EXPECT_EQ(engine::cachedCast<T>(object), dynamic_cast<T*>(object));
            const Base* constant = object;
            EXPECT_EQ(engine::cachedCast<const T>(constant), dynamic_cast<const T*>(constant));
        }
}

TEST(CachedCast, AnswersAsDynamicCastForEveryKindOfObject)
{
    Base base;
    Middle middle;
    Leaf leaf, otherLeaf;
    Other other;
    Mixed mixed;
    Twice twice;
    Double twoMiddles;
    Middle* firstMiddle = static_cast<Leaf*>(&twoMiddles);
    Middle* secondMiddle = static_cast<SecondMiddle*>(&twoMiddles);
    const std::vector<Base*> objects = {&base,        &middle,      &leaf,        &otherLeaf,
                                        &other,       &mixed,       static_cast<Middle*>(&twice),
                                        static_cast<Other*>(&twice), firstMiddle, secondMiddle,
                                        nullptr};
    expectSameAsDynamicCast<Middle>(objects);
    expectSameAsDynamicCast<Leaf>(objects);
    expectSameAsDynamicCast<Other>(objects);
    expectSameAsDynamicCast<Extra>(objects);   // a cross-cast that moves the pointer
    expectSameAsDynamicCast<Mixed>(objects);
    expectSameAsDynamicCast<Twice>(objects);
    expectSameAsDynamicCast<Double>(objects);
    // Both Middle parts belong to one object of one dynamic type, yet the right answer differs
    // with the Base part passed in. An answer remembered by dynamic type alone would return
    // firstMiddle here.
    EXPECT_EQ(engine::cachedCast<Middle>(static_cast<Base*>(secondMiddle)), secondMiddle);
    ASSERT_NE(engine::cachedCast<Extra>(static_cast<Base*>(&mixed)), nullptr);
    EXPECT_EQ(engine::cachedCast<Extra>(static_cast<Base*>(&mixed))->extra, 3);
}

// More dynamic types than the memo holds are still answered right.
template <int N> struct Numbered : Middle {
};
template <int... N> std::vector<std::unique_ptr<Base>> manyTypes(std::integer_sequence<int, N...>)
{
    std::vector<std::unique_ptr<Base>> out;
    (out.push_back(std::make_unique<Numbered<N>>()), ...);
    // The one type that is not a Middle, so casts to Middle must also give null and casts to Other
    // must succeed once.
    out.push_back(std::make_unique<Other>());
    return out;
}

TEST(CachedCast, MoreTypesThanTheMemoHolds)
{
    auto owned = manyTypes(std::make_integer_sequence<int, engine::kCachedCastTypes + 8>());
    std::vector<Base*> objects;
    for (auto& o : owned) objects.push_back(o.get());
    expectSameAsDynamicCast<Middle>(objects);
    expectSameAsDynamicCast<Other>(objects);
}

} // namespace
