#include "zorbel/query/ZQuery.h"

namespace zorbel {

ZQuery::ZQuery() : m_state(STATE_IDLE), m_isDirectExecution(false)
{
}

ZQuery::~ZQuery()
{
}

int ZQuery::GetState() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_state;
}

void ZQuery::SetState(int state)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_state = state;
}

} // namespace zorbel
