#ifndef ZORBEL_QUERY_ZQUERY_H
#define ZORBEL_QUERY_ZQUERY_H

#include <mutex>

namespace zorbel {

/// The query runner of one statement: the state of its command on the service,
/// read and written under the runner's mutex, because the polling thread of a
/// streaming query and a cancelling application thread share it.
class ZQuery
{
public:
    enum State
    {
        STATE_DONE = 0,
        STATE_ERROR = 1,
        STATE_CANCELLED = 2,
        STATE_RUNNING = 3,
        STATE_IDLE = 4
    };

    ZQuery();
    virtual ~ZQuery();

    ZQuery(const ZQuery&) = delete;
    ZQuery& operator=(const ZQuery&) = delete;

    int GetState() const;
    void SetState(int state);

    /// Direct execution (SQLExecDirect) reads the columns with the final status.
    bool IsDirectExecution() const { return m_isDirectExecution; }
    void SetDirectExecution(bool isDirect) { m_isDirectExecution = isDirect; }

private:
    mutable std::mutex m_stateMutex;
    int m_state;
    bool m_isDirectExecution;
};

} // namespace zorbel

#endif
