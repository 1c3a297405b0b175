#include "zorbel/rest/TransferBounds.h"

#include <gtest/gtest.h>

using zorbel::CallScope;
using zorbel::TimeLimit;

namespace {

TEST(TransferBoundsTest, ARangedReadMayTakeItsLengthAtTheLowSpeedLimit)
{
    zorbel::HttpSettings http;
    http.m_requestTimeoutSeconds = 10;
    http.m_lowSpeedLimitBytes = 1000;
    EXPECT_EQ(10u, http.RequestSeconds(0));
    EXPECT_EQ(110u, http.RequestSeconds(100000));
    const zorbel::TransferBounds free(http, 100000, true);
    EXPECT_EQ(110000, free.TimeoutMs());
    // Never past the call's deadline.
    const CallScope call(TimeLimit::QUERY, 2);
    const zorbel::TransferBounds bounded(http, 100000, true);
    EXPECT_LE(bounded.TimeoutMs(), 2000);
    EXPECT_GT(bounded.TimeoutMs(), 1000);

    EXPECT_EQ(1024u, zorbel::TransferBounds::RangeLength("range: bytes=0-1023"));
    EXPECT_EQ(1u, zorbel::TransferBounds::RangeLength("x-ms-range: bytes=5-5"));
    EXPECT_EQ(0u, zorbel::TransferBounds::RangeLength("bytes=9-3"));
    EXPECT_EQ(0u, zorbel::TransferBounds::RangeLength("bytes=7-"));
    EXPECT_EQ(0u, zorbel::TransferBounds::RangeLength("Accept: */*"));
}

} // namespace
