/*
 * Converts one column value piece by piece, each call filling the target and leaving the rest for
 * the next. Convert works out how many source bytes fit, fetches them through the base class and
 * has ConvertPiece write them behind what the call already produced. Two things carry over between
 * calls: the source offset and a held hex digit, which must go out before any further byte is
 * fetched. The cached converter is tied to one C type and one amount of room, and is replaced when
 * either changes.
 */
#include "odbc/cursor/OutputDataAnsiBinaryStrategy.h"

#include "dsi/core/IConnection.h"
#include "odbc/cursor/OutputDataMultipartConverter.h"
#include "odbc/cursor/OutputDataSourceAdaptor.h"
#include "odbc/diagnostics/DiagManager.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/ISqlToCConverter.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/conversions/sqltoc/BinaryTypesConversion.h"
#include "support/text/EncodingInfo.h"
#include "support/text/IWStringConverter.h"
#include "support/text/TextCodec.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"

#include <sqlext.h>

#include <algorithm>
#include <cstdint>

namespace Kelvra {
namespace ODBC {

// No converter is made here, because creating one takes the source data; ConvertPiece does it on
// the first piece.
OutputDataAnsiBinaryStrategy::OutputDataAnsiBinaryStrategy(OutputDataMultipartConverter& converter, int16_t cType) :
    OutputDataMultipartStrategy(converter, cType, true),
    m_converterOctetLength(-1),
    m_diagMgr(converter.GetDiagManager()),
    m_lastOutputLength(0),
    m_cData(new Support::SqlCData(*converter.GetConnection().GetSqlCTypeMetadataFactory(), cType)),
    m_heldDigit(0)
{
}

OutputDataAnsiBinaryStrategy::~OutputDataAnsiBinaryStrategy()
{
}

void OutputDataAnsiBinaryStrategy::ChildReInitialize()
{
    // A digit held from a value that was only partly read must not open the next one. The cached
    // converter stays, as it depends on type and room, not on the value's position.
    m_lastOutputLength = 0;
    m_heldDigit = 0;
}

int64_t OutputDataAnsiBinaryStrategy::GetChunkSize(int64_t capacity) const
{
    if (!m_adaptor.GetMetadata()->IsBinaryType())
    {
        // Character data going into a binary buffer is copied byte for byte, with no terminator to
        // reserve.
        return capacity;
    }
    if (m_cType == SQL_C_WCHAR)
    {
        // Two hex digits per byte, and room for the terminator.
        const int64_t unit = Support::EncodingInfo::GetNumBytesInCodeUnit(Support::kelvra_wstring::s_driverManagerEncoding);
        // With a two-byte code unit and 10 bytes of capacity, (10 - 2) / 4 gives 2 source bytes:
        // four digits and the terminator.
        return capacity <= unit ? 0 : (capacity - unit) / (2 * unit);
    }
    if (m_cType == SQL_C_CHAR)
    {
        // A capacity of 10 gives 4 source bytes: eight digits, the terminator and one byte unused.
        // A capacity of 2 gives 0, the case Convert handles by splitting a byte.
        return capacity == 0 ? 0 : (capacity - 1) / 2;
    }
    return capacity;
}

int64_t OutputDataAnsiBinaryStrategy::GetDigitSize() const
{
    if (!m_adaptor.GetMetadata()->IsBinaryType())
    {
        // Zero also keeps Convert out of its byte-splitting branch.
        return 0;
    }
    if (m_cType == SQL_C_WCHAR)
    {
        return Support::EncodingInfo::GetNumBytesInCodeUnit(Support::kelvra_wstring::s_driverManagerEncoding);
    }
    return m_cType == SQL_C_CHAR ? 1 : 0;
}

void OutputDataAnsiBinaryStrategy::WriteDigits(const char* digits, int count)
{
    // The converter writes the manager's wide text, so digits written here are too.
    const Support::EncodingType encoding =
        m_cType == SQL_C_WCHAR ? Support::kelvra_wstring::s_driverManagerEncoding : Support::ENC_US_ASCII;
    // This writes at the start of the target, so it may only be called while the current call has
    // produced nothing. The capacity is clamped because the converter takes an int.
    Support::TextCodec::GetWStringConverter().ConvertFromASCIIString(
        digits, count, GetTargetBuffer(), static_cast<int>(std::min<int64_t>(GetTargetCapacity(), INT32_MAX)),
        encoding, true);
}

int64_t OutputDataAnsiBinaryStrategy::ConvertPiece(Support::SqlData& source, int64_t capacity, int64_t produced)
{
    // A converter keeps the capacity it was made with: a piece written after
    // earlier output gets one made for the room that is left.
    const int64_t room = capacity - produced;
    if (m_sqlToCConverter == nullptr || m_converterOctetLength != room)
    {
        // The length must be set before the converter is created, since the converter keeps it.
        m_cData->GetMetadata()->SetOctetLength(static_cast<uint64_t>(room));
        m_sqlToCConverter.reset(m_converter.GetConnection()
                                    .GetSqlConverterFactory()
                                    ->CreateNewSqlToCConverter(source, *m_cData, m_diagMgr)
                                    .Detach());
        m_converterOctetLength = room;
    }
    m_cData->SetBuffer(m_target->GetBuffer());
    m_cData->SetHasBuffer(true);
    // Starting right after the earlier output lets this piece overwrite the previous terminator,
    // so the pieces join into one text.
    m_cData->SetOffset(m_target->GetOffset() + produced);
    std::unique_ptr<Support::ConversionResult> result(m_sqlToCConverter->Convert(source, *m_cData));
    if (result != nullptr)
    {
        const Support::TypeConversionState state = result->GetConversionState();
        if (state == Support::CONV_STRING_TRUNCATION || state == Support::CONV_STRING_TRUNCATION_ERR)
        {
            Support::ConversionUtilities::CheckConversionResultUnsafe(m_diagMgr, result.get(), 0, 0);
        }
    }
    const int64_t written = m_cData->GetConvertedLength();
    // The converted length can exceed the room, so it is capped to keep the caller's running total
    // within the capacity.
    return written < room ? written : room;
}

bool OutputDataAnsiBinaryStrategy::Convert(int64_t* length, int64_t* indicator)
{
    if (m_cData->GetMetadata()->GetSqlCType() != m_cType)
    {
        m_cData->SetSqlCType(m_cType);
        // The old converter was made for another C type, so ConvertPiece has to build a new one.
        m_sqlToCConverter.reset();
    }
    const int64_t capacity = GetTargetCapacity();
    const int64_t digit = GetDigitSize();
    int64_t produced = 0;
    if (m_heldDigit != 0)
    {
        // The rest of the byte the last call split comes first; a buffer without
        // room for it and a terminator takes nothing.
        if (capacity < 2 * digit)
        {
            if (capacity >= digit)
            {
                // Only the terminator fits. The digit stays held, and SQL_NO_TOTAL with a true
                // return tells the caller that data is left.
                WriteDigits("", 0);
            }
            m_lastOutputLength = 0;
            WriteLengthAndIndicator(length, indicator, SQL_NO_TOTAL);
            return true;
        }
        WriteDigits(&m_heldDigit, 1);
        m_heldDigit = 0;
        produced = digit;
    }
    const int64_t chunk = GetChunkSize(capacity - produced);
    // A call that has written nothing fetches even when the chunk is 0, so a source that yields no
    // data is still noticed. After a held digit, a fetch is made only if a whole byte fits.
    if (produced == 0 || (chunk > 0 && m_adaptor.HasMoreData()))
    {
        int64_t taken = 0;
        do
        {
            Support::SqlData* data = FetchSource(chunk - taken, indicator);
            if (data == nullptr)
            {
                return false;
            }
            const int64_t got = data->GetLength();
            if (GetTargetBuffer() != nullptr)
            {
                produced += ConvertPiece(*data, capacity, produced);
            }
            // The offset counts source bytes, not the digits written for them.
            m_offset += got;
            taken += got;
            // An empty piece while more data is promised would make this loop run forever.
            if (got == 0 && m_adaptor.HasMoreData() && chunk > 0)
            {
                throw ODBCInternalException(Support::kelvra_wstring("InvalidSrcData"));
            }
        } while (m_adaptor.HasMoreData() && taken < chunk);
    }
    // For example, byte 0x4F into a two-byte SQL_C_CHAR buffer: this call delivers "4", the next
    // one "F".
    if (produced == 0 && digit > 0 && capacity >= 2 * digit && m_adaptor.HasMoreData())
    {
        // Room for one digit and no more: the next byte is split, so that every
        // call that leaves data behind still delivers some.
        Support::SqlData* data = FetchSource(1, indicator);
        if (data == nullptr)
        {
            return false;
        }
        if (data->GetLength() == 0)
        {
            throw ODBCInternalException(Support::kelvra_wstring("InvalidSrcData"));
        }
        const uint8_t byte = data->GetBuffer()[0];
        WriteDigits(&Support::BinaryTypesConversion::s_hexCharacters[byte >> 4], 1);
        m_heldDigit = Support::BinaryTypesConversion::s_hexCharacters[byte & 0x0F];
        m_offset += 1;
        produced = digit;
    }
    m_lastOutputLength = produced;
    // A held digit counts as remaining data even when the source is used up; otherwise the last
    // digit of the value would be lost.
    m_dataRemaining = m_adaptor.HasMoreData() || m_heldDigit != 0;
    WriteLengthAndIndicator(length, indicator, m_dataRemaining ? SQL_NO_TOTAL : produced);
    return m_dataRemaining;
}

} // namespace ODBC
} // namespace Kelvra
