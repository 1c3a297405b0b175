#include "support/exceptions/SQLState.h"

#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

const char* const g_stateLookupTable[DIAG_STATE_COUNT] = {
    "01000",
    "01001",
    "01002",
    "01003",
    "01004",
    "01006",
    "01007",
    "01S00",
    "01S01",
    "01S02",
    "01S05",
    "01S06",
    "01S07",
    "01S08",
    "01S09",
    "07001",
    "07002",
    "07005",
    "07006",
    "07009",
    "07S01",
    "08001",
    "08002",
    "08003",
    "08004",
    "08007",
    "08S01",
    "21000",
    "21S01",
    "21S02",
    "22001",
    "22002",
    "22003",
    "22007",
    "22008",
    "22012",
    "22015",
    "22018",
    "22019",
    "22025",
    "22026",
    "23000",
    "24000",
    "25000",
    "25S01",
    "25S02",
    "25S03",
    "28000",
    "34000",
    "3C000",
    "3D000",
    "3F000",
    "40001",
    "40002",
    "40003",
    "42000",
    "42S01",
    "42S02",
    "42S11",
    "42S12",
    "42S21",
    "42S22",
    "44000",
    "HY000",
    "HY001",
    "HY003",
    "HY004",
    "HY007",
    "HY008",
    "HY009",
    "HY010",
    "HY011",
    "HY012",
    "HY013",
    "HY014",
    "HY015",
    "HY016",
    "HY017",
    "HY018",
    "HY019",
    "HY020",
    "HY021",
    "HY024",
    "HY090",
    "HY091",
    "HY092",
    "HY095",
    "HY096",
    "HY097",
    "HY098",
    "HY099",
    "HY100",
    "HY101",
    "HY103",
    "HY104",
    "HY105",
    "HY106",
    "HY107",
    "HY109",
    "HY110",
    "HY111",
    "HYC00",
    "HYT00",
    "HYT01",
    "IM007",
    "IM008",
    "IM009",
};

bool IsTrimmedSpace(char c)
{
    return c == ' ' || c == '\v' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
}

} // namespace

SQLState::SQLState()
{
    Clear();
}

SQLState::SQLState(DiagState state)
{
    Clear();
    std::memcpy(m_state, g_stateLookupTable[state], 5);
}

void SQLState::Clear()
{
    std::memset(m_state, 0, sizeof(m_state));
}

bool SQLState::IsSet() const
{
    for (char c : m_state)
    {
        if (c != 0)
        {
            return true;
        }
    }
    return false;
}

SQLState SQLState::FromString(std::string text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsTrimmedSpace(text[begin]))
    {
        ++begin;
    }
    while (end > begin && IsTrimmedSpace(text[end - 1]))
    {
        --end;
    }
    SQLState result;
    std::memcpy(result.m_state, "00000", 5);
    size_t count = end - begin < 5 ? end - begin : 5;
    std::memcpy(result.m_state, text.data() + begin, count);
    return result;
}

bool SQLState::operator==(const SQLState& other) const
{
    return std::memcmp(m_state, other.m_state, sizeof(m_state)) == 0;
}

} // namespace Support
} // namespace Kelvra
