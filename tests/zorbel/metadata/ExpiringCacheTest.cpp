#include "zorbel/metadata/ExpiringCache.h"
#include "zorbel/metadata/Table.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using ZorbelTest::FakeClock;

namespace {

/// A cache of texts whose loader counts its calls, can fail, and can let
/// time pass while it loads.
class CountingCache : public zorbel::ExpiringCache<std::string, std::string>
{
public:
    explicit CountingCache(FakeClock& clock) : ExpiringCache(std::chrono::milliseconds(600000)), m_clock(clock)
    {
        SetClock(&clock);
    }

    int m_loads = 0;
    bool m_fail = false;
    long long m_loadTakes = 0;
    /// Runs while a value loads (another thread's call, in effect).
    std::function<void()> m_duringLoad;

protected:
    void Load(const std::string& key, std::string& value) override
    {
        ++m_loads;
        m_clock.Advance(m_loadTakes);
        if (m_duringLoad)
        {
            m_duringLoad();
        }
        if (m_fail)
        {
            throw std::runtime_error("service down");
        }
        value = key + "#" + std::to_string(m_loads);
    }

private:
    FakeClock& m_clock;
};

struct ExpiryCase
{
    const char* m_name;
    long long m_later; // ms after the add, before the second lookup
    int m_loads;       // loads in all after the second lookup
};

class ExpiryTest : public ::testing::TestWithParam<ExpiryCase>
{
};

TEST_P(ExpiryTest, EntryLivesTenMinutesFromItsAdd)
{
    FakeClock clock;
    CountingCache cache(clock);
    EXPECT_EQ("k#1", *cache.get("k"));
    clock.Advance(GetParam().m_later / 2);
    cache.get("k"); // a lookup does not extend the entry's life
    clock.Advance(GetParam().m_later - GetParam().m_later / 2);
    cache.get("k");
    EXPECT_EQ(GetParam().m_loads, cache.m_loads);
}

INSTANTIATE_TEST_SUITE_P(Ages, ExpiryTest,
                         ::testing::Values(ExpiryCase{"OneMillisecondBefore", 599999, 1},
                                           ExpiryCase{"AtTenMinutes", 600000, 2},
                                           ExpiryCase{"Later", 900000, 2}),
                         [](const ::testing::TestParamInfo<ExpiryCase>& info) { return std::string(info.param.m_name); });

TEST(ExpiringCacheTest, FailingLoaderLeavesTheKeyAbsent)
{
    FakeClock clock;
    CountingCache cache(clock);
    cache.m_fail = true;
    EXPECT_THROW(cache.get("k"), std::runtime_error);
    EXPECT_EQ(0u, cache.PurgeAndCount());
    cache.m_fail = false;
    EXPECT_EQ("k#2", *cache.get("k")) << "the next lookup tries again";
}

TEST(ExpiringCacheTest, ValueOutlivesItsEntry)
{
    FakeClock clock;
    CountingCache cache(clock);
    std::shared_ptr<std::string> held = cache.get("k");
    cache.add("k", std::make_shared<std::string>("replaced"));
    clock.Advance(600000);
    EXPECT_EQ(0u, cache.PurgeAndCount());
    EXPECT_EQ("k#1", *held);
    EXPECT_EQ(std::set<std::string>(), cache.getAllKeys());
}

TEST(ExpiringCacheTest, EntryGoneRightAfterItsLoadStillAnswers)
{
    FakeClock clock;
    CountingCache cache(clock);
    clock.SetStep(600000); // every reading of the clock is ten minutes later
    std::shared_ptr<std::string> value = cache.get("k");
    ASSERT_TRUE(value != nullptr);
    EXPECT_EQ("k#1", *value);
    EXPECT_EQ(0u, cache.PurgeAndCount());
}

typedef std::set<std::string> Keys;

std::shared_ptr<std::string> Text(const char* text)
{
    return std::make_shared<std::string>(text);
}

TEST(ExpiringCacheTest, ListingIsWholeForTenMinutesFromItsBeginningWithOnlyItsOwnKeys)
{
    FakeClock clock;
    CountingCache cache(clock);
    cache.get("single");
    EXPECT_FALSE(cache.HasWholeListing()) << "entries loaded one by one never make a listing";
    const CountingCache::Listing listing = cache.BeginListing();
    clock.Advance(1000); // the whole load takes a second
    cache.AddToListing(listing, "a", Text("A"));
    cache.AddToListing(listing, "b", Text("B"));
    EXPECT_FALSE(cache.HasWholeListing()) << "a load that has not ended (or failed) is no listing";
    EXPECT_FALSE(cache.WholeListingLacks("z"));
    cache.EndListing(listing, Keys{"a", "b"});
    EXPECT_EQ((Keys{"a", "b"}), cache.getAllKeys()) << "the single entry went";
    EXPECT_TRUE(cache.WholeListingLacks("z"));
    EXPECT_TRUE(cache.WholeListingLacks("single")) << "an entry loaded before the listing is none of it";
    EXPECT_FALSE(cache.WholeListingLacks("a"));
    cache.get("c");
    clock.Advance(598999);
    EXPECT_TRUE(cache.HasWholeListing());
    EXPECT_EQ((Keys{"a", "b"}), cache.getAllKeys()) << "a single entry added beside the listing went";
    clock.Advance(1);
    EXPECT_FALSE(cache.WholeListingLacks("z")) << "ten minutes after its load began";
    EXPECT_FALSE(cache.HasWholeListing()) << "ten minutes after its load began";
}

TEST(ExpiringCacheTest, ClearingForgetsEverythingAndWhatLoadsMeanwhile)
{
    FakeClock clock;
    CountingCache cache(clock);
    const std::shared_ptr<std::string> held = cache.get("k");
    const CountingCache::Listing before = cache.BeginListing();
    cache.m_duringLoad = [&cache] { cache.clear(); };
    EXPECT_EQ("j#2", *cache.get("j")) << "a load that a clear overtook still answers its lookup";
    cache.m_duringLoad = nullptr;
    cache.AddToListing(before, "a", Text("A"));
    cache.EndListing(before, Keys{"a"});
    EXPECT_FALSE(cache.HasWholeListing());
    EXPECT_FALSE(cache.WholeListingLacks("z"));
    EXPECT_EQ(Keys(), cache.getAllKeys()) << "nothing loaded before the clear stays";
    EXPECT_EQ("k#1", *held) << "a value already handed out stays whole";
    EXPECT_EQ("k#3", *cache.get("k"));
}

TEST(ExpiringCacheTest, KeysOrderByCatalogSchemaAndTableBytewise)
{
    typedef zorbel::Table T;
    EXPECT_TRUE(zorbel::Schema("b", "a") < zorbel::Schema("a", "b"));
    EXPECT_FALSE(zorbel::Schema("Sales", "") == zorbel::Schema("sales", ""));
    EXPECT_TRUE(zorbel::Schema("Sales", "") < zorbel::Schema("sales", ""));
    EXPECT_FALSE(T("t", "s", "") == T("t", "s", "hive"));
    EXPECT_TRUE(T("t", "s", "") < T("t", "s", "hive"));
    EXPECT_TRUE(T("z", "a", "c") < T("a", "b", "c"));
    EXPECT_TRUE(T("a", "s", "c") < T("ab", "s", "c"));
    EXPECT_FALSE(T("a", "s", "c") < T("a", "s", "c"));
}

} // namespace
