#ifndef KELVRA_DSI_SMALLINTMETADATAFILTER_H
#define KELVRA_DSI_SMALLINTMETADATAFILTER_H

#include "dsi/metadata/DSIMetadataFilter.h"
#include "support/platform/AutoPtr.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {

class IConnection;

/// A small-integer argument: the data type of SQLGetTypeInfo (cell equal) or the
/// scope of SQLSpecialColumns (tag 65: null cells pass, else the cell must be at
/// least the value).
class SmallIntMetadataFilter : public DSIMetadataFilter
{
public:
    SmallIntMetadataFilter(IConnection* connection, DSIOutputMetadataColumnTag tag, int16_t value);
    /// Takes over the metadata and the holder.
    SmallIntMetadataFilter(IConnection* connection, DSIOutputMetadataColumnTag tag, int16_t value,
                           Kelvra::Support::AutoPtr<Kelvra::Support::SqlTypeMetadata> metadata,
                           Kelvra::Support::AutoPtr<Kelvra::Support::SqlData> data);
    ~SmallIntMetadataFilter() override;

    DSIMetadataFilter* Clone() const override;
    bool Filter() override;
    Kelvra::Support::SqlData* GetSqlData() override;
    void LogFilter(Kelvra::Support::ILogger* logger) override;
    void Accept(DSIMetadataRestrictionGenerator* generator) const override;

    int16_t GetInt16FilterValue() const { return m_value; }

private:
    Kelvra::Support::AutoPtr<Kelvra::Support::SqlTypeMetadata> m_metadata;
    Kelvra::Support::AutoPtr<Kelvra::Support::SqlData> m_data;
    IConnection* m_connection;
    int16_t m_value;
};

} // namespace DSI
} // namespace Kelvra

#endif
