#include "support/text/StrictTextDecoder.h"
#include "support/text/WideStreamConverter.h"
#include "support/text/WideStringConverter.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/ForkWhileCalling.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Kelvra::Support;

// Under AddressSanitizer a child forked while other threads allocate can wait
// for ever on the sanitizer's own allocator lock, whatever the driver does:
// these cases are not built there.
#ifndef __SANITIZE_ADDRESS__

namespace
{

// ICU loads these converters from its data, under its converter cache's lock.
void OpenAndClose(EncodingType encoding)
{
    WideStringConverter::CloseConverter(WideStringConverter::OpenConverter(encoding));
}

void DecodeStrictly(EncodingType encoding)
{
    kelvra_wstring text;
    StrictTextDecoder::Decode("abc", 3, encoding, text);
}

void Stream(EncodingType encoding)
{
    WideStreamConverter converter(encoding, ENC_UTF_16LE, false);
}

// A converter of the process's pools: a child starts with empty pools.
void ConvertPooled(EncodingType encoding)
{
    WideStringConverter converter;
    kelvra_wstring text;
    const unsigned char bytes[] = {0xA4, 0xA2};
    converter.ConvertToWString(bytes, 2, encoding, text);
}

struct ForkedCall
{
    const char* name;
    EncodingType encoding;
    std::function<void(EncodingType)> inThreads;
    std::function<void(EncodingType)> inChild;
};

class ICUCallsAcrossForks : public testing::TestWithParam<ForkedCall>
{
};

} // namespace

TEST_P(ICUCallsAcrossForks, AChildForkedWhileThreadsMakeTheCallMakesItToo)
{
    const ForkedCall& c = GetParam();
    const Kelvra::Testing::ForkedChildren children =
        Kelvra::Testing::ForkWhileThreadsCall([&] { c.inThreads(c.encoding); }, [&] { c.inChild(c.encoding); });
    EXPECT_EQ(0, children.hung);
    EXPECT_EQ(0, children.failed);
}

INSTANTIATE_TEST_SUITE_P(Calls, ICUCallsAcrossForks,
                         testing::Values(ForkedCall{"OpenAndCloseEucJp", ENC_EUC_JP, OpenAndClose, OpenAndClose},
                                         ForkedCall{"DecodeLatin2", ENC_ISO_8859_2, DecodeStrictly, DecodeStrictly},
                                         ForkedCall{"StreamShiftJis", ENC_SJIS, Stream, ConvertPooled},
                                         ForkedCall{"PooledEucJp", ENC_EUC_JP, DecodeStrictly, ConvertPooled}),
                         [](const testing::TestParamInfo<ForkedCall>& info) { return info.param.name; });

#endif
