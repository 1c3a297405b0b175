/*
 * Checks who creates and owns the services that a UtilityFactory hands out. Each create call must
 * return a new object, which the tests put in an AutoPtr. A subclass that overrides one create
 * method must change that service alone, also when called through the base class. The free
 * function CreateUtilityFactory must give a new factory of exactly the base class each time.
 */
#include <gtest/gtest.h>

#include "support/conversions/SqlConverterFactory.h"
#include "support/platform/AutoPtr.h"
#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/UtilityFactory.h"

using namespace Kelvra::Support;

namespace {

// Two calls of one operation: two distinct, owned objects.
template <typename T>
void ExpectTwoDistinct(T* (UtilityFactory::*create)(), UtilityFactory& factory)
{
    // Both objects must be alive when compared. If the first were freed early, the second could
    // get the same address and look like a shared one.
    AutoPtr<T> first((factory.*create)());
    AutoPtr<T> second((factory.*create)());
    ASSERT_FALSE(first.IsNull());
    ASSERT_FALSE(second.IsNull());
    EXPECT_NE(first.Get(), second.Get());
}

// Adds nothing to its base; its distinct type lets dynamic_cast tell which factory method ran.
class CustomTypeUtilities : public SqlDataTypeUtilities
{
};

// A driver with types of its own replaces one service only.
class CustomFactory : public UtilityFactory
{
public:
    SqlDataTypeUtilities* CreateSqlDataTypeUtilities() override
    {
        return new CustomTypeUtilities();
    }
};

}  // namespace

TEST(UtilityFactoryTest, MakesANewServiceOnEveryCall)
{
    UtilityFactory factory;
    ExpectTwoDistinct(&UtilityFactory::CreateSqlDataTypeUtilities, factory);
    ExpectTwoDistinct(&UtilityFactory::CreateSqlTypeMetadataFactory, factory);
    ExpectTwoDistinct(&UtilityFactory::CreateSqlCDataTypeUtilities, factory);
    ExpectTwoDistinct(&UtilityFactory::CreateSqlCTypeMetadataFactory, factory);
    ExpectTwoDistinct(&UtilityFactory::CreateSqlConverterFactory, factory);
    ExpectTwoDistinct(&UtilityFactory::CreateSqlDataFactory, factory);
}

TEST(UtilityFactoryTest, SubclassReplacesOneService)
{
    CustomFactory custom;
    // Calling through the base reference proves that the override is reached by virtual dispatch.
    UtilityFactory& factory = custom;
    AutoPtr<SqlDataTypeUtilities> utilities(factory.CreateSqlDataTypeUtilities());
    EXPECT_NE(nullptr, dynamic_cast<CustomTypeUtilities*>(utilities.Get()));
    AutoPtr<SqlCDataTypeUtilities> cUtilities(factory.CreateSqlCDataTypeUtilities());
    EXPECT_EQ(typeid(SqlCDataTypeUtilities), typeid(*cUtilities));
    AutoPtr<SqlTypeMetadataFactory> metadata(factory.CreateSqlTypeMetadataFactory());
    EXPECT_EQ(typeid(SqlTypeMetadataFactory), typeid(*metadata));
}

TEST(UtilityFactoryTest, DefaultFactoryIsANewPlainFactory)
{
    AutoPtr<UtilityFactory> first(CreateUtilityFactory());
    AutoPtr<UtilityFactory> second(CreateUtilityFactory());
    ASSERT_FALSE(first.IsNull());
    EXPECT_NE(first.Get(), second.Get());
    // The factory has virtual methods, so typeid reports the object's real class, and a subclass
    // would fail here.
    EXPECT_EQ(typeid(UtilityFactory), typeid(*first));
    AutoPtr<SqlTypeMetadataFactory> metadata(first->CreateSqlTypeMetadataFactory());
    EXPECT_FALSE(metadata.IsNull());
}
