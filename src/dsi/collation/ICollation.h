#ifndef KELVRA_DSI_ICOLLATION_H
#define KELVRA_DSI_ICOLLATION_H

#include "dsi/collation/ICollator.h"
#include "dsi/collation/IHasher.h"
#include "dsi/collation/ILikeMatcher.h"
#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"
#include "support/text/kelvra_wstring.h"
#include "support/threads/ThreadSafeSharedObject.h"

#include <array>
#include <cstdint>

namespace Kelvra {
namespace DSI {

/// The 16 bytes of a collation's type GUID, in the order the GUID text spells them.
typedef std::array<uint8_t, 16> CollationTypeID;

/// How the values of a character column compare, match LIKE patterns and hash.
/// Shared by reference count between column metadata of any number of statements.
class ICollation : public Kelvra::Support::ThreadSafeSharedObject
{
public:
    ~ICollation() override {}

    /// True when the other collation has the same type id (names are not compared).
    virtual bool IsEqual(const ICollation& other) const = 0;

    virtual const Kelvra::Support::kelvra_wstring& GetCollationName() const = 0;

    virtual const CollationTypeID& GetTypeID() const = 0;

    virtual Kelvra::Support::AutoPtr<ICollator> CreateCollator(Kelvra::Support::EncodingType encoding) const = 0;

    /// Compiles a pattern of SQL's LIKE given as bytes in the encoding; an escape
    /// length of 0 means no escape character.
    virtual Kelvra::Support::AutoPtr<ILikeMatcher> CreateLikeMatcher(const uint8_t* pattern,
                                                                     uint32_t patternLength,
                                                                     const uint8_t* escape,
                                                                     uint32_t escapeLength,
                                                                     Kelvra::Support::EncodingType encoding) const = 0;

    /// Compiles a search pattern of ODBC's catalog functions, given the same way:
    /// "%" and "_" as in LIKE, the escape character literal before "%", "_" or
    /// itself and an ordinary character elsewhere, and a name matching only with
    /// its own trailing blanks.
    virtual Kelvra::Support::AutoPtr<ILikeMatcher> CreateSearchPatternMatcher(
        const uint8_t* pattern, uint32_t patternLength, const uint8_t* escape, uint32_t escapeLength,
        Kelvra::Support::EncodingType encoding) const = 0;

    virtual Kelvra::Support::AutoPtr<Kelvra::Support::IHasher> CreateHasher(
        Kelvra::Support::EncodingType encoding) const = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
