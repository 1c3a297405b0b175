#ifndef KELVRA_ODBC_CURSOR_OUTPUTDATACONVERTER_H
#define KELVRA_ODBC_CURSOR_OUTPUTDATACONVERTER_H

#include "odbc/cursor/OutputDataSourceAdaptor.h"

#include <cstdint>
#include <memory>

namespace Kelvra {
namespace DSI {
class IConnection;
} // namespace DSI

namespace ODBC {

class DiagManager;

/// What every output data converter holds: the connection whose type services
/// it uses, the source of the value (owned), the diagnostics it reports to and
/// the row and column that its diagnostics name.
class OutputDataConverter
{
public:
    virtual ~OutputDataConverter();

    DSI::IConnection& GetConnection() const { return m_connection; }
    OutputDataSourceAdaptor& GetAdaptor() const { return *m_adaptor; }
    DiagManager* GetDiagManager() const { return m_diagMgr; }
    uint64_t GetRow() const { return m_row; }
    void SetRow(uint64_t row) { m_row = row; }
    uint16_t GetColumn() const { return m_column; }

    /// Stores SQL_NULL_DATA through the indicator. Without an indicator the value
    /// cannot be reported: raises DataWarningOrError 22002 "NullIndPtrNotSupplied"
    /// with the row and column.
    void SetTargetNull(int64_t* indicator);

protected:
    OutputDataConverter(DSI::IConnection& connection, std::unique_ptr<OutputDataSourceAdaptor> adaptor,
                        DiagManager* diagMgr);

    DSI::IConnection& m_connection;
    std::unique_ptr<OutputDataSourceAdaptor> m_adaptor;
    DiagManager* m_diagMgr;
    uint64_t m_row;
    uint16_t m_column;

private:
    OutputDataConverter(const OutputDataConverter&) = delete;
    OutputDataConverter& operator=(const OutputDataConverter&) = delete;
};

} // namespace ODBC
} // namespace Kelvra

#endif
