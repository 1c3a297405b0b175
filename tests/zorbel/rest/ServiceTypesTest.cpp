#include "zorbel/rest/ServiceTypes.h"

#include "testlib/zorbel/CaughtError.h"

#include <gtest/gtest.h>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;

namespace {

TEST(ServiceTypesTest, PrecisionAndScaleFromTheTypeText)
{
    const struct
    {
        const char* m_text;
        int m_precision;
        int m_scale;
    } cases[] = {{"decimal(10,2)", 10, 2},
                 {"decimal( 12 , 3 )", 12, 3},
                 {"decimal", 10, 0},
                 {"decimal(12)", 12, 0},
                 {"interval day to second", 2, 6},
                 {"interval year to month", 2, 0},
                 {"string", 0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_precision, ZorbelODBC::getPrecision(c.m_text)) << c.m_text;
        EXPECT_EQ(c.m_scale, ZorbelODBC::getScale(c.m_text)) << c.m_text;
    }
    for (const char* bad : {"decimal(10,)", "decimal(,2)", "decimal( )"})
    {
        const CaughtError error = CatchError([&] {
            ZorbelODBC::getPrecision(bad);
            ZorbelODBC::getScale(bad);
        });
        EXPECT_EQ("ZInvalidDataTypeError", error.m_key) << bad;
        EXPECT_EQ(bad, error.Parameter(0));
    }
}

} // namespace
