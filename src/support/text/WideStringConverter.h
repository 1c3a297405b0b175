#ifndef KELVRA_SUPPORT_STRINGS_WIDESTRINGCONVERTER_H
#define KELVRA_SUPPORT_STRINGS_WIDESTRINGCONVERTER_H

#include "support/text/IWStringConverter.h"
#include "support/threads/CriticalSection.h"
#include "support/threads/ForkRegistration.h"

#include <unicode/ucnv.h>

#include <vector>

namespace Kelvra {
namespace Support {

/// The process-wide text converter. It takes the cheapest path per call: a plain
/// copy for UTF-16LE, the tool library's code-page routines where they cover the
/// pair, ICU otherwise. ICU converters are kept in one pool per encoding and lent
/// out for the length of one call, so threads convert in parallel.
///
/// The pools' locks are held only to take or give back a converter, but there
/// is one an encoding: a fork does not take them all. A forked child starts with empty
/// pools and free locks (a thread of the parent may have been changing a
/// pool); the converters the parent kept idle stay unused in the child.
class WideStringConverter : public IWStringConverter, private IForkListener
{
public:
    /// Number of encodings, hence of pools.
    static const int POOL_COUNT = 140;

    /// The idle ICU converters of one encoding, with the lock that guards them.
    struct ConverterPool
    {
        std::vector<UConverter*> m_idle;
        CriticalSection m_lock;
    };

    /// The scoped loan of one converter of an encoding: taken from the pool (or
    /// opened when the pool is empty) and returned to it at the end of the scope.
    class AutoPoolConverter
    {
    public:
        AutoPoolConverter(WideStringConverter& owner, EncodingType encoding);
        ~AutoPoolConverter();

        AutoPoolConverter(const AutoPoolConverter&) = delete;
        AutoPoolConverter& operator=(const AutoPoolConverter&) = delete;

        UConverter* Get() const { return m_converter; }

    private:
        ConverterPool& m_pool;
        CriticalSection& m_lock;
        UConverter* m_converter;
    };

    WideStringConverter();
    ~WideStringConverter() override;

    WideStringConverter(const WideStringConverter&) = delete;
    WideStringConverter& operator=(const WideStringConverter&) = delete;

    void ConvertToWString(const unsigned char* in, int length, EncodingType encoding, kelvra_wstring& out) override;

    int GetUpperBoundLengthAsEncoding(const kelvra_wstring& in, EncodingType encoding) override;
    int GetUpperBoundLengthAsEncoding(const void* utf16, unsigned int codeUnits, EncodingType encoding) override;

    int GetLengthAsEncoding(const kelvra_wstring& in, EncodingType encoding) override;
    int GetLengthAsEncoding(const void* utf16, unsigned int codeUnits, EncodingType encoding) override;

    int ConvertFromWString(const kelvra_wstring& in, unsigned char* out, int outLength, EncodingType encoding,
                           bool& truncated) override;
    int ConvertFromWString(const void* utf16, unsigned int codeUnits, unsigned char* out, int outLength,
                           EncodingType encoding, bool& truncated) override;

    size_t GetNulTerminatedStringLength(const void* in, EncodingType encoding) override;

    bool ConvertFromASCIIString(const char* in, int length, void* out, int outLength, EncodingType encoding,
                                bool withNullTerminator) override;
    bool ConvertToASCIIString(const void* in, int length, EncodingType encoding, char* out,
                              int outLength) override;

    /// The number of idle converters the encoding's pool holds.
    size_t GetIdleConverterCount(EncodingType encoding);

    /// The tool library's code for an encoding: 0 to 6 themselves, "ibm-5348"
    /// (the same table as cp1252) 6, every other encoding 7 (no routines).
    static unsigned int GetRoutineCode(EncodingType encoding);

    /// GetNulTerminatedStringLength without an object: the bytes before the first
    /// code unit whose bytes are all zero.
    static size_t MeasureNulTerminated(const void* in, EncodingType encoding);

    /// Opens an ICU converter by the encoding's table name; raises
    /// "ICUCreateUConverterErr" with that name when ICU cannot. Every ICU
    /// converter of the driver is opened here and closed by CloseConverter:
    /// both hold the ICUCallGuard for ICU's call.
    static UConverter* OpenConverter(EncodingType encoding);
    /// Closes a converter from OpenConverter; nothing for null.
    static void CloseConverter(UConverter* converter);

private:
    void PrepareFork() override;
    void AfterForkInParent() override;
    void AfterForkInChild() override;

    ConverterPool m_pools[POOL_COUNT];
    ForkRegistration m_forkRegistration;
};

} // namespace Support
} // namespace Kelvra

#endif
