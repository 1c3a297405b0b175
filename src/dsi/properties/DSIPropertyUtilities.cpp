/*
 * Reads and writes groups of related connection properties as single capabilities. Each test
 * combines several property reads in one try block, and its catch block reports the failure and
 * returns a fixed answer. Each setter writes the properties that the matching test reads, so the
 * two must be changed together.
 */
#include "dsi/properties/DSIPropertyUtilities.h"

#include "dsi/core/IConnection.h"
#include "support/exceptions/ErrorException.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include <string>

namespace Kelvra {
namespace DSI {

using Support::AttributeData;
using Support::kelvra_wstring;

namespace {

// Lets exceptions from GetProperty or the typed getter through; the catch blocks of the calling
// tests turn them into an answer.
bool IsNonEmptyText(IConnection* connection, DSIConnPropertyKey key)
{
    return connection->GetProperty(key)->GetWStringValue()->GetLength() > 0;
}

bool IsExactlyY(IConnection* connection, DSIConnPropertyKey key)
{
    const kelvra_wstring* text = connection->GetProperty(key)->GetWStringValue();
    // The null check comes first, so a null string answers false without being compared.
    return !text->IsNull() && *text == kelvra_wstring("Y");
}

// Logs and traces the failure in flight; the caller then gives its safe answer.
void ReportFailure(IConnection* connection, const char* functionName)
{
    Support::ILogger* log = nullptr;
    // GetLog may itself raise, and that must not escape into the caller's catch block. Once this
    // inner handler ends, the current exception is again the caller's original one, which the code
    // below reports.
    try
    {
        log = connection->GetLog();
    }
    catch (...)
    {
        log = nullptr;
    }
    if (log != nullptr)
    {
        Support::ErrorException::LogCurrentException(*log, "Kelvra::DSI", "DSIPropertyUtilities", functionName);
    }
    // Tracing does not depend on the log, so a failure is still traced when no log could be had.
    if (kelvra_trace_mode)
    {
        try
        {
            // The named string keeps the buffer behind c_str() alive until Trace returns.
            const std::string text =
                Support::ErrorException::GetCurrentExceptionMessage(nullptr, "en-US").GetAsAnsiString(Support::ENC_UTF_8);
            Support::Impl::Trace(1, functionName, __FILE__, __LINE__, "Exception: %s", text.c_str());
        }
        catch (...)
        {
        }
    }
}

// The setters pass the new attribute straight to SetProperty; nothing here keeps or deletes it.
AttributeData* Text(const char* text)
{
    return AttributeData::MakeNewWStringAttributeData(kelvra_wstring(text));
}

} // namespace

bool DSIPropertyUtilities::HasCatalogSupport(IConnection* connection)
{
    try
    {
        // All three conditions must hold, so the usage of 0 written by
        // SetCatalogSupport(connection, false) is enough for a false answer.
        return IsNonEmptyText(connection, DSI_CONN_CATALOG_NAME) && IsNonEmptyText(connection, DSI_CONN_CATALOG_TERM) &&
               connection->GetProperty(DSI_CONN_CATALOG_USAGE)->GetUInt32Value() != 0;
    }
    catch (...)
    {
        ReportFailure(connection, "HasCatalogSupport");
        return false;
    }
}

bool DSIPropertyUtilities::HasSchemaSupport(IConnection* connection)
{
    try
    {
        return IsNonEmptyText(connection, DSI_CONN_SCHEMA_TERM) &&
               connection->GetProperty(DSI_CONN_SCHEMA_USAGE)->GetUInt32Value() != 0;
    }
    catch (...)
    {
        ReportFailure(connection, "HasSchemaSupport");
        return false;
    }
}

bool DSIPropertyUtilities::HasStoredProcedureSupport(IConnection* connection)
{
    try
    {
        // Both properties are needed: a procedure term alone does not count while
        // DSI_CONN_PROCEDURES is "N".
        return IsNonEmptyText(connection, DSI_CONN_PROCEDURE_TERM) && IsExactlyY(connection, DSI_CONN_PROCEDURES);
    }
    catch (...)
    {
        ReportFailure(connection, "HasStoredProcedureSupport");
        return false;
    }
}

bool DSIPropertyUtilities::HasTransactionSupport(IConnection* connection)
{
    try
    {
        // Any level other than 0 counts as support, whichever kind of transactions it describes.
        return connection->GetProperty(DSI_CONN_TXN_CAPABLE)->GetUInt16Value() != 0;
    }
    catch (...)
    {
        ReportFailure(connection, "HasTransactionSupport");
        return false;
    }
}

bool DSIPropertyUtilities::IsReadOnly(IConnection* connection)
{
    try
    {
        // Either sign is enough. When the first is "Y" the access mode is not read, so a problem
        // with that property goes unnoticed.
        return IsExactlyY(connection, DSI_CONN_DATA_SOURCE_READ_ONLY) ||
               connection->GetProperty(DSI_CONN_ACCESS_MODE)->GetUInt32Value() == 1;
    }
    catch (...)
    {
        ReportFailure(connection, "IsReadOnly");
        return true;
    }
}

void DSIPropertyUtilities::SetCatalogSupport(IConnection* connection, bool supported)
{
    connection->SetProperty(DSI_CONN_CATALOG_NAME, Text(supported ? "Y" : "N"));
    connection->SetProperty(DSI_CONN_CATALOG_TERM, Text(supported ? "catalog" : ""));
    // The value 31 sets the five lowest bits (1 + 2 + 4 + 8 + 16); HasCatalogSupport only asks
    // whether the mask is nonzero.
    connection->SetProperty(DSI_CONN_CATALOG_USAGE, AttributeData::MakeNewUInt32AttributeData(supported ? 31 : 0));
}

void DSIPropertyUtilities::SetSchemaSupport(IConnection* connection, bool supported)
{
    connection->SetProperty(DSI_CONN_SCHEMA_TERM, Text(supported ? "schema" : ""));
    connection->SetProperty(DSI_CONN_SCHEMA_USAGE, AttributeData::MakeNewUInt32AttributeData(supported ? 31 : 0));
    // The name length limit is kept in step with the other two, though HasSchemaSupport does not
    // look at it.
    connection->SetProperty(DSI_CONN_MAX_SCHEMA_NAME_LEN,
                            AttributeData::MakeNewUInt16AttributeData(supported ? 256 : 0));
}

void DSIPropertyUtilities::SetStoredProcedureSupport(IConnection* connection, bool supported)
{
    connection->SetProperty(DSI_CONN_PROCEDURE_TERM, Text(supported ? "procedure" : ""));
    connection->SetProperty(DSI_CONN_PROCEDURES, Text(supported ? "Y" : "N"));
}

void DSIPropertyUtilities::SetReadOnly(IConnection* connection, bool readOnly)
{
    // Without this reset, an access mode left at 1 would keep IsReadOnly true even after a call
    // with readOnly false.
    connection->SetProperty(DSI_CONN_ACCESS_MODE, AttributeData::MakeNewUInt32AttributeData(0));
    connection->SetProperty(DSI_CONN_DATA_SOURCE_READ_ONLY, Text(readOnly ? "Y" : "N"));
}

void DSIPropertyUtilities::SetTransactionSupport(IConnection* connection, unsigned int level)
{
    // The property holds 16 bits, so level must lie within 0 to 65535; 65536 would be stored as 0,
    // which HasTransactionSupport reads as no support.
    connection->SetProperty(DSI_CONN_TXN_CAPABLE, AttributeData::MakeNewUInt16AttributeData(static_cast<uint16_t>(level)));
}

} // namespace DSI
} // namespace Kelvra
