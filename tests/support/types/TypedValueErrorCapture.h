// Runs a body and tells which support error it raised: its message key and first
// parameter, or "" when nothing was raised.
#ifndef KELVRA_TESTS_TYPEDVALUEERRORCAPTURE_H
#define KELVRA_TESTS_TYPEDVALUEERRORCAPTURE_H

#include "support/exceptions/SupportException.h"

#include <string>

namespace TypedValueTest
{

struct RaisedError
{
    std::string key;
    std::string param;
};

template <typename Body>
RaisedError Capture(Body body)
{
    RaisedError raised;
    try
    {
        body();
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        raised.key = e.GetMessageKeyOrText().GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
        if (!e.GetMessageParams().empty())
        {
            raised.param = e.GetMessageParams()[0].GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
        }
    }
    return raised;
}

} // namespace TypedValueTest

#endif
