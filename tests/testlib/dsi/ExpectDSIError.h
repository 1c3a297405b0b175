#ifndef KELVRA_TESTLIB_DSI_EXPECTDSIERROR_H
#define KELVRA_TESTLIB_DSI_EXPECTDSIERROR_H

#include "support/exceptions/ErrorException.h"

#include <gtest/gtest.h>

#include <string>

// Runs the statement and checks that it raises an ErrorException with the key,
// the DiagState and, when given, the first parameter.
#define EXPECT_DSI_ERROR(statement, key, state, firstParameter)                                    \
    do                                                                                            \
    {                                                                                             \
        bool raised = false;                                                                      \
        try                                                                                       \
        {                                                                                         \
            statement;                                                                            \
        }                                                                                         \
        catch (const ::Kelvra::Support::ErrorException& error)                                    \
        {                                                                                         \
            raised = true;                                                                        \
            EXPECT_EQ(std::string(key),                                                           \
                      error.GetMessageKeyOrText().GetAsAnsiString(::Kelvra::Support::ENC_UTF_8)); \
            EXPECT_EQ(state, error.GetStateKey());                                                \
            const std::string expected(firstParameter);                                           \
            if (!expected.empty())                                                                \
            {                                                                                     \
                ASSERT_FALSE(error.GetMessageParams().empty());                                   \
                EXPECT_EQ(expected,                                                               \
                          error.GetMessageParams()[0].GetAsAnsiString(::Kelvra::Support::ENC_UTF_8)); \
            }                                                                                     \
        }                                                                                         \
        EXPECT_TRUE(raised) << "no ErrorException from " #statement;                              \
    } while (0)

#endif
