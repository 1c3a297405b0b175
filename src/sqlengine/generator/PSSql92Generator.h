#ifndef KELVRA_SQLENGINE_PSSQL92GENERATOR_H
#define KELVRA_SQLENGINE_PSSQL92GENERATOR_H

#include "sqlengine/generator/ISqlGenerator.h"
#include "sqlengine/parsetree/PSNodeTypes.h"
#include "support/text/kelvra_wstring.h"

#include <memory>

namespace Kelvra {
namespace SQLEngine {

class PSFlagParseNode;
class PSIdentifierParseNode;
class PSIntervalLiteralParseNode;
class PSLiteralParseNode;
class PSNonTerminalParseNode;
class PSParseTreeSqlVisitor;
class PSSqlTextBuilder;

/// Writes a parse tree back as SQL-92 text: one virtual operation per node kind,
/// each writing its node's children through the generator's visitor, so that a
/// dialect generator deriving from this one has its replacements used everywhere.
/// It writes queries and procedure calls; data-changing, definition, privilege and
/// SET statements are refused ("FeatureNotSupported"). Nothing here catches: the
/// first error ends the generation and the partly written text is discarded.
///
/// The text means what the statement said: literals of every kind are re-quoted,
/// identifiers double-quoted, and parentheses written wherever precedence could
/// otherwise change the meaning (set operations and concatenation included).
/// Long left-deep chains of one operator, set operation or join (a 100,000-term OR)
/// are written by a loop down the chain, in time linear in the text; the links of
/// such a chain are written in this class's own form for the operator, so a
/// dialect that changes that form writes the whole chain itself.
class PSSql92Generator : public ISqlGenerator
{
public:
    /// firstOption is kept and read by no operation; useLimitSyntax writes row
    /// limits as LIMIT after the query rather than TOP inside it.
    PSSql92Generator(bool firstOption, bool useLimitSyntax);
    ~PSSql92Generator() override;

    PSSql92Generator(const PSSql92Generator&) = delete;
    PSSql92Generator& operator=(const PSSql92Generator&) = delete;

    Support::kelvra_wstring GenerateSqlStatement() override;
    void SetRootNode(PSRootParseNode* root) override;
    Support::kelvra_wstring GenerateSqlFragment(PSParseNode* node) override;
    Support::kelvra_wstring GenerateSqlStatement(PSParseNode* node) override;

