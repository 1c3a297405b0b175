#ifndef KELVRA_ODBC_CURSOR_OUTPUTDATAFIXEDWIDTHCONVERTER_H
#define KELVRA_ODBC_CURSOR_OUTPUTDATAFIXEDWIDTHCONVERTER_H

#include "odbc/cursor/OutputDataConverter.h"

#include <memory>

namespace Kelvra {
namespace Support {
class ISqlToCConverter;
class SqlCData;
} // namespace Support

namespace ODBC {

/// An output parameter of a fixed-size C type, converted in one step.
class OutputDataFixedWidthConverter : public OutputDataConverter
{
public:
    OutputDataFixedWidthConverter(DSI::IConnection& connection, std::unique_ptr<OutputDataSourceAdaptor> adaptor,
                                  DiagManager* diagMgr);
    ~OutputDataFixedWidthConverter() override;

    /// The parameter's value is not owned.
    static std::unique_ptr<OutputDataFixedWidthConverter> MakeNewOutputParameterFixedWidthConverter(
        DSI::IConnection& connection, DiagManager* diagMgr, uint16_t parameter, Support::SqlData* sqlData);

    /// The target (borrowed) and a single-value converter for it.
    void SetTarget(Support::SqlCData* target);

    /// As a result cell's conversion, with the parameter number as column.
    void ConvertFixedWidthType(int64_t* length, int64_t* indicator, int64_t row);

    /// Drops the single-value converter.
    void Clear();

private:
    std::unique_ptr<Support::ISqlToCConverter> m_sqlToCConverter;
    Support::SqlCData* m_target;
    int16_t m_cType;
};

} // namespace ODBC
} // namespace Kelvra

#endif
