#include "support/text/StrictTextDecoder.h"
#include "support/text/WideStreamConverter.h"
#include "support/text/WideStringConverter.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/ForkWhileCalling.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Kelvra::Support;

// Under AddressSanitizer a child forked while other threads allocate can wait
// for ever on the sanitizer's own allocator lock, whatever the driver does:
// these cases are not built there.
#ifndef __SANITIZE_ADDRESS__

namespace
{

// ICU loads these converters from its data, under its converter cache's lock.
void OpenAndCloseEucJp()
{
    WideStringConverter::CloseConverter(WideStringConverter::OpenConverter(ENC_EUC_JP));
}

void DecodeLatin2Strictly()
{
    kelvra_wstring text;
    StrictTextDecoder::Decode("abc", 3, ENC_ISO_8859_2, text);
}

void StreamShiftJis()
{
    WideStreamConverter converter(ENC_SJIS, ENC_UTF_16LE, false);
}

// A converter of the process's pools: a child starts with empty pools.
void ConvertEucJpPooled()
{
    WideStringConverter converter;
    kelvra_wstring text;
    const unsigned char bytes[] = {0xA4, 0xA2};
    converter.ConvertToWString(bytes, 2, ENC_EUC_JP, text);
}

struct ForkedCall
{
    const char* name;
    void (*inThreads)();
    void (*inChild)();
};

void PrintTo(const ForkedCall& call, std::ostream* out)
{
    *out << call.name;
}

class ICUCallsAcrossForks : public testing::TestWithParam<ForkedCall>
{
};

} // namespace

TEST_P(ICUCallsAcrossForks, AChildForkedWhileThreadsMakeTheCallMakesItToo)
{
    const ForkedCall& c = GetParam();
    const Kelvra::Testing::ForkedChildren children = Kelvra::Testing::ForkWhileThreadsCall(c.inThreads, c.inChild);
    EXPECT_EQ(0, children.hung);
    EXPECT_EQ(0, children.failed);
}

INSTANTIATE_TEST_SUITE_P(Calls, ICUCallsAcrossForks,
                         testing::Values(ForkedCall{"OpenAndCloseEucJp", OpenAndCloseEucJp, OpenAndCloseEucJp},
                                         ForkedCall{"DecodeLatin2", DecodeLatin2Strictly, DecodeLatin2Strictly},
                                         ForkedCall{"StreamShiftJis", StreamShiftJis, StreamShiftJis},
                                         ForkedCall{"PooledEucJp", DecodeLatin2Strictly, ConvertEucJpPooled}),
                         [](const testing::TestParamInfo<ForkedCall>& info) { return info.param.name; });

#endif
