#include "support/types/TypeNameConstants.h"

namespace Kelvra {
namespace Support {

const std::string POS_INF_STR("INFINITY");
const std::string NEG_INF_STR("-INFINITY");
const std::string NAN_STR("NaN");

} // namespace Support
} // namespace Kelvra
