#ifndef KELVRA_SUPPORT_SQLDATAFACTORY_H
#define KELVRA_SUPPORT_SQLDATAFACTORY_H

namespace Kelvra {
namespace Support {

class SqlData;
class SqlTypeMetadata;

/// Chooses and makes the value holder for an SQL type: an embedded value for the
/// fixed-size types, an owned or a borrowed buffer for the character, wide-character
/// and binary types (as the metadata's buffer ownership says). A driver with types
/// of its own overrides CreateNewCustomSqlData, which is asked first.
class SqlDataFactory
{
public:
    SqlDataFactory();
    virtual ~SqlDataFactory();

    /// A new holder for the metadata (borrowed; it must outlive the holder), owned
    /// by the caller. Type numbers without a holder (outside 39 to 78) raise
    /// SupportException ("SQLTDWTypeNotSupported") with the number as parameter; no
    /// metadata raises InvalidArgumentException.
    SqlData* CreateNewSqlData(SqlTypeMetadata* metadata);

protected:
    /// Hook for driver-defined types; the base declines (null).
    virtual SqlData* CreateNewCustomSqlData(SqlTypeMetadata* metadata);

private:
    SqlDataFactory(const SqlDataFactory&) = delete;
    SqlDataFactory& operator=(const SqlDataFactory&) = delete;
};

} // namespace Support
} // namespace Kelvra

#endif
