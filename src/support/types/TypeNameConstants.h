#ifndef KELVRA_SUPPORT_TYPENAMECONSTANTS_H
#define KELVRA_SUPPORT_TYPENAMECONSTANTS_H

#include <string>

namespace Kelvra {
namespace Support {

/// Texts written for, and recognised as, floating-point values that are not finite numbers.
extern const std::string POS_INF_STR;
extern const std::string NEG_INF_STR;
extern const std::string NAN_STR;

} // namespace Support
} // namespace Kelvra

#endif
