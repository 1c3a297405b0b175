#ifndef KELVRA_ODBC_CURSOR_OUTPUTPARAMADAPTOR_H
#define KELVRA_ODBC_CURSOR_OUTPUTPARAMADAPTOR_H

#include "odbc/cursor/OutputDataSourceAdaptor.h"

namespace Kelvra {
namespace ODBC {

/// An output parameter's value (not owned), handed out whole, once.
class OutputParamAdaptor : public OutputDataSourceAdaptor
{
public:
    OutputParamAdaptor(Support::SqlData* data, uint16_t parameter);

    /// The whole value, whatever the offset and size; a second call raises
    /// "NoMoreDataToGet".
    Support::SqlData* GetData(int64_t offset, int64_t maxSize) override;
    void ResetSqlData(Support::SqlData* data) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
