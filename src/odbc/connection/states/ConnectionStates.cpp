#include "odbc/connection/states/ConnectionStates.h"

#include "odbc/connection/states/ConnectionState2.h"
#include "odbc/connection/states/ConnectionState3.h"
#include "odbc/connection/states/ConnectionState4.h"
#include "odbc/connection/states/ConnectionState5.h"
#include "odbc/connection/states/ConnectionState6.h"

namespace Kelvra {
namespace ODBC {

ConnectionStates::ConnectionStates() :
    m_state2(new ConnectionState2()),
    m_state3(new ConnectionState3()),
    m_state4(new ConnectionState4()),
    m_state5(new ConnectionState5()),
    m_state6(new ConnectionState6())
{
}

ConnectionStates::~ConnectionStates()
{
}

} // namespace ODBC
} // namespace Kelvra
