#ifndef KELVRA_DSI_SQLTOCBULKCONVERTERFACTORYREGISTRY_H
#define KELVRA_DSI_SQLTOCBULKCONVERTERFACTORYREGISTRY_H

namespace Kelvra {
namespace DSI {

class IConnection;
class ISqlToCBulkConverterFactory;

/// The process's way of making a connection's bulk converter factory. Whoever builds
/// the driver library registers it once, at start-up, before any connection asks;
/// until then every connection offers a factory that has no converters, so that
/// bulk fetches convert row by row. Registering and reading are safe on any thread.
class SqlToCBulkConverterFactoryRegistry
{
public:
    /// Makes a new factory for the connection, owned by the caller.
    typedef ISqlToCBulkConverterFactory* (*Maker)(IConnection& connection);

    /// Registers the maker; null returns to no bulk conversion. Connections that
    /// already made their factory keep it.
    static void Register(Maker maker);

    /// The registered maker, or null.
    static Maker GetMaker();

    /// The factory of a connection while no maker is registered: it offers no
    /// converter. Shared and never freed.
    static ISqlToCBulkConverterFactory* GetFactoryWithoutConverters();
};

} // namespace DSI
} // namespace Kelvra

#endif
