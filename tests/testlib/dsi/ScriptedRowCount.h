#ifndef KELVRA_TESTLIB_DSI_SCRIPTEDROWCOUNT_H
#define KELVRA_TESTLIB_DSI_SCRIPTEDROWCOUNT_H

#include "dsi/results/DSISimpleResultSet.h"

#include <cstdint>

namespace Kelvra {
namespace Testing {

/// The row count of a statement that returns no rows (an UPDATE, a DDL
/// statement); UINT64_MAX stands for an unknown count.
class ScriptedRowCount : public DSI::DSISimpleResultSet
{
public:
    explicit ScriptedRowCount(uint64_t count) : m_count(count) {}

    bool RetrieveData(uint16_t, Support::SqlData*, int64_t, int64_t) override { return false; }
    bool HasRowCount() override { return true; }
    uint64_t GetRowCount() override { return m_count; }
    DSI::IColumns* GetSelectColumns() override { return nullptr; }
    DSI::DSIResultType GetResultType() override { return DSI::DSI_ROW_COUNT; }

protected:
    void DoCloseCursor() override {}
    bool MoveToNextRow() override { return false; }

private:
    uint64_t m_count;
};

} // namespace Testing
} // namespace Kelvra

#endif
