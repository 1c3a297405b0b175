/*
 * Checks the environment that a driver creates: its default properties, the one property that
 * refuses a change, its links to driver and log, and property access from two threads. The
 * environment comes back as a raw pointer that the test owns, and it is declared after the driver
 * so that it is destroyed first. Property values are passed in as new objects and read back as
 * pointers to the stored ones, which lets the tests compare object identity as well as value.
 */
#include "testlib/RecordingLogger.h"
#include "testlib/dsi/ExpectDSIError.h"
#include "testlib/dsi/TestDriver.h"
#include "testlib/dsi/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace Kelvra;
using Support::AttributeData;

TEST(DSIEnvironment, DefaultsAndTheUnsetApiKind)
{
    Testing::TestDriver driver;
    std::unique_ptr<DSI::IEnvironment> environment(driver.CreateEnvironment());
    EXPECT_EQ(1u, environment->GetProperty(DSI::DSI_ENV_OUTPUT_NTS)->GetUInt32Value());
    EXPECT_EQ(Support::ATTR_UINT16, environment->GetProperty(DSI::DSI_ENV_MAX_DRIVER_CONNECTIONS)->GetType());
    EXPECT_EQ(0, environment->GetProperty(DSI::DSI_ENV_MAX_DRIVER_CONNECTIONS)->GetUInt16Value());
    EXPECT_EQ(Support::ATTR_INT32, environment->GetProperty(DSI::DSI_ENV_ODBC_VERSION)->GetType());
    EXPECT_EQ(3, environment->GetProperty(DSI::DSI_ENV_ODBC_VERSION)->GetInt32Value());
    EXPECT_TRUE(environment->GetProperty(DSI::DSI_ENV_ATTR_203)->GetWStringValue()->IsEmpty());
    EXPECT_TRUE(environment->GetProperty(DSI::DSI_ENV_ATTR_204)->GetWStringValue()->IsEmpty());

    // This key has no default, so reading it is an error rather than a zero; the error names it by
    // its number, 4.
    EXPECT_DSI_ERROR(environment->GetProperty(DSI::DSI_ENV_API_KIND), "DSIEnvPropNotFound",
                     Support::DIAG_GENERAL_ERROR, "4");
    environment->SetProperty(DSI::DSI_ENV_API_KIND, AttributeData::MakeNewInt32AttributeData(0));
    // Zero is a real value here: once it is stored, the key counts as set.
    EXPECT_EQ(0, environment->GetProperty(DSI::DSI_ENV_API_KIND)->GetInt32Value());
    environment->SetProperty(DSI::DSI_ENV_ODBC_VERSION, AttributeData::MakeNewInt32AttributeData(380));
    EXPECT_EQ(380, environment->GetProperty(DSI::DSI_ENV_ODBC_VERSION)->GetInt32Value());
}

TEST(DSIEnvironment, OutputNtsCannotBeSwitchedOff)
{
    Testing::TestDriver driver;
    std::unique_ptr<DSI::IEnvironment> environment(driver.CreateEnvironment());
    // Kept to show later whether the stored object was replaced, which its value alone would not
    // reveal.
    AttributeData* before = environment->GetProperty(DSI::DSI_ENV_OUTPUT_NTS);
    // The refused object is created inline, so the caller has no pointer left with which to delete
    // it after the exception.
    EXPECT_DSI_ERROR(environment->SetProperty(DSI::DSI_ENV_OUTPUT_NTS, AttributeData::MakeNewUInt32AttributeData(0)),
                     "EnvAttrOutputNtsNotSupported", Support::DIAG_OPTL_FEAT_NOT_IMPLD, "");
    EXPECT_EQ(1u, environment->GetProperty(DSI::DSI_ENV_OUTPUT_NTS)->GetUInt32Value());
    environment->SetProperty(DSI::DSI_ENV_OUTPUT_NTS, AttributeData::MakeNewUInt32AttributeData(1));
    // Setting 1 is accepted, but the original object stays in place, so pointers obtained earlier
    // remain valid.
    EXPECT_EQ(before, environment->GetProperty(DSI::DSI_ENV_OUTPUT_NTS));
    // The stored object handed in again stays alive (the sanitizer run sees a use after free otherwise).
    environment->SetProperty(DSI::DSI_ENV_OUTPUT_NTS, before);
    EXPECT_EQ(1u, environment->GetProperty(DSI::DSI_ENV_OUTPUT_NTS)->GetUInt32Value());
}

TEST(DSIEnvironment, ParentLogAndListenerAndRefusedCredentials)
{
    Testing::TestDriver driver;
    Testing::RecordingLogger* logger = new Testing::RecordingLogger();
    // The logger is set before the environment is created, and the environment must then report
    // this same object. The test does not delete it after handing it over.
    driver.SetDriverLog(logger);
    std::unique_ptr<DSI::IEnvironment> environment(driver.CreateEnvironment());
    EXPECT_EQ(&driver, environment->GetParentDriver());
    EXPECT_EQ(logger, environment->GetLog());
    EXPECT_EQ(nullptr, environment->GetWarningListener());
    // The cast gives the null pointer a type and so selects the overload that takes credentials.
    EXPECT_DSI_ERROR(environment->CreateConnection(static_cast<Support::ICredentials*>(nullptr)), "FuncNotSupported",
                     Support::DIAG_GENERAL_ERROR, "");
}

TEST(DSIEnvironment, PropertiesReadWhileAnotherThreadSetsThem)
{
    Testing::TestDriver driver;
    std::unique_ptr<DSI::IEnvironment> environment(driver.CreateEnvironment());
    std::thread writer([&environment] {
        // Every pass replaces the stored object, so the property container is modified while the
        // main thread looks up another key.
        for (int i = 0; i < 2000; ++i)
        {
            environment->SetProperty(DSI::DSI_ENV_ATTR_203, AttributeData::MakeNewWStringAttributeData(
                                                                 Support::kelvra_wstring(std::to_string(i))));
        }
    });
    for (int i = 0; i < 2000; ++i)
    {
        // The reader keeps to a key the writer does not touch: GetProperty returns a pointer to
        // the stored object, which a replacement of the same key could invalidate. The value
        // itself is not checked.
        environment->GetProperty(DSI::DSI_ENV_ODBC_VERSION)->GetInt32Value();
    }
    // The join must precede the final read, so that the last value, 1999, is certain to be stored.
    // It also ends the thread before the environment it captured by reference is destroyed.
    writer.join();
    EXPECT_EQ("1999", environment->GetProperty(DSI::DSI_ENV_ATTR_203)->GetWStringValue()->GetAsAnsiString(Support::ENC_UTF_8));
}
