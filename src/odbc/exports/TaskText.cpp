#include "odbc/exports/TaskText.h"

#include "odbc/exports/CInterfaceUtilities.h"

namespace Kelvra {
namespace ODBC {

namespace {

// An empty copy still points somewhere: an empty text is not a null one.
uint32_t s_emptyText[2] = {0, 0};

} // namespace

int TaskText::Copy(const void* text, int64_t length)
{
    return CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(text, length, m_copy);
}

void TaskText::RefuseLength()
{
    CInterfaceUtilities::RaiseInvalidLength();
}

void* TaskText::Get()
{
    return m_copy.IsNull() ? static_cast<void*>(s_emptyText) : static_cast<void*>(m_copy.Get());
}

} // namespace ODBC
} // namespace Kelvra
