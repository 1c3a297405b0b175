#ifndef KELVRA_SUPPORT_NUMBERS_POWERSOFTEN_H
#define KELVRA_SUPPORT_NUMBERS_POWERSOFTEN_H

#include <cstdint>

namespace Kelvra {
namespace Support {

/// 10^0 to 10^19: every power of ten that an unsigned 64-bit integer holds. The one
/// table that scaling by powers of ten reads (fractions of seconds, precisions,
/// decimal digit groups); indexes beyond 19 are the caller's to prevent.
inline constexpr std::uint64_t POWERS_OF_TEN[20] = {1ULL,
                                                    10ULL,
                                                    100ULL,
                                                    1000ULL,
                                                    10000ULL,
                                                    100000ULL,
                                                    1000000ULL,
                                                    10000000ULL,
                                                    100000000ULL,
                                                    1000000000ULL,
                                                    10000000000ULL,
                                                    100000000000ULL,
                                                    1000000000000ULL,
                                                    10000000000000ULL,
                                                    100000000000000ULL,
                                                    1000000000000000ULL,
                                                    10000000000000000ULL,
                                                    100000000000000000ULL,
                                                    1000000000000000000ULL,
                                                    10000000000000000000ULL};

} // namespace Support
} // namespace Kelvra

#endif
