#ifndef ZORBEL_RESULTS_COMMANDPROGRESS_H
#define ZORBEL_RESULTS_COMMANDPROGRESS_H

namespace zorbel {

/// How far the command that fills a result has come, as the listing of its
/// result files reads it: a streaming listing goes on while the command runs
/// and stops once it ended. The query runner (query/ZQuery) tells it.
class CommandProgress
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

    virtual ~CommandProgress() {}

    /// One of the states; read under the runner's own lock.
    virtual int GetState() const = 0;
};

} // namespace zorbel

#endif
