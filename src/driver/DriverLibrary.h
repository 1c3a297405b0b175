#ifndef KELVRA_DRIVER_DRIVERLIBRARY_H
#define KELVRA_DRIVER_DRIVERLIBRARY_H

namespace Kelvra {
namespace Driver {

/// What the driver library sets up once when it is loaded, before the driver
/// manager calls any exported function: the layers take nothing from each
/// other implicitly, so the library registers what they need here (the
/// framework's bulk SQL-to-C converters, without which every fetch converts
/// row by row).
class DriverLibrary
{
public:
    /// Safe to call more than once.
    static void Register();
};

} // namespace Driver
} // namespace Kelvra

#endif
