/*
 * Lets code act on parse nodes by their class without casts: a node's AcceptVisitor calls back the
 * one operation for its class and passes itself.
 */
#ifndef KELVRA_SQLENGINE_IPARSETREEVISITOR_H
#define KELVRA_SQLENGINE_IPARSETREEVISITOR_H

namespace Kelvra {
namespace SQLEngine {

// Declarations are enough here because the operations take only pointers; an implementation
// includes the headers of the nodes it reads.
class PSFlagParseNode;
class PSIdentifierParseNode;
class PSIntervalDataTypeParseNode;
class PSIntervalLiteralParseNode;
class PSLiteralParseNode;
class PSNonTerminalParseNode;
class PSNullParseNode;
class PSParameterParseNode;
class PSScalarOrAggrFnParseNode;

/// What a parse node's AcceptVisitor calls: one operation per node class, given
/// the node itself.
class IParseTreeVisitor
{
public:
    virtual ~IParseTreeVisitor() {}

    // The operations return nothing, so a visitor keeps its result in its own members. Being pure,
    // each must be implemented, even for a node class the visitor ignores.
    virtual void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) = 0;
    virtual void VisitNullParseNode(PSNullParseNode* node) = 0;
    virtual void VisitFlagParseNode(PSFlagParseNode* node) = 0;
    virtual void VisitIdentifierParseNode(PSIdentifierParseNode* node) = 0;
    virtual void VisitParameterParseNode(PSParameterParseNode* node) = 0;
    virtual void VisitLiteralParseNode(PSLiteralParseNode* node) = 0;
    virtual void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) = 0;
    virtual void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) = 0;
    virtual void VisitScalarOrAggrFnParseNode(PSScalarOrAggrFnParseNode* node) = 0;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
