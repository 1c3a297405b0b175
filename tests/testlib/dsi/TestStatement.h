#ifndef KELVRA_TESTLIB_DSI_TESTSTATEMENT_H
#define KELVRA_TESTLIB_DSI_TESTSTATEMENT_H

#include "dsi/core/DSIStatement.h"

#include <functional>

namespace Kelvra {
namespace Testing {

/// A general DSI statement for tests; its data engine comes from a maker that
/// a test installs (none by default).
class TestStatement : public DSI::DSIStatement
{
public:
    explicit TestStatement(DSI::IConnection* parent, bool setDefaults = true) : DSI::DSIStatement(parent, setDefaults) {}

    DSI::IDataEngine* CreateDataEngine() override { return m_dataEngineMaker ? m_dataEngineMaker(this) : nullptr; }

    void SetDataEngineMaker(std::function<DSI::IDataEngine*(TestStatement*)> maker) { m_dataEngineMaker = maker; }

    using DSI::DSIStatement::SetDefaultPropertyValuesAndLimitations;

private:
    std::function<DSI::IDataEngine*(TestStatement*)> m_dataEngineMaker;
};

} // namespace Testing
} // namespace Kelvra

#endif
