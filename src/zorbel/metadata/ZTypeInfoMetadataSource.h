#ifndef ZORBEL_METADATA_ZTYPEINFOMETADATASOURCE_H
#define ZORBEL_METADATA_ZTYPEINFOMETADATASOURCE_H

#include "dsi/metadata/DSIMetadataSource.h"
#include "support/text/kelvra_wstring.h"
#include "zorbel/dialect/InterfaceType.h"

#include <string>
#include <vector>

namespace ZorbelODBC {

/// The rows of SQLGetTypeInfo: a fixed list per engine family and ODBC
/// version (10 types for Hive and Spark SQL, 14 for Presto and the SQL
/// command engine), ordered by DATA_TYPE. Nothing is asked of the service.
class ZTypeInfoMetadataSource : public Kelvra::DSI::DSIMetadataSource
{
public:
    /// One row; -1 stands for NULL in the fields that may be NULL, and an
    /// absent text is NULL.
    struct _SQLTypeInfo
    {
        int16_t m_dataType = 0;
        Kelvra::Support::kelvra_wstring m_typeName;
        const char* m_literalPrefix = nullptr;
        const char* m_literalSuffix = nullptr;
        const char* m_createParams = nullptr;
        int16_t m_nullable = 1;
        int16_t m_caseSensitive = 0;
        int16_t m_searchable = 3;
        int16_t m_unsignedAttribute = 0;
        int16_t m_fixedPrecScale = 0;
        int16_t m_autoUniqueValue = -1;
        int16_t m_minimumScale = 0;
        int16_t m_maximumScale = 0;
        int16_t m_intervalPrecision = -1;
    };

    /// The engine's data source type: 2 (Presto, the SQL command engine) and 4
    /// list the wide family, every other the narrow one.
    ZTypeInfoMetadataSource(const Kelvra::DSI::DSIMetadataRestrictions& restrictions, InterfaceType type, bool isOdbc3,
                            long long maxCharLength);
    ~ZTypeInfoMetadataSource() override;

    void InitializeData(InterfaceType type, bool isOdbc3);

    void CloseCursor() override;
    bool GetMetadata(Kelvra::DSI::DSIOutputMetadataColumnTag tag, Kelvra::Support::SqlData* data, int64_t offset,
                     int64_t maxSize) override;
    bool Move(Kelvra::DSI::DSIDirection direction, int64_t offset) override;

private:
    std::vector<_SQLTypeInfo> m_rows;
    size_t m_current;
    bool m_started;
    long long m_maxCharLength;
};

} // namespace ZorbelODBC

#endif
