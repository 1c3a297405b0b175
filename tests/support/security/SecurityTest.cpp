// The Kerberos layer: the GSS-API loader over the system's library (which
// loads, but has no ticket here) and over a fake library built for these
// tests, whose answers each test scripts.
#include "FakeGssapi.h"
#include "support/exceptions/ErrorException.h"
#include "support/security/GSSAPIWrapper.h"
#include "support/security/ICredentialFactory.h"
#include "support/security/KelvraAuthenticatedCredentials.h"
#include "support/security/KelvraCredentialFactory.h"
#include "support/security/KelvraLocalCredentials.h"
#include "support/security/KelvraSecurity.h"
#include "support/security/KelvraSecurityContext.h"
#include "testlib/RecordingLogger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra::Support;
using Kelvra::Testing::RecordingLogger;

namespace
{

// The directory macro has to come from the build. The whole library serves most tests; the partial
// one lacks a function, to test a failed load.
const std::string FAKE_WHOLE = std::string(KELVRA_FAKE_GSSAPI_DIR) + "/libkelvrafake_gssapi_whole.so";
const std::string FAKE_PARTIAL = std::string(KELVRA_FAKE_GSSAPI_DIR) + "/libkelvrafake_gssapi_partial.so";

// A GSS major status holds the calling error in its top byte, the routine error in bits 16 to 23
// and supplementary bits below. 13 shifted left by 16 is 851968, the number in the expected texts.
const unsigned GSS_FAILURE = 0x000D0000u;  // routine error 13
const unsigned GSS_NO_CRED = 0x00070000u;  // routine error 7
// Supplementary bits carry no error by themselves, so a status made only of them passes the usual
// GSS error test.
const unsigned CONTINUE_NEEDED = 1u;
const unsigned DUPLICATE_TOKEN = 2u;
const unsigned OLD_TOKEN = 4u;

std::string Narrow(const kelvra_wstring& text)
{
    // Null gets a visible text of its own, so that it can't be mistaken for an empty string.
    return text.IsNull() ? "<null>" : text.GetAsAnsiString(ENC_UTF_8);
}

// "key|first parameter" of the error the call raised, or "" when none.
template <typename F>
std::string Raised(F call)
{
    // Only ErrorException is caught; another exception type leaves this helper and fails the test.
    try
    {
        call();
    }
    catch (const ErrorException& e)
    {
        std::string out = Narrow(e.GetMessageKeyOrText());
        if (!e.GetMessageParams().empty())
        {
            out += "|" + Narrow(e.GetMessageParams()[0]);
        }
        return out;
    }
    return "";
}

std::string Bytes(const AutoArrayPtr<unsigned char>& token)
{
    // Built with the length, so that zero bytes inside a token are kept.
    return std::string(reinterpret_cast<const char*>(token.Get()), token.GetLength());
}

AutoArrayPtr<unsigned char> Token(const std::string& bytes)
{
    // The token has no terminator, so Token("reply") has length 5, the number the tests expect in
    // last_input_length.
    AutoArrayPtr<unsigned char> token(bytes.size());
    std::memcpy(token.Get(), bytes.data(), bytes.size());
    return token;
}

// Sets the answer to one context step. The minor status keeps its present value, and output must
// fit the 64 bytes of the step, since the copy does not check.
void Script(fake_gss_step& step, unsigned major, const std::string& output, unsigned flags = 0)
{
    step.major = major;
    step.returned_flags = flags;
    step.output_length = static_cast<int>(output.size());
    std::memcpy(step.output, output.data(), output.size());
}

// Each test starts from a fresh script; the library stays loaded by the
// fixture's own handle, so the state lives on across the wrapper's unloads.
class FakeGssapiTest : public ::testing::Test
{
protected:
    FakeGssapiTest()
    {
        // Opening a library that is already loaded gives the same image, so the state found
        // through this handle is the one that the wrapper's calls read and change. The wrapper
        // member exists by now but has loaded nothing, as it waits for its first use.
        m_handle = dlopen(FAKE_WHOLE.c_str(), RTLD_NOW | RTLD_LOCAL);
        m_state = m_handle ? static_cast<fake_gss_state*>(dlsym(m_handle, "fake_gss_state_instance")) : nullptr;
        if (m_state != nullptr)
        {
            *m_state = fake_gss_state();
            std::strcpy(m_state->default_principal, "alice@EXAMPLE.COM");
            std::strcpy(m_state->client_name, "bob@EXAMPLE.COM");
        }
    }
    ~FakeGssapiTest() override
    {
        // The factory goes first because it was given a raw pointer to the wrapper. Both go before
        // the count is checked, so that what they still hold is released by then, and the library
        // is closed last because m_state points into it.
        m_factory.reset();
        m_wrapper.reset();
        if (m_state != nullptr)
        {
            EXPECT_EQ(0, m_state->live_objects) << "every name, credential, context and buffer released";
        }
        if (m_handle != nullptr)
        {
            dlclose(m_handle);
        }
    }
    // Checked here and not in the constructor, because a fatal failure in SetUp keeps the test
    // body from running.
    void SetUp() override { ASSERT_NE(nullptr, m_state) << dlerror(); }

