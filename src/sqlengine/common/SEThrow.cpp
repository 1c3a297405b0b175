/*
 * Raises the engine's exceptions from one place, so that a trace line can be written before
 * control leaves. Internal errors turn the reporting file and line into message parameters, while
 * SQL errors get their state and key from the error table through an SESqlError.
 */
#include "sqlengine/common/SEThrow.h"

#include "sqlengine/common/SEInvalidArgumentException.h"
#include "sqlengine/common/SEInvalidOperationException.h"
#include "sqlengine/common/SEInvalidParseTreeException.h"
#include "sqlengine/common/SESqlErrorException.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include <cstring>
#include <string>

namespace Kelvra {
namespace SQLEngine {

using Support::kelvra_wstring;

namespace {

kelvra_wstring LineText(int line)
{
    return kelvra_wstring(std::to_string(line));
}

void TraceRaise(const char* what, const char* file, int line)
{
    if (kelvra_trace_mode)
    {
        // The trace receives the path as it was passed in; the exception's parameters carry only
        // its base name.
        Support::Impl::Trace(1, "SQLEngine", file, line, "Throwing: %s", what);
    }
}

} // namespace

const char* SESourceFileName(const char* path)
{
    // The result points into path and is not a copy, so it lives only as long as path does. A path
    // that ends in a slash gives an empty string.
    const char* slash = std::strrchr(path, '/');
    return slash == nullptr ? path : slash + 1;
}

void SEThrowInvalidArgument(const char* file, int line)
{
    TraceRaise("SEInvalidArgumentException(InvalidArgument)", file, line);
    throw SEInvalidArgumentException(Support::KL_EK_INVALID_ARG,
                                     {kelvra_wstring(SESourceFileName(file)), LineText(line)});
}

void SEThrowInvalidOperation(const char* operation, const char* file, int line)
{
    TraceRaise("SEInvalidOperationException(InvalidOperation)", file, line);
    throw SEInvalidOperationException(
        Support::KL_EK_INVALID_OPR, {kelvra_wstring(operation), kelvra_wstring(SESourceFileName(file)), LineText(line)});
}

void SEThrowInvalidParseTree(const char* file, int line)
{
    TraceRaise("SEInvalidParseTreeException(InvalidParseTree)", file, line);
    throw SEInvalidParseTreeException(SE_EK_INVALID_PT, {kelvra_wstring(SESourceFileName(file)), LineText(line)});
}

void SEThrowSqlError(SESqlErrorType type, const std::vector<kelvra_wstring>& params)
{
    if (kelvra_trace_mode)
    {
        // The type is the subscript here, so it has to lie between 0 and 148.
        Support::Impl::Trace(1, "SQLEngine", __FILE__, __LINE__, "Throwing: SESqlErrorException(%s)",
                             SESqlError::s_errorTable[static_cast<int>(type)].m_key);
    }
    if (params.empty())
    {
        throw SESqlErrorException(SESqlError(type));
    }
    throw SESqlErrorException(SESqlError(type), params);
}

} // namespace SQLEngine
} // namespace Kelvra
