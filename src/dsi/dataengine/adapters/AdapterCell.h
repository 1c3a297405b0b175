#ifndef KELVRA_DSI_ADAPTERCELL_H
#define KELVRA_DSI_ADAPTERCELL_H

#include "support/platform/AutoPtr.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace Support {
class SqlData;
class SqlTypeMetadata;
} // namespace Support

namespace DSI {

class IResult;

/// A holder for one inner cell of an adapted catalog result, of the inner
/// column's type, read whole; and the writers of the adapted cells, each in
/// the exact width of the type the adapted column is described with.
class AdapterCell
{
public:
    /// A holder of the type (copied).
    explicit AdapterCell(const Support::SqlTypeMetadata& type);
    ~AdapterCell();

    AdapterCell(const AdapterCell&) = delete;
    AdapterCell& operator=(const AdapterCell&) = delete;

    /// Reads the current row's cell of the column whole.
    void Read(IResult& result, uint16_t column);

    bool IsNull() const;
    Support::SqlData& Data() { return *m_data; }
    int16_t GetSqlType() const;
    /// The value of an integer or bit cell (0 for NULL or another type).
    int64_t AsInteger() const;
    /// The text of a character cell (the null string for NULL or another type).
    Support::kelvra_wstring AsText() const;
    /// True for the text "YES" (exactly), or a non-zero bit or integer.
    bool IsYes() const;

    static void WriteNull(Support::SqlData* data);
    /// The value in the width of the holder's type (bit, tiny, small, integer,
    /// big integer), clamped to that type's range.
    static void WriteInteger(Support::SqlData* data, int64_t value);

private:
    Support::AutoPtr<Support::SqlTypeMetadata> m_type;
    Support::AutoPtr<Support::SqlData> m_data;
};

} // namespace DSI
} // namespace Kelvra

#endif
