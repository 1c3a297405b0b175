#ifndef KELVRA_ODBC_CURSOR_OUTPUTDATAMULTIPARTCONVERTER_H
#define KELVRA_ODBC_CURSOR_OUTPUTDATAMULTIPARTCONVERTER_H

#include "odbc/cursor/OutputDataConverter.h"
#include "odbc/cursor/OutputDataMultipartStrategy.h"
#include "support/text/EncodingType.h"

#include <memory>

namespace Kelvra {
namespace DSI {
class IResult;
} // namespace DSI

namespace ODBC {

/// The converter of a character or binary value that may take several calls:
/// it owns the source adaptor and the strategy for the current C type. Bound
/// mode (bound columns and output parameters) reports exact lengths of cut
/// values; SQLGetData (bound mode off) reports SQL_NO_TOTAL.
class OutputDataMultipartConverter : public OutputDataConverter
{
public:
    OutputDataMultipartConverter(DSI::IConnection& connection, std::unique_ptr<OutputDataSourceAdaptor> adaptor,
                                 DiagManager* diagMgr, bool boundMode);
    ~OutputDataMultipartConverter() override;

    /// column: the 1-based column of the result.
    static std::unique_ptr<OutputDataMultipartConverter> MakeNewResultSetMultipartConverter(
        DSI::IConnection& connection, DiagManager* diagMgr, uint16_t column, DSI::IResult* result, bool boundMode);
    /// The parameter's value is not owned; bound mode is on.
    static std::unique_ptr<OutputDataMultipartConverter> MakeNewOutputParameterMultipartConverter(
        DSI::IConnection& connection, DiagManager* diagMgr, uint16_t parameter, Support::SqlData* sqlData);

    /// Both types are character or binary types.
    static bool RequiresMultipartConverter(DSI::IConnection& connection, int16_t sqlType, int16_t cType);

    /// True when a source of this description goes into SQL_C_CHAR as its
    /// bytes stand: the plain copy's strategy, nothing re-encoded.
    static bool CopiesCharText(DSI::IConnection& connection, const Support::SqlTypeMetadata& source);

    /// Replaces the strategy by the one for the C type: a re-encoding stream, a
    /// plain copy, or the binary and hex conversions.
    void InitializeStrategy(int16_t cType);
    OutputDataMultipartStrategy* GetStrategy() const { return m_strategy.get(); }

    /// Readies adaptor and strategy for a new value, from its first byte.
    void StartNewValue();

    bool IsBoundMode() const { return m_boundMode; }
    void SetBoundMode(bool boundMode);

    /// Drops the strategy.
    void Clear();

private:
    /// A copy serves when the text is already in the encoding the application
    /// expects for the C type.
    bool CanCopy(int16_t cType) const;
    std::unique_ptr<OutputDataMultipartStrategy> CreateNewOutputDataCopyStrategy(int16_t cType);
    Support::EncodingType GetAnsiEncoding() const;

    std::unique_ptr<OutputDataMultipartStrategy> m_strategy;
    bool m_boundMode;
};

} // namespace ODBC
} // namespace Kelvra

#endif
