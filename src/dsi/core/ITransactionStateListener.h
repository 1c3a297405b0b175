#ifndef KELVRA_DSI_ITRANSACTIONSTATELISTENER_H
#define KELVRA_DSI_ITRANSACTIONSTATELISTENER_H

namespace Kelvra {
namespace DSI {

/// Told by a DSI connection of transactions it begins, commits or rolls back on
/// its own, so that the ODBC layer's view of the transaction stays true.
class ITransactionStateListener
{
public:
    virtual ~ITransactionStateListener() {}

    virtual void NotifyBegin() = 0;
    virtual void NotifyCommit(bool flag) = 0;
    virtual void NotifyRollback(bool flag) = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
