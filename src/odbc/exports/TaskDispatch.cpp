#include "odbc/exports/TaskDispatch.h"

#include "odbc/diagnostics/DiagManager.h"
#include "odbc/exports/EntryFrame.h"
#include "support/exceptions/ErrorException.h"
#include "support/threads/SingletonWrapperT.h"
#include "support/threads/ThreadPool.h"

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

void TaskDispatch::Post(ITask* task)
{
    ThreadPool* pool = SingletonWrapperT<ThreadPool>::s_instance;
    if (pool == nullptr)
    {
        throw ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("GenErr"), -1, -1);
    }
    pool->PostTask(task);
}

void TaskDispatch::RefuseOtherFunction(DiagManager& diagnostics, const char* functionName)
{
    ErrorException error(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
    EntryFrame::LogError(functionName, error);
    diagnostics.PostError(error);
}

} // namespace ODBC
} // namespace Kelvra
