#ifndef KELVRA_ODBC_EXPORTS_EXPORTVISIBILITY_H
#define KELVRA_ODBC_EXPORTS_EXPORTVISIBILITY_H

/// Marks the definition of an exported ODBC function: the driver library is
/// built with hidden visibility and a version script, and only the functions
/// of the ODBC API are seen by the driver manager. Nothing inside the library
/// calls them; internal code calls the handle objects.
#define KELVRA_ODBC_EXPORT __attribute__((visibility("default")))

#endif
