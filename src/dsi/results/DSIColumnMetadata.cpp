#include "dsi/results/DSIColumnMetadata.h"

#include "dsi/collation/DSIBinaryCollation.h"
#include "support/threads/ForkHeldCriticalSection.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

namespace {

// The process-wide default collation and its lock, built on first use so that
// other modules' load-time code may already ask for it.
struct DefaultCollation
{
    DefaultCollation() : collation(new DSIBinaryCollation()) {}

    ForkHeldCriticalSection lock{FORK_RANK_LEAF};
    SharedPtr<ICollation> collation;
};

DefaultCollation& GetDefault()
{
    static DefaultCollation s_default;
    return s_default;
}

// Built at load time, as the column metadata of static objects may need it.
const bool s_defaultBuilt = (GetDefault(), true);

} // namespace

DSIColumnMetadata::DSIColumnMetadata(SharedPtr<ICollation> collationIn)
    : collation(collationIn.IsNull() ? GetDefaultCollation() : collationIn),
      label(),
      name(""),
      tableName(""),
      schemaName(""),
      catalogName(""),
      nullable(2),
      searchable(3),
      updatable(0),
      collatingCoercibility(2),
      columnLength(0),
      autoUnique(false),
      caseSensitive(false),
      unnamed(true),
      sortable(true)
{
    (void)s_defaultBuilt;
}

DSIColumnMetadata::~DSIColumnMetadata()
{
}

SharedPtr<ICollation> DSIColumnMetadata::GetDefaultCollation()
{
    DefaultCollation& state = GetDefault();
    CriticalSectionLock lock(state.lock);
    return state.collation;
}

void DSIColumnMetadata::SetDefaultCollation(SharedPtr<ICollation> collation)
{
    DefaultCollation& state = GetDefault();
    SharedPtr<ICollation> old;
    {
        CriticalSectionLock lock(state.lock);
        old = state.collation;
        state.collation = collation;
    }
    // The old default is released outside the lock: its final release may run
    // arbitrary code.
}

} // namespace DSI
} // namespace Kelvra
