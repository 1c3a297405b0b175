/*
 * Prepares text for the conversion tests and reads converted SQL values back, so that expected
 * results can be written as plain UTF-8. Encode supplies the bytes of a parameter or an expected
 * column, and FetchAsText then runs the SQL-to-C conversion over the filled column. Unconvertible
 * test text throws, while an unexpected fetch outcome is recorded as a test failure and the text
 * is still returned.
 */
#include "CToSqlTestSupport.h"

#include "support/conversions/ISqlToCConverter.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <stdexcept>

namespace Kelvra {
namespace Support {
namespace CToSqlTesting {

std::string Encode(const std::string& utf8, EncodingType encoding)
{
    const char* name = ENC_UTF_16LE == encoding ? "UTF-16LE" : ENC_UTF_32LE == encoding ? "UTF-32LE" : "UTF-8";
    // One input byte becomes at most four output bytes: "abc" needs 12 in UTF-32LE and gets 20
    // here. The result is trimmed to the reported size below.
    std::string out(utf8.size() * 4 + 8, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t size = ucnv_convert(name, "UTF-8", &out[0], static_cast<int32_t>(out.size()), utf8.data(),
                                      static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status))
    {
        throw std::runtime_error("test text not convertible");
    }
    out.resize(static_cast<size_t>(size));
    return out;
}

/// The SQL value fetched back as SQL_C_CHAR (or SQL_C_WCHAR in `wide`), as UTF-8.
std::string FetchAsText(Column& column, EncodingType wide)
{
    SqlCTypeMetadataFactory factory;
    SqlCData buffer(factory, ENC_UTF_8 == wide ? SQL_C_CHAR : SQL_C_WCHAR);
    std::string bytes(512, '\0');
    buffer.GetMetadata()->SetEncoding(wide);
    buffer.GetMetadata()->SetOctetLength(bytes.size());
    buffer.SetBuffer(&bytes[0]);
    AutoPtr<ISqlToCConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*column.value, buffer, nullptr);
    AutoPtr<ConversionResult> result(converter->Convert(*column.value, buffer));
    EXPECT_EQ("", StateOf(result.Get()));
    bytes.resize(static_cast<size_t>(buffer.GetConvertedLength()));
    if (ENC_UTF_8 == wide)
    {
        return bytes;
    }
    // Back to UTF-8 for the comparison: the Encode helper's inverse, for ASCII text.
    std::string narrow;
    const size_t unit = ENC_UTF_16LE == wide ? 2 : 4;
    for (size_t i = 0; i < bytes.size(); i += unit)
    {
        // Both wide encodings are little-endian, so the first byte of a unit holds the ASCII
        // character.
        narrow += bytes[i];
    }
    return narrow;
}

} // namespace CToSqlTesting
} // namespace Support
} // namespace Kelvra
