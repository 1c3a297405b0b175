#ifndef KELVRA_ODBC_CURSOR_OUTPUTDATASOURCEADAPTOR_H
#define KELVRA_ODBC_CURSOR_OUTPUTDATASOURCEADAPTOR_H

#include <cstdint>

namespace Kelvra {
namespace Support {
class SqlData;
class SqlTypeMetadata;
} // namespace Support

namespace ODBC {

/// Hands out one SQL value, possibly in pieces, to an output data converter: a
/// cell of the current row of a result, or an output parameter's value.
class OutputDataSourceAdaptor
{
public:
    virtual ~OutputDataSourceAdaptor();

    /// Fills the value with at most maxSize bytes (-1: all the rest) from byte
    /// offset and returns it; HasMoreData then tells whether bytes remain after
    /// the ones returned. The value stays owned by the adaptor.
    virtual Support::SqlData* GetData(int64_t offset, int64_t maxSize) = 0;
    /// Serves another value from now on.
    virtual void ResetSqlData(Support::SqlData* data) = 0;

    /// The value as the last GetData left it.
    Support::SqlData* GetSqlData() const { return m_sqlData; }
    Support::SqlTypeMetadata* GetMetadata() const { return m_metadata; }
    uint16_t GetColumn() const { return m_column; }
    bool HasMoreData() const { return m_hasMoreData; }
    /// Set before each new value: the whole of it is still to come.
    void SetHasMoreData(bool hasMore) { m_hasMoreData = hasMore; }

protected:
    /// column: the 1-based column or parameter number.
    OutputDataSourceAdaptor(Support::SqlData* data, uint16_t column);

    Support::SqlData* m_sqlData;
    Support::SqlTypeMetadata* m_metadata;
    uint16_t m_column;
    bool m_hasMoreData;

private:
    OutputDataSourceAdaptor(const OutputDataSourceAdaptor&) = delete;
    OutputDataSourceAdaptor& operator=(const OutputDataSourceAdaptor&) = delete;
};

} // namespace ODBC
} // namespace Kelvra

#endif
