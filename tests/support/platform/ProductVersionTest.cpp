/*
 * Pins the framework version string to its dotted form, exactly "2.1.1".
 */
#include "support/platform/ProductVersion.h"

#include <gtest/gtest.h>
#include <string>

TEST(ProductVersion, FrameworkVersionIsDotted)
{
    EXPECT_EQ(std::string("2.1.1"), Kelvra::Support::ProductVersion::GetFrameworkVersion());
}
