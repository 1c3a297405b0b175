#ifndef KELVRA_SQLENGINE_SETHROW_H
#define KELVRA_SQLENGINE_SETHROW_H

#include "sqlengine/common/SESqlError.h"

#include <vector>

namespace Kelvra {
namespace SQLEngine {

// The engine's internal errors carry the reporting source file (its base name)
// and line as message parameters; these raise them. Each writes a level-1 trace
// line first when tracing is on.

/// SEInvalidArgumentException "InvalidArgument" (file, line).
[[noreturn]] void SEThrowInvalidArgument(const char* file, int line);
/// SEInvalidOperationException "InvalidOperation" (operation, file, line).
[[noreturn]] void SEThrowInvalidOperation(const char* operation, const char* file, int line);
/// SEInvalidParseTreeException "InvalidParseTree" (file, line).
[[noreturn]] void SEThrowInvalidParseTree(const char* file, int line);
/// SESqlErrorException of a row of the error table, with the given parameters.
[[noreturn]] void SEThrowSqlError(SESqlErrorType type,
                                  const std::vector<Support::kelvra_wstring>& params = {});

/// The base name of a source path ("a/b/PSParseNode.cpp" gives "PSParseNode.cpp").
const char* SESourceFileName(const char* path);

} // namespace SQLEngine
} // namespace Kelvra

#define SE_THROW_INVALID_ARGUMENT() ::Kelvra::SQLEngine::SEThrowInvalidArgument(__FILE__, __LINE__)
#define SE_THROW_INVALID_OPERATION(operation)                                                                      \
    ::Kelvra::SQLEngine::SEThrowInvalidOperation(operation, __FILE__, __LINE__)
#define SE_THROW_INVALID_PARSE_TREE() ::Kelvra::SQLEngine::SEThrowInvalidParseTree(__FILE__, __LINE__)

/// Raises "InvalidArgument" unless the condition holds.
#define SE_CHECK_ARGUMENT(condition)                                                                               \
    do                                                                                                              \
    {                                                                                                               \
        if (!(condition))                                                                                           \
        {                                                                                                           \
            SE_THROW_INVALID_ARGUMENT();                                                                            \
        }                                                                                                           \
    } while (0)

/// Raises "InvalidParseTree" unless the condition holds.
#define SE_CHECK_PARSE_TREE(condition)                                                                             \
    do                                                                                                              \
    {                                                                                                               \
        if (!(condition))                                                                                           \
        {                                                                                                           \
            SE_THROW_INVALID_PARSE_TREE();                                                                          \
        }                                                                                                           \
    } while (0)

#endif
