// The shared start-up brings up the integrated-security object, and the DSI
// driver makes its credential factories from it; nothing loads the GSS-API
// library on the way.
#include "dsi/core/DSIDriverSingleton.h"
#include "dsi/core/IDriver.h"
#include "dsi/core/SharedSingletonManager.h"
#include "support/security/GSSAPIWrapper.h"
#include "support/security/ICredentialFactory.h"
#include "support/security/KelvraSecurity.h"
#include "support/threads/SingletonWrapperT.h"
#include "testlib/dsi/TestDSIDriverFactory.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kelvra;
using DSI::SharedSingletonManager;
using Support::KelvraSecurity;
using Support::SingletonWrapperT;

TEST(SecurityStartUpTest, TheSecurityObjectLivesWithTheSharedSingletons)
{
    Testing::SetTestDriverMaker(nullptr);
    SharedSingletonManager::Initialize(false);
    KelvraSecurity* security = SingletonWrapperT<KelvraSecurity>::s_instance;
    ASSERT_NE(nullptr, security);
    EXPECT_EQ(0, security->GetUseCount());

    std::unique_ptr<Support::ICredentialFactory> factory(
        DSI::DSIDriverSingleton::GetDSIDriver()->CreateCredentialFactory());
    EXPECT_NE(nullptr, factory);
    EXPECT_FALSE(security->GetWrapper().IsLoaded()) << "making a factory loads nothing";

    SharedSingletonManager::Uninitialize();
    EXPECT_EQ(nullptr, SingletonWrapperT<KelvraSecurity>::s_instance);
}
