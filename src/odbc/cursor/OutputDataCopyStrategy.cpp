#include "odbc/cursor/OutputDataCopyStrategy.h"

#include "odbc/cursor/OutputDataMultipartConverter.h"
#include "odbc/cursor/OutputDataSourceAdaptor.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/types/SqlData.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>

namespace Kelvra {
namespace ODBC {

namespace {

// Requests for source bytes are never smaller than this.
const int64_t MIN_REQUEST = 16;

} // namespace

template <int N>
OutputDataCopyStrategy<N>::OutputDataCopyStrategy(OutputDataMultipartConverter& converter, int16_t cType) :
    OutputDataMultipartStrategy(converter, cType, true),
    m_carryOver(0),
    m_sourceHasMore(true)
{
}

template <int N>
void OutputDataCopyStrategy<N>::ChildReInitialize()
{
    m_carryOver = 0;
    m_sourceHasMore = true;
}

template <int N>
int64_t OutputDataCopyStrategy<N>::DeliverCarryOver(uint8_t* target, int64_t room)
{
    const int64_t count = std::min<int64_t>(m_carryOver, room);
    if (count > 0)
    {
        // The carried bytes are the tail of the piece retrieved last.
        Support::SqlData* data = m_adaptor.GetSqlData();
        std::memcpy(target, data->GetBuffer() + (data->GetLength() - m_carryOver), static_cast<size_t>(count));
        m_carryOver -= static_cast<uint32_t>(count);
    }
    return count;
}

template <int N>
int64_t OutputDataCopyStrategy<N>::LengthToEnd(int64_t delivered, int64_t* indicator)
{
    int64_t total = delivered + m_carryOver;
    if (m_sourceHasMore)
    {
        Support::SqlData* rest = FetchSource(-1, indicator);
        if (rest != nullptr)
        {
            total += rest->GetLength();
            m_offset += rest->GetLength();
        }
        m_sourceHasMore = m_adaptor.HasMoreData();
    }
    return total;
}

template <int N>
void OutputDataCopyStrategy<N>::SetLengthAndIndicatorPointers(int64_t* length, int64_t* indicator, int64_t written,
                                                              bool exact)
{
    WriteLengthAndIndicator(length, indicator, exact ? written : SQL_NO_TOTAL);
}

template <int N>
bool OutputDataCopyStrategy<N>::Convert(int64_t* length, int64_t* indicator)
{
    uint8_t* const target = GetTargetBuffer();
    const int64_t usable = (GetTargetCapacity() / N) * N;
    int64_t copied = 0;
    bool probed = false;
    if (usable > N)
    {
        const int64_t room = usable - N;
        copied = DeliverCarryOver(target, room);
        while (copied < room && m_sourceHasMore)
        {
            Support::SqlData* data = FetchSource(std::max(MIN_REQUEST, room - copied), indicator);
            if (data == nullptr)
            {
                return false;
            }
            const int64_t got = data->GetLength();
            m_offset += got;
            m_sourceHasMore = m_adaptor.HasMoreData();
            if (got == 0 && m_sourceHasMore)
            {
                throw ODBCInternalException(Support::kelvra_wstring("InvalidSrcData"));
            }
            const int64_t take = std::min(got, room - copied);
            std::memcpy(target + copied, data->GetBuffer(), static_cast<size_t>(take));
            copied += take;
            m_carryOver = static_cast<uint32_t>(got - take);
        }
        std::memset(target + copied, 0, N);
        m_dataRemaining = m_sourceHasMore || m_carryOver > 0;
    }
    else
    {
        // No room for data: at the start, learn whether there is any.
        if (m_offset == 0 && m_carryOver == 0)
        {
            Support::SqlData* data = FetchSource(0, indicator);
            if (data == nullptr)
            {
                return false;
            }
            probed = true;
            m_offset += data->GetLength();
            m_carryOver = static_cast<uint32_t>(data->GetLength());
            m_sourceHasMore = m_adaptor.HasMoreData();
        }
        if (usable == N)
        {
            std::memset(target, 0, N);
        }
        // Without room for the terminator even an empty value is cut.
        m_dataRemaining = usable < N || m_sourceHasMore || m_carryOver > 0;
    }
    if (!m_dataRemaining)
    {
        SetLengthAndIndicatorPointers(length, indicator, copied, true);
        return false;
    }
    if (probed || !m_boundMode)
    {
        SetLengthAndIndicatorPointers(length, indicator, copied, false);
        return true;
    }
    const int64_t total = LengthToEnd(copied, indicator);
    // What was not delivered is read again from its start by a later call.
    m_offset -= total - copied;
    m_carryOver = 0;
    m_sourceHasMore = true;
    SetLengthAndIndicatorPointers(length, indicator, total, true);
    return true;
}

template class OutputDataCopyStrategy<1>;
template class OutputDataCopyStrategy<2>;
template class OutputDataCopyStrategy<4>;

} // namespace ODBC
} // namespace Kelvra
