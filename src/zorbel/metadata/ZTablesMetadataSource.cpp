#include "zorbel/metadata/ZTablesMetadataSource.h"

#include "dsi/utilities/DSITypeUtilities.h"
#include "support/types/SqlData.h"
#include "zorbel/metadata/CatalogMetadata.h"
#include "zorbel/metadata/MetadataOutput.h"
#include "zorbel/rest/Interface.h"

namespace ZorbelODBC {

namespace {

const Kelvra::Support::kelvra_wstring S_TABLE("TABLE");

bool IsSpecific(bool present, const std::string& text)
{
    return present && text != "*" && text != "%";
}

} // namespace

ZTablesMetadataSource::ZTablesMetadataSource(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                                             zorbel::CatalogMetadata* metadata)
    : DSIMetadataSource(restrictions), m_walk(metadata->GetTableCache())
{
    std::string catalog;
    std::string schema;
    const MetadataOutput::CatalogChoice choice = MetadataOutput::Catalog(m_restrictions, *metadata, catalog);
    const bool hasSchema = MetadataOutput::Restriction(m_restrictions, Kelvra::DSI::DSI_SCHEMA_NAME_COLUMN_TAG, schema);
    std::string table;
    const bool hasTable = MetadataOutput::Restriction(m_restrictions, Kelvra::DSI::DSI_TABLE_NAME_COLUMN_TAG, table);
    // A table name made only of dots names no table: no list is read for it
    // (the names of the lists' own keys are looked at where they are read).
    if (choice == MetadataOutput::NO_CATALOG || (hasTable && zorbel::Interface::IsMadeOfDots(table)))
    {
        m_walk.WalkAll(std::set<zorbel::Schema>());
    }
    else if (IsSpecific(choice == MetadataOutput::NAMED_CATALOG, catalog) || IsSpecific(hasSchema, schema))
    {
        m_walk.WalkOne(metadata->GetTableCache().get(zorbel::Schema(schema, catalog)));
    }
    else
    {
        metadata->GetAllTables();
        m_walk.WalkAll(metadata->GetTableCache().getAllKeys());
    }
}

ZTablesMetadataSource::~ZTablesMetadataSource()
{
}

void ZTablesMetadataSource::CloseCursor()
{
    m_walk.Rewind();
}

bool ZTablesMetadataSource::GetMetadata(Kelvra::DSI::DSIOutputMetadataColumnTag tag, Kelvra::Support::SqlData* data,
                                        int64_t offset, int64_t maxSize)
{
    const zorbel::Table* table = m_walk.Current();
    switch (tag)
    {
    case Kelvra::DSI::DSI_CATALOG_NAME_COLUMN_TAG:
        return table ? MetadataOutput::Text(table->m_schema.m_catalog, data, offset, maxSize) : MetadataOutput::Null(data);
    case Kelvra::DSI::DSI_SCHEMA_NAME_COLUMN_TAG:
        return table ? MetadataOutput::Text(table->m_schema.m_name, data, offset, maxSize) : MetadataOutput::Null(data);
    case Kelvra::DSI::DSI_TABLE_NAME_COLUMN_TAG:
        return table ? MetadataOutput::Text(table->m_name, data, offset, maxSize) : MetadataOutput::Null(data);
    case Kelvra::DSI::DSI_TABLE_TYPE_COLUMN_TAG:
        data->SetNull(false);
        return Kelvra::DSI::DSITypeUtilities::OutputWVarCharStringData(S_TABLE, data, offset, maxSize);
    case Kelvra::DSI::DSI_REMARKS_COLUMN_TAG:
        return MetadataOutput::Null(data);
    default:
        MetadataOutput::RaiseBadTag(tag);
    }
}

bool ZTablesMetadataSource::Move(Kelvra::DSI::DSIDirection, int64_t)
{
    return m_walk.Move();
}

} // namespace ZorbelODBC
