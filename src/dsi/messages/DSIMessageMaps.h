#ifndef KELVRA_DSI_DSIMESSAGEMAPS_H
#define KELVRA_DSI_DSIMESSAGEMAPS_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Kelvra {
namespace DSI {

/// A loaded message: its finished text and native error code.
typedef std::pair<Support::kelvra_wstring, int32_t> DSIMessageEntry;
/// Message key (ordered by code units) to message.
typedef std::map<Support::kelvra_wstring, DSIMessageEntry> DSIKeyMessageMap;
/// Component id to its messages.
typedef std::map<int32_t, DSIKeyMessageMap> DSIComponentMessageMap;
/// Locale (ordered by bytes) to its components.
typedef std::map<std::string, DSIComponentMessageMap> DSILocaleMessageMap;
/// Component id to display name.
typedef std::map<int32_t, Support::kelvra_wstring> DSIComponentNameMap;

} // namespace DSI
} // namespace Kelvra

#endif
