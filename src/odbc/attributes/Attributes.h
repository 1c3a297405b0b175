#ifndef KELVRA_ODBC_ATTRIBUTES_ATTRIBUTES_H
#define KELVRA_ODBC_ATTRIBUTES_ATTRIBUTES_H

#include "odbc/attributes/IAttributeChangedListener.h"
#include "support/platform/AutoValueMap.h"
#include "support/settings/AttributeData.h"
#include "support/threads/CriticalSection.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace Support {
class IWarningListener;
class kelvra_wstring;
} // namespace Support

namespace ODBC {

/// The message key of HY092 (invalid attribute identifier), shared by every store.
extern const Support::kelvra_wstring OdbcErrInvalidAttrIdent;

/// The base of the attribute stores of environments, connections and
/// statements: the values the ODBC layer keeps itself, the listeners told of
/// every set, and the two conversions between an application's attribute
/// argument and an AttributeData value.
///
/// Locks: the store's lock guards the values and is held while listeners are
/// told; the listener list has a lock of its own, taken inside the store's
/// lock, so that a listener can unregister (a statement being freed) while the
/// store is in use on another thread. A listener's AttributeChanged must take
/// no lock that is held while UnregisterListener is called.
class Attributes : public IAttributeChangedListener
{
public:
    explicit Attributes(Support::IWarningListener* warningListener);
    ~Attributes() override;

    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    /// The ODBC read: the value into the caller's buffer, its length into
    /// outLength (bytes; both may be null).
    virtual void GetAttribute(int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength) = 0;
    /// The ODBC write of the application's argument.
    virtual void SetAttribute(int32_t attribute, void* value, int32_t length) = 0;

    /// Appends the listener unless it is registered already.
    void RegisterListener(IAttributeChangedListener* listener);
    /// Removes it when registered. Waits while listeners are being told.
    virtual void UnregisterListener(IAttributeChangedListener* listener);

    /// Copies a value into the application's buffer: pointers and native
    /// integers 8 bytes, 32-bit integers 4, 16-bit 2, wide text in the driver
    /// manager's encoding with lengths in bytes (cut to the buffer with 01004
    /// posted to the listener; the length is the whole text's).
    static void ExtractAttrData(Support::IWarningListener* listener, const Support::AttributeData* data,
                                int32_t bufferLength, void* value, int32_t* outLength);
    /// Wraps the application's pointer-sized argument into a new value of the
    /// kind, owned by the caller: integers are carried in the argument itself;
    /// wide text is read as ReadTextValue reads it.
    static Support::AttributeData* MakeNewAttrData(void* value, Support::AttributeType type, int32_t length);
    /// A text value the application set (an attribute's, a descriptor
    /// field's): SQLWCHAR text whose length counts bytes, or SQL_NTS; a null
    /// value is the empty text. A given length is taken whole: a NUL inside
    /// it is HY024 "TextValueNul", text that is not well-formed 22018
    /// (MalformedTextException), another negative length HY090.
    static Support::kelvra_wstring ReadTextValue(const void* value, int32_t length);

protected:
    /// Tells every registered listener, in registration order.
    void NotifyAttributeChanged(int32_t attribute, void* value, int32_t length);

    Support::IWarningListener* GetWarningListener() const { return m_warningListener; }

    Support::AutoValueMap<int32_t, Support::AttributeData> m_values;
    Support::CriticalSection m_lock;

private:
    std::vector<IAttributeChangedListener*> m_listeners;
    Support::CriticalSection m_listenerLock;
    Support::IWarningListener* m_warningListener;
};

} // namespace ODBC
} // namespace Kelvra

#endif