    // ---- Statements and clauses.
    virtual Support::kelvra_wstring GenerateSelectStmt(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateSelectLimit(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateSelectList(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateTableRefList(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateWhereClause(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateGroupByClause(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateHavingClause(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateOrderByClause(PSNonTerminalParseNode* node);
    /// The set operation (UNION, UNION ALL, EXCEPT, EXCEPT ALL) that an ORDER BY
    /// sorts, written before the ORDER BY.
    virtual Support::kelvra_wstring GenerateSortedSetOperation(PSNonTerminalParseNode* node);

    // ---- Predicates, operators, joins, set operations and set functions.
    virtual Support::kelvra_wstring GenerateEqualsOp(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateNotEqualsOp(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateGreaterThanOp(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateGreaterThanOrEqualsOp(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateLessThanOp(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateLessThanOrEqualsOp(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateNot(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateBetweenPredicate(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateExistsPredicate(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateInPredicate(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateLikePredicate(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateNullPredicate(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateQuantifiedComparisonPredicate(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateValueList(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateAnd(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateOr(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateCrossJoin(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateFullOuterJoin(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateInnerJoin(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateLeftOuterJoin(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateRightOuterJoin(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateOuterJoinEscapeSequence(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateExcept(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateExceptAll(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateUnion(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateUnionAll(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateAvg(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateCount(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateMax(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateMin(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateStdDev(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateStdDevPop(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateSum(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateVariance(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateVariancePop(PSNonTerminalParseNode* node);

    // ---- References, functions, literals and CASE.
    virtual Support::kelvra_wstring GenerateColumnReference(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateDerivedColumn(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateTableReference(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateTableName(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateSortSpecificationList(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateSortSpecification(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateGroupingColumnList(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateScalarFn(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateCastScalarFn(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateConvertScalarFn(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateExtractScalarFn(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateParameterList(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateRowValueConstructor(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateSetQuantifier(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateProcedureCall(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateProcedureName(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateProcedureParamList(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateBinaryMinus(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateBinaryPlus(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateConcat(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateDivision(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateMultiplication(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateUnaryMinus(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateUnaryPlus(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateIdentifier(PSIdentifierParseNode* node);
    /// A flag standing as a value or keyword (USER, DEFAULT, ASC, ...): its text.
    virtual Support::kelvra_wstring GenerateFlag(PSFlagParseNode* node);
    virtual Support::kelvra_wstring GenerateArithmeticLiteral(PSLiteralParseNode* node);
    virtual Support::kelvra_wstring GenerateCharacterLiteral(PSLiteralParseNode* node);
    virtual Support::kelvra_wstring GenerateCoalesce(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateDataTypeLiteral(PSLiteralParseNode* node);
    virtual Support::kelvra_wstring GenerateDateLiteral(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateIf(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateIntervalLiteral(PSIntervalLiteralParseNode* node);
    virtual Support::kelvra_wstring GenerateNullIf(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateNullLiteral(PSLiteralParseNode* node);
    virtual Support::kelvra_wstring GenerateTimeLiteral(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateTimestampLiteral(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateSearchedCase(PSNonTerminalParseNode* node);
    virtual Support::kelvra_wstring GenerateSimpleCase(PSNonTerminalParseNode* node);

    // ---- Shared writers.

    /// The children of a list node joined by ", " (no parentheses).
    Support::kelvra_wstring ProcessList(PSNonTerminalParseNode* list);
    /// L op R of a node with exactly two children.
    Support::kelvra_wstring ProcessBinary(PSParseNode* node, const Support::kelvra_wstring& op);
    /// op X of a node with exactly one child.
    Support::kelvra_wstring ProcessUnary(PSParseNode* node, const Support::kelvra_wstring& op);
    /// L K R [ON C ] of a qualified join.
    Support::kelvra_wstring ProcessQualifiedJoin(PSNonTerminalParseNode* node);
    /// N([Q ][A]) of a set function.
    Support::kelvra_wstring ProcessSetFunction(PSNonTerminalParseNode* node);
    /// [catalog.][schema.]name of a table or procedure name.
    Support::kelvra_wstring ProcessQualifiedName(PSNonTerminalParseNode* node);

    /// A name made of ASCII letters, digits and underscores, not starting with a
    /// digit: written as it stands, it scans back as the same single word.
    static bool IsPlainWord(const Support::kelvra_wstring& text);
    /// The name equals the word (ASCII) without regard to case, exactly as
    /// IsEqual(word, false) decides, without making a string of the word.
    static bool IsNamed(const Support::kelvra_wstring& name, const wchar_t* word);
    /// The units between two delimiters, with each delimiter among them, and each
    /// escape character when it is another, written behind the escape character:
    /// Delimited("it's", '\'', '\'') is 'it''s'. Made in one buffer.
    static Support::kelvra_wstring Delimited(const UChar* units, int length, UChar delimiter, UChar escape);

    static void AddWord(Support::kelvra_wstring& text, const Support::kelvra_wstring& word);
    static void AddWordWithSpace(Support::kelvra_wstring& text, const Support::kelvra_wstring& word);
    static void AddWordWithComma(Support::kelvra_wstring& text, const Support::kelvra_wstring& word);
    static void AddWordWithPeriod(Support::kelvra_wstring& text, const Support::kelvra_wstring& word);
    /// The same for a text being built.
    static void AddWordWithSpace(PSSqlTextBuilder& text, const Support::kelvra_wstring& word);
    static void AddWordWithComma(PSSqlTextBuilder& text, const Support::kelvra_wstring& word);

protected:
    static bool IsOfType(PSParseNode* node, PSNonTerminalType type);
    /// A null node: an optional part that was not written.
    static bool IsAbsent(PSParseNode* node);
    /// The word with a blank on each side.
    static Support::kelvra_wstring Spaced(const Support::kelvra_wstring& word);
    /// The text of a child: visits it and takes the visitor's text at once.
    Support::kelvra_wstring Text(PSParseNode* child);
    /// Text of a quoted value (a date, time, timestamp or character literal as
    /// scanned, with its delimiting apostrophes): the inside with each apostrophe
    /// doubled, in apostrophes.
    static Support::kelvra_wstring Quoted(const Support::kelvra_wstring& scanned);
    /// Writes a left-deep chain of links of one node type: open, the innermost left
    /// operand, then per link (innermost first) infix, right operand and close;
    /// inner links as left operands are wrapped in parenthesesOfInner (or not).
    Support::kelvra_wstring WriteLeftChain(PSNonTerminalParseNode* node, const Support::kelvra_wstring& open,
                                           const Support::kelvra_wstring& infix, const Support::kelvra_wstring& close,
                                           bool parenthesizeInner);

    PSRootParseNode* m_rootNode;
    PSParseTreeSqlVisitor* m_visitor;
    bool m_firstOption;
    bool m_useLimitSyntax;

private:
    friend class PSParseTreeSqlVisitor;

    Support::kelvra_wstring SortedQuery(PSNonTerminalParseNode* node);
    Support::kelvra_wstring LimitSuffix(PSNonTerminalParseNode* query);
    Support::kelvra_wstring Comparison(PSNonTerminalParseNode* node, PSNonTerminalType type,
                                       const Support::kelvra_wstring& op);
    Support::kelvra_wstring TypedSetFunction(PSNonTerminalParseNode* node, PSNonTerminalType type);
    Support::kelvra_wstring TypedQualifiedJoin(PSNonTerminalParseNode* node, PSNonTerminalType type);
    Support::kelvra_wstring CastOrConvert(PSNonTerminalParseNode* node, bool cast);
    Support::kelvra_wstring DateTimeLiteral(PSNonTerminalParseNode* node, PSNonTerminalType type,
                                            PSLiteralType literalType, const Support::kelvra_wstring& keyword);
    Support::kelvra_wstring Case(PSNonTerminalParseNode* clauses, PSParseNode* elseClause, PSNonTerminalType clauseType,
                                 PSNonTerminalType listType, PSSqlTextBuilder& text);
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
