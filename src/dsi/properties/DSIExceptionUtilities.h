#ifndef KELVRA_DSI_DSIEXCEPTIONUTILITIES_H
#define KELVRA_DSI_DSIEXCEPTIONUTILITIES_H

#include "support/text/kelvra_wstring.h"

namespace Kelvra {
namespace DSI {

/// The two DSI errors that drivers raise most often.
class DSIExceptionUtilities
{
public:
    /// HYC00 "FuncNotSupported".
    [[noreturn]] static void DSIThrowFunctionNotSupportedException();
    /// 28000 "DSIReqSettingNotFound" naming the setting.
    [[noreturn]] static void DSIThrowRequiredSettingNotFoundException(const Support::kelvra_wstring& settingName);
};

} // namespace DSI
} // namespace Kelvra

#endif
