#ifndef KELVRA_SQLENGINE_PSINTERVALDATATYPEPARSENODE_H
#define KELVRA_SQLENGINE_PSINTERVALDATATYPEPARSENODE_H

#include "sqlengine/parsetree/PSParseNode.h"

namespace Kelvra {
namespace SQLEngine {

/// An interval data type with its precisions; its node text is the type's SQL
/// form, such as INTERVAL DAY(2) TO SECOND(6).
class PSIntervalDataTypeParseNode : public PSParseNode
{
public:
    PSIntervalDataTypeParseNode(PSIntervalDataType type, uint32_t leadingPrecision, uint32_t fractionalPrecision);
    /// Rebuilds the text rather than copying it.
    PSIntervalDataTypeParseNode(const PSIntervalDataTypeParseNode& other);

    PSDataType GetDataType() const override { return PS_DT_INTERVAL_DATATYPE; }
    void AcceptVisitor(IParseTreeVisitor& visitor) override;
    PSIntervalDataType GetIntervalDataType() const override { return m_type; }
    Support::kelvra_wstring GetLogString() const override;
    PSParseNode* Clone() const override;

    uint32_t GetLeadingFieldPrecision() const { return m_leadingPrecision; }
    uint32_t GetFractionalSecondsPrecision() const { return m_fractionalPrecision; }
    /// The ODBC interval type code (SQL_INTERVAL_YEAR to SQL_INTERVAL_MINUTE_TO_SECOND);
    /// "InvalidArgument" outside the thirteen types.
    int16_t GetSqlType() const;
    /// Sets the node text from the type and precisions ("INTERVAL " and the qualifier).
    void UpdateString();

private:
    PSIntervalDataType m_type;
    uint32_t m_leadingPrecision;
    uint32_t m_fractionalPrecision;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
