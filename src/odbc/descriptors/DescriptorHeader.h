#ifndef KELVRA_ODBC_DESCRIPTORS_DESCRIPTORHEADER_H
#define KELVRA_ODBC_DESCRIPTORS_DESCRIPTORHEADER_H

#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// The header fields of one descriptor. Which of them a descriptor kind
/// answers is the descriptor's decision; the header only stores them.
class DescriptorHeader
{
public:
    /// SQL_DESC_ALLOC_AUTO, or SQL_DESC_ALLOC_USER for an explicitly allocated descriptor.
    explicit DescriptorHeader(int16_t allocationType);

    /// Pointer fields take the value argument itself; SQL_DESC_ARRAY_SIZE and
    /// SQL_DESC_BIND_TYPE read a uint64 through it (HY024 for an array size of
    /// 0), SQL_DESC_COUNT an int16 (07009 when negative). SQL_DESC_ALLOC_TYPE and non-header identifiers are
    /// internal errors.
    void SetField(int16_t field, void* value);
    /// Writes the field when out is not null and its width (2 or 8) into
    /// outLength when that is not null.
    void GetField(int16_t field, void* out, int32_t* outLength) const;

    int16_t m_allocationType;
    void* m_arrayStatusPtr;
    int16_t m_count;
    uint64_t m_arraySize;
    void* m_bindOffsetPtr;
    uint64_t m_bindType;
    void* m_rowsProcessedPtr;
};

} // namespace ODBC
} // namespace Kelvra

#endif
