#ifndef KELVRA_SUPPORT_ISQLTOCCONVERTER_H
#define KELVRA_SUPPORT_ISQLTOCCONVERTER_H

namespace Kelvra {
namespace Support {

class ConversionResult;
class SqlCData;
class SqlData;

/// Converts one SQL value into an application (C) value, for one fixed pair of types. Made by
/// SqlConverterFactory from a table cell's builder and owned by the caller, who may
/// use it for any number of values, from one thread at a time.
class ISqlToCConverter
{
public:
    virtual ~ISqlToCConverter() {}

    /// Converts one value. Returns the outcome, owned by the caller, who checks and
    /// deletes it; null when the value converted cleanly. Problems with the data are
    /// returned, never raised.
    virtual ConversionResult* Convert(SqlData& source, SqlCData& target) = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