    KelvraCredentialFactory& Factory()
    {
        // One factory serves the whole test, which lets an exchange of several steps continue from
        // one call to the next.
        if (!m_factory)
        {
            m_factory.reset(new KelvraCredentialFactory(&m_log, m_wrapper.get()));
        }
        return *m_factory;
    }
    std::unique_ptr<KelvraLocalCredentials> Local()
    {
        // The factory returns an owned pointer to the interface; the cast reaches the cache count
        // and the handle methods of the concrete class.
        return std::unique_ptr<KelvraLocalCredentials>(
            static_cast<KelvraLocalCredentials*>(Factory().GetLocalCredentials()));
    }
    // Searches everything logged since the test began, so a check that a text is absent must come
    // before the step that logs it.
    bool Logged(const std::string& text) const
    {
        for (const std::string& line : m_log.m_lines)
        {
            if (line.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    void* m_handle = nullptr;
    fake_gss_state* m_state = nullptr;
    // Declared before the factory, which keeps using its address, and therefore destroyed after
    // it.
    RecordingLogger m_log;
    std::unique_ptr<GSSAPIWrapper> m_wrapper{new GSSAPIWrapper(FAKE_WHOLE)};
    std::unique_ptr<KelvraCredentialFactory> m_factory;
};

} // namespace

TEST(GSSAPIWrapperTest, AMissingLibraryFailsEachTimeItIsUsed)
{
    GSSAPIWrapper wrapper("libkelvra_no_such_gssapi.so.9");
    // Unloading before anything was loaded must do no harm.
    wrapper.Unload();
    OM_uint32 minor = 0;
    gss_cred_id_t handle = nullptr;
    // The second round shows that a failed load is not taken for a finished one: the next use
    // raises the same error.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_EQ("GSSAPILoadFailed|libkelvra_no_such_gssapi.so.9",
                  Raised([&] { wrapper.gss_release_cred(&minor, &handle); }));
        EXPECT_FALSE(wrapper.IsLoaded());
    }
    // With both codes zero there is no status to look up, so the text is only the closing line of
    // numbers.
    EXPECT_EQ("Major: 0 Minor: 0", Narrow(wrapper.GetErrorMessage(0, 0))) << "needs no library";
}

TEST(GSSAPIWrapperTest, ALibraryLackingOneFunctionIsClosedAgain)
{
    GSSAPIWrapper wrapper(FAKE_PARTIAL);
    EXPECT_EQ("GSSAPILoadFailed|" + FAKE_PARTIAL, Raised([&] { wrapper.CheckDelayLoad(); }));
    EXPECT_FALSE(wrapper.IsLoaded());
    // RTLD_NOLOAD opens nothing and returns null unless the library is already in the process, so
    // null proves that the failed load closed its handle.
    EXPECT_EQ(nullptr, dlopen(FAKE_PARTIAL.c_str(), RTLD_NOW | RTLD_NOLOAD)) << "not left open";
}

TEST(GSSAPIWrapperTest, ConcurrentFirstCallsOpenTheLibraryOnce)
{
    GSSAPIWrapper wrapper(FAKE_WHOLE);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
    {
        // The nonzero status needs a text from the library, so each thread may be the one that has
        // to load it.
        threads.emplace_back([&wrapper] { wrapper.GetErrorMessage(GSS_FAILURE, 0); });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_TRUE(wrapper.IsLoaded());
    // One Unload closes the one reference that loading took.
    wrapper.Unload();
    EXPECT_FALSE(wrapper.IsLoaded());
    // dlopen counts references: had two threads opened the library, a single Unload would leave it
    // in the process. This can't be a fixture test, as the fixture's own handle would keep the
    // library loaded.
    EXPECT_EQ(nullptr, dlopen(FAKE_WHOLE.c_str(), RTLD_NOW | RTLD_NOLOAD));
    // And the next use loads it again.
    wrapper.CheckDelayLoad();
    EXPECT_TRUE(wrapper.IsLoaded());
}

TEST(GSSAPIWrapperTest, TheSystemLibraryWithoutATicket)
{
    // No ticket cache and no configuration: nothing is looked up on the network.
    setenv("KRB5CCNAME", "FILE:/nonexistent/kelvra_no_ticket", 1);
    // Both variables are set before the wrapper's first use loads the library.
    setenv("KRB5_CONFIG", "/dev/null", 1);
    KelvraSecurity security;
    EXPECT_EQ(std::string(GSSAPIWrapper::DEFAULT_LIBRARY_NAME), security.GetWrapper().GetLibraryName());

    const std::string text = Narrow(security.GetWrapper().GetErrorMessage(GSS_FAILURE, 0));
    EXPECT_EQ(0u, text.find("Routine Error: \n")) << text;
    const std::string tail = "\nMajor: 851968 Minor: 0";
    // A longer text means that the library supplied a message between heading and numbers. The
    // check is fatal because the subtraction on the next line would wrap around for a shorter
    // text.
    ASSERT_GT(text.size(), std::string("Routine Error: \n").size() + tail.size()) << "the library's own text";
    EXPECT_EQ(tail, text.substr(text.size() - tail.size()));

    RecordingLogger log;
    std::unique_ptr<ICredentialFactory> factory(security.CreateCredentialFactory(&log));
    std::unique_ptr<ICredentials> credentials(factory->GetLocalCredentials());
    // Creating the factory and the credentials succeeds without a ticket; the failure comes only
    // when the name is needed.
    const std::string raised = Raised([&] { credentials->GetName(); });
    EXPECT_EQ(0u, raised.find("FailedToAcquireCredentials|")) << raised;
    EXPECT_NE(std::string::npos, raised.find("Major: ")) << "the library's texts in the parameter";
    unsetenv("KRB5CCNAME");
    unsetenv("KRB5_CONFIG");
}

TEST(KelvraSecurityTest, TheLastUseUnloadsTheLibrary)
{
    KelvraSecurity security(FAKE_WHOLE);
    // If this release counted, the number would start at -1 and the later releases would no longer
    // pair with the two uses.
    security.ReleaseRefAPI();
    EXPECT_EQ(0, security.GetUseCount()) << "an unmatched release is ignored";
    security.AddRefAPI();
    security.AddRefAPI();
    // The library is loaded explicitly so that the releases have something to unload: the count
    // goes from 2 to 1 and it stays, then to 0 and it is closed.
    security.GetWrapper().CheckDelayLoad();
    security.ReleaseRefAPI();
    EXPECT_TRUE(security.GetWrapper().IsLoaded());
    security.ReleaseRefAPI();
    EXPECT_FALSE(security.GetWrapper().IsLoaded());
    EXPECT_EQ(0, security.GetUseCount());
}

TEST_F(FakeGssapiTest, StatusTextsHaveTheirSections)
{
    struct Case
    {
        unsigned major;
        unsigned minor;
        int twoMessages;
        int displayFails;
        const char* text;
    };
    // The fake's texts name the value and the code type asked for, 1 for a major status and 2 for
    // a minor one. 0x00070002 is looked up in two parts, 458752 and 2, while the last line shows
    // their sum, 458754. A part that is zero gets no section, and a failed lookup keeps its
    // heading above a fallback text.
    const Case cases[] = {
        {GSS_FAILURE, 0, 0, 0, "Routine Error: \ntext of 851968/1 part 0\nMajor: 851968 Minor: 0"},
        {0x01000000u, 5, 0, 0,
         "Calling Error: \ntext of 16777216/1 part 0\nMechanism Info: \ntext of 5/2 part 0\nMajor: 16777216 Minor: 5"},
        {0x00070002u, 0, 1, 0,
         "Routine Error: \ntext of 458752/1 part 0\ntext of 458752/1 part 1\nSupplementary Info: \n"
         "text of 2/1 part 0\ntext of 2/1 part 1\nMajor: 458754 Minor: 0"},
        {GSS_FAILURE, 3, 0, 1,
         "Routine Error: \nError retrieving GSS error message.\nMechanism Info: \n"
         "Error retrieving GSS error message.\nMajor: 851968 Minor: 3"},
    };
    for (const Case& c : cases)
    {
        // Both switches are set for each case, since the state carries over from the one before.
        m_state->display_status_two_messages = c.twoMessages;
        m_state->display_status_fails = c.displayFails;
        EXPECT_EQ(c.text, Narrow(m_wrapper->GetErrorMessage(c.major, c.minor)));
    }
}

TEST_F(FakeGssapiTest, DefaultCredentialsAreAcquiredOnceAndSharedByName)
{
    std::unique_ptr<KelvraLocalCredentials> credentials = Local();
    EXPECT_EQ(0, m_state->acquire_calls) << "nothing acquired before it is needed";
    gss_cred_id_t first = credentials->GetCredentialHandle();
    EXPECT_EQ(first, credentials->GetCredentialHandle());
    EXPECT_EQ(1, m_state->acquire_calls);
    EXPECT_EQ(1, m_state->last_usage) << "initiating";
    EXPECT_STREQ("", m_state->last_acquired) << "the default principal";
    EXPECT_EQ("alice@EXAMPLE.COM", Narrow(credentials->GetName()));
    EXPECT_TRUE(Logged("Successfully acquired credentials for current user."));

    // Names match without regard to case; the default principal is cached under
    // its display name.
    EXPECT_EQ(first, credentials->GetCredentialHandle(kelvra_wstring("ALICE@example.com")));
    // The new name costs one acquisition and its other spelling none, which with the default
    // principal makes two calls and two cached handles.
    gss_cred_id_t carol = credentials->GetCredentialHandle(kelvra_wstring("carol@EXAMPLE.COM"));
    EXPECT_EQ(carol, credentials->GetCredentialHandle(kelvra_wstring("Carol@Example.Com")));
    EXPECT_STREQ("carol@EXAMPLE.COM", m_state->last_acquired);
    EXPECT_EQ(2, m_state->acquire_calls);
    EXPECT_EQ(2u, credentials->GetCachedHandleCount());
}

TEST_F(FakeGssapiTest, ADefaultPrincipalAlreadyCachedByNameReusesThatHandle)
{
    std::unique_ptr<KelvraLocalCredentials> credentials = Local();
    gss_cred_id_t named = credentials->GetCredentialHandle(kelvra_wstring("alice@example.com"));
    EXPECT_EQ(named, credentials->GetCredentialHandle());
    // The default principal's name is known only after its credentials are acquired, so a second
    // acquisition can't be avoided. The handle cached by name then wins and the new one is
    // released, which the fixture's count of live objects confirms.
    EXPECT_EQ(2, m_state->acquire_calls);
    EXPECT_EQ(1u, credentials->GetCachedHandleCount()) << "the second handle was released";
}

TEST_F(FakeGssapiTest, CredentialFailures)
{
    // Shows up as "text of 7/2" in the Mechanism Info section of the expected message.
    m_state->failure_minor = 7;
    std::unique_ptr<KelvraLocalCredentials> credentials = Local();
    m_state->import_major = GSS_FAILURE;
    EXPECT_EQ("FailedToAcquireCredentials|Routine Error: \ntext of 851968/1 part 0\nMechanism Info: \n"
              "text of 7/2 part 0\nMajor: 851968 Minor: 7",
              Raised([&] { credentials->GetCredentialHandle(kelvra_wstring("x")); }));
    EXPECT_TRUE(Logged("Failed to import name: Routine Error"));
    // Each status is put back to success before the next is set, so that the failure comes from
    // one known call.
    m_state->import_major = 0;

    m_state->acquire_major = GSS_NO_CRED;
    // A result of 0 means that the text starts with this key. If nothing were raised, the search
    // would fail and so would the test.
    EXPECT_EQ(0u, Raised([&] { credentials->GetCredentialHandle(); }).find("FailedToAcquireCredentials|"));
    EXPECT_TRUE(Logged("Failed to acquire credentials: "));
    m_state->acquire_major = 0;

    // The name of local credentials: "FailedToGetUsername".
    m_state->inquire_cred_major = GSS_FAILURE;
    // The acquisition itself succeeds here and the lookup of its name fails, so the new handle has
    // to be released and must not be cached.
    EXPECT_EQ(0u, Raised([&] { credentials->GetCredentialHandle(); }).find("FailedToGetUsername|"));
    EXPECT_TRUE(Logged("Failed to inquire credentials for name: "));
    m_state->inquire_cred_major = 0;
    m_state->display_name_major = GSS_FAILURE;
    EXPECT_EQ(0u, Raised([&] { credentials->GetName(); }).find("FailedToGetUsername|"));
    EXPECT_TRUE(Logged("Failed to get display name: "));
    // None of the failed attempts may leave an entry behind, or a later call would be given its
    // handle.
    EXPECT_EQ(0u, credentials->GetCachedHandleCount());
}

TEST_F(FakeGssapiTest, AClientExchangeEndsWhenTheContextIsComplete)
{
    std::unique_ptr<KelvraLocalCredentials> credentials = Local();
    std::unique_ptr<ISecurityContext> context(credentials->GetSecurityContext(kelvra_wstring("HTTP/db.example.com")));
    // Options are accepted only before the first token is requested; the checks below expect an
    // error afterwards, even for turning one off.
    context->SetRequestDelegation(true);
    Script(m_state->init_steps[0], CONTINUE_NEEDED, "first");
    Script(m_state->init_steps[1], 0, "last");

    // Continue-needed with a token is the normal middle of an exchange: the token goes to the
    // service and its reply goes to UpdateToken.
    EXPECT_EQ("first", Bytes(context->GetToken()));
    EXPECT_EQ(-1, m_state->last_input_length) << "no input buffer on the first step";
    EXPECT_EQ(1u, m_state->last_request_flags) << "delegation";
    EXPECT_EQ("SecurityContextInProgress", Raised([&] { context->SetRequestDelegation(false); }));
    EXPECT_EQ("SecurityContextInProgress", Raised([&] { context->SetRequestMutualAuthentication(true); }));

    // Complete, with a last token for the service: handed back.
    EXPECT_EQ("last", Bytes(context->UpdateToken(Token("reply"))));
    EXPECT_EQ(5, m_state->last_input_length);
    EXPECT_TRUE(Logged("Output token size: 4"));
    // The step is complete, but its token must still reach the service, so the context is not
    // reported as established until the next call.
    EXPECT_FALSE(Logged("Security context has been established."));
    // Nothing follows a complete step: the empty token says so.
    EXPECT_EQ(0u, context->UpdateToken(AutoArrayPtr<unsigned char>()).GetLength());
    // Still two: the call after the complete step did not reach the library.
    EXPECT_EQ(2, m_state->init_calls);
    EXPECT_TRUE(Logged("Security context has been established."));
}

TEST_F(FakeGssapiTest, AClientStepsFailures)
{
    std::unique_ptr<KelvraLocalCredentials> credentials = Local();
    struct Case
    {
        const char* name;
        unsigned major;
        const char* output;
        unsigned flags;
        bool mutual;
        const char* raised;
    };
    // Continue-needed without a token would leave both sides waiting, so it is an error. Duplicate
    // and old tokens fail although their bits alone are no GSS error, and a complete step fails if
    // mutual authentication was requested but the returned flags lack bit 2.
    const Case cases[] = {
        {"error status", GSS_FAILURE, "", 0, false, "IntegratedSecurityAuthFailed|Routine Error: "},
        {"continue without a token", CONTINUE_NEEDED, "", 0, false,
         "IntegratedSecurityAuthFailed|Supplementary Info: "},
        {"a duplicate token is a replay", DUPLICATE_TOKEN, "tok", 0, false,
         "IntegratedSecurityAuthFailed|Supplementary Info: "},
        {"an old token needing more", OLD_TOKEN | CONTINUE_NEEDED, "tok", 0, false,
         "IntegratedSecurityAuthFailed|Supplementary Info: "},
        {"mutual authentication not granted", 0, "tok", 0, true,
         "IntegratedSecurityAuthFailed|Mutual authentication was requested but not granted."},
        {"mutual authentication granted", 0, "tok", 2, true, ""},
        {"complete without a token", 0, "", 0, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Restarting the count lets each new context take its answer from init_steps[0].
        m_state->init_calls = 0;
        Script(m_state->init_steps[0], c.major, c.output, c.flags);
        std::unique_ptr<KelvraSecurityContext> context(static_cast<KelvraSecurityContext*>(
            credentials->GetSecurityContext(kelvra_wstring("svc"))));
        context->SetRequestMutualAuthentication(c.mutual);
        const std::string raised = Raised([&] { context->GetToken(); });
        EXPECT_EQ(0u, raised.find(c.raised)) << raised;
        // The context must be established exactly in the cases that expect no error.
        EXPECT_EQ(c.raised[0] == '\0', context->IsEstablished());
        if (c.mutual)
        {
            EXPECT_EQ(2u, m_state->last_request_flags);
        }
    }

    m_state->import_major = GSS_FAILURE;
    // The target's name is imported while the context is created, so the error comes before any
    // token is requested. The same import failure has another key here than it has for
    // credentials.
    EXPECT_EQ(0u, Raised([&] { delete credentials->GetSecurityContext(kelvra_wstring("svc")); })
                      .find("IntegratedSecurityAuthFailed|"));
}

TEST_F(FakeGssapiTest, TheServerAuthenticatesAClient)
{
    Script(m_state->accept_steps[0], CONTINUE_NEEDED, "challenge");
    Script(m_state->accept_steps[1], 0, "");
    // Filled beforehand to show that the call replaces the old content.
    AutoArrayPtr<unsigned char> output = Token("stale");

    // Null is not a failure: the exchange needs another round, and output holds the challenge for
    // the client.
    EXPECT_EQ(nullptr, Factory().GetAuthenticatedCredentials(AutoArrayPtr<unsigned char>(), output));
    EXPECT_EQ(-1, m_state->last_input_length) << "an empty token passes no buffer";
    EXPECT_EQ("challenge", Bytes(output));
    EXPECT_EQ(2, m_state->last_usage) << "accepting credentials";

    // Goes through the same factory, which kept the unfinished context from the call above.
    std::unique_ptr<ICredentials> client(Factory().GetAuthenticatedCredentials(Token("answer"), output));
    ASSERT_NE(nullptr, client);
    // The last step produced no token, so the earlier challenge must be gone from output.
    EXPECT_EQ(0u, output.GetLength());
    EXPECT_EQ(6, m_state->last_input_length);
    EXPECT_EQ("bob@EXAMPLE.COM", Narrow(client->GetName()));
    EXPECT_TRUE(Logged("The size of received security token from client is : 6 bytes"));

    // The client's credentials act for nobody.
    struct Action : ICredentials::PrivilegedAction
    {
        void Run() override {}
    } action;
    EXPECT_EQ("InvalidOperation|KelvraAuthenticatedCredentials::ExecuteAs", Raised([&] { client->ExecuteAs(action); }));
    EXPECT_EQ("InvalidOperation|KelvraAuthenticatedCredentials::GetSecurityContext",
              Raised([&] { client->GetSecurityContext(kelvra_wstring("t")); }));
    EXPECT_EQ("InvalidOperation|KelvraAuthenticatedCredentials::GetCredentialHandle",
              Raised([&] { static_cast<KelvraAuthenticatedCredentials&>(*client).GetCredentialHandle(); }));

    // GetName succeeded above and fails now, so the name is asked of the context again and not
    // remembered.
    m_state->inquire_context_major = GSS_FAILURE;
    EXPECT_EQ(0u, Raised([&] { client->GetName(); }).find("FailedToAcquireCredentials|"));
    EXPECT_TRUE(Logged("Failed to inquire context for name: "));

    // A failing step, and an exchange left half-way, release everything.
    Script(m_state->accept_steps[2], CONTINUE_NEEDED, "again");
    // Steps 0 and 1 were used by the exchange above, so the script goes on at 2 and 3.
    Script(m_state->accept_steps[3], GSS_FAILURE, "");
    EXPECT_EQ(nullptr, Factory().GetAuthenticatedCredentials(Token("x"), output));
    EXPECT_EQ(0u, Raised([&] { Factory().GetAuthenticatedCredentials(Token("y"), output); })
                      .find("IntegratedSecurityAuthFailed|"));

    // A replayed token never authenticates anybody.
    Script(m_state->accept_steps[4], DUPLICATE_TOKEN, "");
    // The preceding failure ended its exchange, so this token starts a new one. Its status has no
    // error part and asks for no further step, yet it must not yield credentials.
    EXPECT_EQ(0u, Raised([&] { Factory().GetAuthenticatedCredentials(Token("z"), output); })
                      .find("IntegratedSecurityAuthFailed|Supplementary Info: "));
}

TEST_F(FakeGssapiTest, LocalCredentialsRunActionsInPlace)
{
    std::unique_ptr<KelvraLocalCredentials> credentials = Local();
    struct Action : ICredentials::PrivilegedAction
    {
        int runs = 0;
        void Run() override { ++runs; }
    } action;
    credentials->ExecuteAs(action);
    // Read straight after the call, so the action must have run exactly once before ExecuteAs
    // returned.
    EXPECT_EQ(1, action.runs);
}
