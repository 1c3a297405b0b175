#ifndef KELVRA_SUPPORT_ICONVERSIONLISTENER_H
#define KELVRA_SUPPORT_ICONVERSIONLISTENER_H

namespace Kelvra {
namespace Support {

class ConversionResult;

/// What a conversion functor reports to: one Post for each outcome that is not a
/// clean success. Posting never raises because of the data.
class IConversionListener
{
public:
    virtual ~IConversionListener() {}

    virtual void Post(const ConversionResult& result) = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
