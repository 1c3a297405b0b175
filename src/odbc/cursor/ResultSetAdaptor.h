#ifndef KELVRA_ODBC_CURSOR_RESULTSETADAPTOR_H
#define KELVRA_ODBC_CURSOR_RESULTSETADAPTOR_H

#include "odbc/cursor/OutputDataSourceAdaptor.h"

#include <memory>

namespace Kelvra {
namespace DSI {
class IConnection;
class IResult;
} // namespace DSI

namespace ODBC {

/// One column of the current row of a result, read through IResult::RetrieveData
/// into a value of the column's type that the adaptor owns.
class ResultSetAdaptor : public OutputDataSourceAdaptor
{
public:
    /// columnIndex is 0-based; the value is made by the connection's SqlDataFactory.
    ResultSetAdaptor(DSI::IConnection& connection, DSI::IResult* result, uint16_t columnIndex);
    ~ResultSetAdaptor() override;

    Support::SqlData* GetData(int64_t offset, int64_t maxSize) override;
    /// Refused: a result's cell is always read into the adaptor's own value.
    void ResetSqlData(Support::SqlData* data) override;

private:
    static Support::SqlData* MakeValue(DSI::IConnection& connection, DSI::IResult* result, uint16_t columnIndex);

    std::unique_ptr<Support::SqlData> m_ownedData;
    DSI::IResult* m_result;
    uint16_t m_columnIndex;
};

} // namespace ODBC
} // namespace Kelvra

#endif
