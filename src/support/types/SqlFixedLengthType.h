#ifndef KELVRA_SUPPORT_SQLFIXEDLENGTHTYPE_H
#define KELVRA_SUPPORT_SQLFIXEDLENGTHTYPE_H

#include "support/types/SqlData.h"

namespace Kelvra {
namespace Support {

/// The holder of a fixed-size SQL value: one T embedded right after the base
/// fields, so holding a value never allocates. The length is the size of T.
template <typename T>
class SqlFixedLengthType : public SqlData
{
public:
    explicit SqlFixedLengthType(SqlTypeMetadata* metadata) : SqlData(metadata), m_value()
    {
        StoreLength(static_cast<std::uint32_t>(sizeof(T)));
    }

    std::uint8_t* GetBuffer() override { return reinterpret_cast<std::uint8_t*>(&m_value); }

    T& GetValue() { return m_value; }
    const T& GetValue() const { return m_value; }

private:
    T m_value;
};

} // namespace Support
} // namespace Kelvra

#endif
