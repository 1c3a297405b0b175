#ifndef KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATES_H
#define KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATES_H

#include <memory>

namespace Kelvra {
namespace ODBC {

class ConnectionState;

/// The five connection states, one object each, shared by every connection
/// of a driver. They hold no data; the driver makes them at start-up and they
/// go with it.
class ConnectionStates
{
public:
    ConnectionStates();
    ~ConnectionStates();

    ConnectionStates(const ConnectionStates&) = delete;
    ConnectionStates& operator=(const ConnectionStates&) = delete;

    ConnectionState& GetState2() const { return *m_state2; }
    ConnectionState& GetState3() const { return *m_state3; }
    ConnectionState& GetState4() const { return *m_state4; }
    ConnectionState& GetState5() const { return *m_state5; }
    ConnectionState& GetState6() const { return *m_state6; }

private:
    std::unique_ptr<ConnectionState> m_state2;
    std::unique_ptr<ConnectionState> m_state3;
    std::unique_ptr<ConnectionState> m_state4;
    std::unique_ptr<ConnectionState> m_state5;
    std::unique_ptr<ConnectionState> m_state6;
};

} // namespace ODBC
} // namespace Kelvra

#endif
