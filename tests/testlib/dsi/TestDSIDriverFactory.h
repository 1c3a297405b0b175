#ifndef KELVRA_TESTLIB_DSI_TESTDSIDRIVERFACTORY_H
#define KELVRA_TESTLIB_DSI_TESTDSIDRIVERFACTORY_H

#include <cstdint>
#include <functional>

namespace Kelvra {
namespace DSI {
class IDriver;
} // namespace DSI

namespace Testing {

/// The test build's DSIDriverFactory makes what this maker returns (a plain
/// TestDriver with the process id as instance id when none is set). A test
/// that uses the shared start-up calls it, which also links the factory in.
void SetTestDriverMaker(std::function<DSI::IDriver*(uint64_t& instanceId)> maker);
/// How often the factory ran since the process started.
int GetTestDriverFactoryCalls();

} // namespace Testing
} // namespace Kelvra

#endif
