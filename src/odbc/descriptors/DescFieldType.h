#ifndef KELVRA_ODBC_DESCRIPTORS_DESCFIELDTYPE_H
#define KELVRA_ODBC_DESCRIPTORS_DESCFIELDTYPE_H

namespace Kelvra {
namespace ODBC {

/// The value type of a descriptor field: how SQLSetDescField reads its value
/// argument and how wide the field is when read.
enum DescFieldType
{
    /// The argument itself is the pointer.
    DESC_FIELD_POINTER = 0,
    /// The argument points to SQLWCHAR text.
    DESC_FIELD_WSTRING = 1,
    /// The argument's integer value, narrowed to SQLSMALLINT.
    DESC_FIELD_INT16 = 2,
    DESC_FIELD_UINT16 = 3,
    /// SQLINTEGER.
    DESC_FIELD_INT32 = 4,
    DESC_FIELD_UINT32 = 5,
    /// SQLLEN.
    DESC_FIELD_INT_NATIVE = 6,
    /// SQLULEN.
    DESC_FIELD_UINT_NATIVE = 7,
    /// No standard value type: a driver-defined field, whose kind the type
    /// utilities give.
    DESC_FIELD_NONE = 8
};

} // namespace ODBC
} // namespace Kelvra

#endif
