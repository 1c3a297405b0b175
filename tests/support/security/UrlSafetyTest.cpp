// What of a URL may reach a log or a message, and which URLs carry a token in clear.
#include "support/security/UrlSafety.h"

#include <gtest/gtest.h>

using Kelvra::Support::UrlSafety;

namespace {

TEST(UrlSafety, CredentialsOfEveryUrlAreMaskedAndNothingElse)
{
    const struct
    {
        const char* m_text;
        const char* m_shown;
    } cases[] = {
        {"https://user:s3cret@host.example/api/", "https://***@host.example/api/"},
        {"HTTP://token@127.0.0.1:8080", "HTTP://***@127.0.0.1:8080"},
        // Characters a URL allows in a password, and an '@' the user did not encode.
        {"http://u:p;a%40ss:w@rd@h/", "http://***@h/"},
        {"socks5://u:p@proxy:1080?x", "socks5://***@proxy:1080?x"},
        {"https://host/path@not-user-info", "https://host/path@not-user-info"},
        {"https://host?next=a@b", "https://host?next=a@b"},
        {"see http://a:b@x/ and https://c:d@y#z", "see http://***@x/ and https://***@y#z"},
        {"http://@host/", "http://@host/"},
        // An authority without a scheme, as a proxy host is written.
        {"name:secret@proxy.example:3128", "***@proxy.example:3128"},
        {"Unsupported proxy syntax in 'name:secret@bad host:3128'", "Unsupported proxy syntax in '***@bad host:3128'"},
        {"Unsupported proxy syntax in 'http://u:secret@bad host:3128'",
         "Unsupported proxy syntax in 'http://***@bad host:3128'"},
        {"http://u'x:p@h/", "http://***@h/"},
        {"someone@example.com", "someone@example.com"},
        {"DSI=Hive", "DSI=Hive"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_shown, UrlSafety::HideCredentials(c.m_text)) << c.m_text;
    }
}

TEST(UrlSafety, OnlyPlainHttpToAnotherHostIsInClear)
{
    const struct
    {
        const char* m_url;
        bool m_clear;
    } cases[] = {
        {"http://api.example.com/", true},
        {"HTTP://10.0.0.5:8080", true},
        {"api.example.com/", true}, // no scheme: read as http
        {"http://user:pw@127.0.0.2.example.com/", true},
        {"http://[2001:db8::1]:80/", true},
        {"https://api.example.com/", false},
        {"http://127.0.0.1:5000/", false},
        {"http://127.255.1.9/", false},
        {"http://LocalHost:80/", false},
        {"http://svc.localhost/", false},
        {"http://user:pw@[::1]:80/", false},
        {"127.0.0.1:5000", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_clear, UrlSafety::IsCleartextToRemoteHost(c.m_url)) << c.m_url;
    }
}

} // namespace
