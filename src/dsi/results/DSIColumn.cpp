#include "dsi/results/DSIColumn.h"

#include "dsi/collation/DSIHasherFactory.h"
#include "support/exceptions/DiagState.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/interfaces/ILogger.h"

#include <string>
#include <vector>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIColumn::DSIColumn(SqlTypeMetadata* metadata, DSIColumnMetadata* columnMetadata)
    : m_metadata(metadata), m_columnMetadata(columnMetadata)
{
    if (!HasCollation())
    {
        // This form owns both from the start; a failed construction runs no
        // destructor, so they are freed here.
        delete m_metadata;
        delete m_columnMetadata;
        ThrowNoCollation(__LINE__);
    }
}

DSIColumn::DSIColumn(AutoPtr<SqlTypeMetadata>& metadata, AutoPtr<DSIColumnMetadata>& columnMetadata)
    : m_metadata(metadata.Get()), m_columnMetadata(columnMetadata.Get())
{
    // On refusal the holders keep (and free) the objects.
    if (!HasCollation())
    {
        ThrowNoCollation(__LINE__);
    }
    metadata.Detach();
    columnMetadata.Detach();
}

bool DSIColumn::HasCollation() const
{
    return m_columnMetadata != nullptr && !m_columnMetadata->collation.IsNull();
}

void DSIColumn::ThrowNoCollation(int line)
{
    std::vector<kelvra_wstring> params;
    params.push_back(kelvra_wstring(__FILE__));
    params.push_back(kelvra_wstring(std::to_string(line)));
    KLTHROW(InvalidArgumentException(DIAG_GENERAL_ERROR, DSI_ERROR, SupportError(KL_ERR_INVALID_ARG), params));
}

DSIColumn::~DSIColumn()
{
    delete m_metadata;
    delete m_columnMetadata;
}

uint32_t DSIColumn::GetColumnSize() const
{
    return m_metadata->GetColumnSize(m_columnMetadata->columnLength);
}

int32_t DSIColumn::GetSearchable() const
{
    return m_columnMetadata->searchable;
}

void DSIColumn::GetLabel(kelvra_wstring& out) const
{
    out = m_columnMetadata->label;
}

void DSIColumn::GetName(kelvra_wstring& out) const
{
    out = m_columnMetadata->name;
}

void DSIColumn::GetTableName(kelvra_wstring& out) const
{
    out = m_columnMetadata->tableName;
}

void DSIColumn::GetCatalogName(kelvra_wstring& out) const
{
    out = m_columnMetadata->catalogName;
}

void DSIColumn::GetSchemaName(kelvra_wstring& out) const
{
    out = m_columnMetadata->schemaName;
}

SqlTypeMetadata* DSIColumn::GetMetadata() const
{
    return m_metadata;
}

DSIColumnMetadata* DSIColumn::GetColumnMetadata() const
{
    return m_columnMetadata;
}

int32_t DSIColumn::GetUpdatable() const
{
    return m_columnMetadata->updatable;
}

void DSIColumn::LogColumn(ILogger* logger) const
{
    if (logger == nullptr)
    {
        return;
    }
    if (logger->GetLogLevel() > LOG_DEBUG)
    {
        logger->LogFunctionEntrance("Kelvra::DSI", "DSIColumn", "LogColumn");
    }
    const std::string name = m_columnMetadata->name.GetAsAnsiString(ENC_UTF_8);
    const std::string typeName = m_metadata->GetTypeName().GetAsAnsiString(ENC_UTF_8);
    // Names are data: they go in as arguments, never as the format.
    logger->LogTrace("Kelvra::DSI", "DSIColumn", "LogColumn", "\tName: %s", name.c_str());
    logger->LogTrace("Kelvra::DSI", "DSIColumn", "LogColumn", "\tType: %s", typeName.c_str());
}

bool DSIColumn::IsAutoUnique() const
{
    return m_columnMetadata->autoUnique;
}

bool DSIColumn::IsCaseSensitive() const
{
    return m_columnMetadata->caseSensitive;
}

int32_t DSIColumn::IsNullable() const
{
    return m_columnMetadata->nullable;
}

bool DSIColumn::IsUnnamed() const
{
    return m_columnMetadata->unnamed;
}

bool DSIColumn::IsSortable() const
{
    return m_columnMetadata->sortable;
}

int32_t DSIColumn::GetCollatingCoercibility() const
{
    return m_columnMetadata->collatingCoercibility;
}

SharedPtr<ICollation> DSIColumn::GetCollation() const
{
    return m_columnMetadata->collation;
}

AutoPtr<IHasher> DSIColumn::CreateHasher(uint32_t seed) const
{
    return DSIHasherFactory::CreateHasher(*this, seed);
}

} // namespace DSI
} // namespace Kelvra
