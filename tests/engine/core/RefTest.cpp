/*
 * Checks the reference counting of engine::Ref objects as they pass between an autorelease pool,
 * RefPtr and manual release. The pool and each RefPtr hold one reference, and an object dies when
 * the last one goes. Live counts are compared with a starting value, because liveCount() belongs
 * to the class and other objects may already exist.
 */
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class Probe : public engine::Ref {
public:
    bool init() { return true; }
};

TEST(Ref, AutoreleasedObjectLivesUntilPoolDrainsUnlessRetained)
{
    std::size_t before = engine::Ref::liveCount();
    engine::RefPtr<Probe> kept;
    {
        engine::AutoreleasePool pool;
        Probe* dropped = engine::createAutoreleased<Probe>();
        Probe* held = engine::createAutoreleased<Probe>();
        kept = held;
        EXPECT_EQ(dropped->getReferenceCount(), 1u);
        EXPECT_EQ(held->getReferenceCount(), 2u);
        EXPECT_TRUE(pool.contains(dropped));
        EXPECT_EQ(engine::Ref::liveCount(), before + 2);
    }
    // Draining takes one reference from each: dropped goes from 1 to 0 and dies, held goes from 2
    // to 1 and survives through kept.
    EXPECT_EQ(engine::Ref::liveCount(), before + 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept = nullptr;
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST(Ref, RefPtrSelfAssignmentAndMoveKeepCountsRight)
{
    engine::AutoreleasePool pool;
    engine::RefPtr<Probe> a = engine::createAutoreleased<Probe>();
    a = a.get();
    EXPECT_EQ(a->getReferenceCount(), 2u);   // pool + a
    engine::RefPtr<Probe> b = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(b->getReferenceCount(), 2u);
}

} // namespace

TEST(Ref, EveryObjectHasItsOwnSerialEvenAtAFreedObjectsAddress)
{
    // Freed and made again many times over, a later object often lands where an earlier one was;
    // its serial is still new.
    std::vector<std::uint32_t> serials;
    for (int i = 0; i < 64; ++i) {
        Probe* probe = new Probe();
        serials.push_back(probe->serial());
        probe->release();
    }
    EXPECT_NE(serials.front(), 0u) << "0 is no object's serial";
    // Strictly rising values prove that all 64 serials differ without comparing every pair.
    for (std::size_t i = 1; i < serials.size(); ++i) EXPECT_GT(serials[i], serials[i - 1]);
}
