#ifndef KELVRA_SUPPORT_TYPES_UTILITYFACTORY_H
#define KELVRA_SUPPORT_TYPES_UTILITYFACTORY_H

namespace Kelvra {
namespace Support {

class SqlConverterFactory;
class SqlDataFactory;
class SqlDataTypeUtilities;
class SqlTypeMetadataFactory;
class SqlCDataTypeUtilities;
class SqlCTypeMetadataFactory;

// Makes the six type services of the SQL type layer. A driver with types of
// its own returns a subclass that overrides some of the operations; the
// start-up sequence and every new connection make their services through it.
// Stateless: each thread may use its own instance.
class UtilityFactory
{
public:
    UtilityFactory();
    virtual ~UtilityFactory();

    // Each returns a new service made with its default constructor; the
    // caller owns it (and deletes it, or hands it to an AutoPtr).
    virtual SqlConverterFactory* CreateSqlConverterFactory();
    virtual SqlDataFactory* CreateSqlDataFactory();
    virtual SqlDataTypeUtilities* CreateSqlDataTypeUtilities();
    virtual SqlTypeMetadataFactory* CreateSqlTypeMetadataFactory();
    virtual SqlCDataTypeUtilities* CreateSqlCDataTypeUtilities();
    virtual SqlCTypeMetadataFactory* CreateSqlCTypeMetadataFactory();
};

// What a driver without types of its own hands out from CreateUtilityFactory():
// a new factory of the framework's services. The caller owns it and deletes it
// once the six services are made.
UtilityFactory* CreateUtilityFactory();

}  // namespace Support
}  // namespace Kelvra

#endif
