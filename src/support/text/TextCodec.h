#ifndef KELVRA_SUPPORT_TEXT_TEXTCODEC_H
#define KELVRA_SUPPORT_TEXT_TEXTCODEC_H

namespace Kelvra {
namespace Support {

class IWStreamConverterFactory;
class IWStringConverter;

/// Where text code finds the process's converters: the wide string converter that
/// every kelvra_wstring decodes and encodes through, and the stream converter
/// factory. The platform object installs its own for its lifetime; before it exists
/// (text built at load, the tools, programs that never make it) and after it is gone,
/// built-in ones serve. Both kinds convert the same bytes the same way, so callers
/// never need to know which one they got.
class TextCodec
{
public:
    /// Never null; safe from any thread.
    static IWStringConverter& GetWStringConverter();
    static IWStreamConverterFactory& GetWStreamConverterFactory();

    /// The given converters serve from now on; nulls bring the built-in ones back.
    /// Called at load and unload only: an installed converter must outlive every
    /// conversion that took it.
    static void Install(IWStringConverter* converter, IWStreamConverterFactory* factory);

    /// Whether converters are installed, i.e. whether the platform object exists.
    static bool IsInstalled();
};

} // namespace Support
} // namespace Kelvra

#endif
