// The generator's text builder: what it hands over is exactly what was written,
// from any start, across the string's own room and every time its buffer grows.
#include "sqlengine/generator/PSSqlTextBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using Kelvra::SQLEngine::PSSqlTextBuilder;
using Kelvra::Support::kelvra_wstring;

namespace {

// count units cycling through ASCII, a Latin-1 letter and a surrogate pair's halves.
kelvra_wstring Units(int count, int seed)
{
    static const UChar cycle[] = {u'a', u'\'', 0x00E9, 0xD83D, 0xDE00, u'"', u'z'};
    kelvra_wstring text(' ', 0);
    UChar* out = text.GetWritableBuffer(count * 2);
    for (int i = 0; i < count; ++i)
    {
        out[i] = cycle[(i + seed) % 7];
    }
    text.ReleaseWritableBuffer(count * 2);
    return text;
}

} // namespace

TEST(PSSqlTextBuilderTest, HandsOverExactlyWhatWasWritten)
{
    // Starts on either side of the string's inline room (27 units); pieces that
    // grow the buffer once, many times, and by more than a doubling at once.
    const int starts[] = {-1, 0, 1, 26, 27, 28, 300};
    const int pieces[][4] = {{1, 1, 1, 1}, {26, 1, 1, 30}, {5, 200, 3, 9000}, {0, 0, 0, 0}};
    for (int start : starts)
    {
        for (const auto& lengths : pieces)
        {
            for (bool moved : {false, true})
            {
                const kelvra_wstring first = start < 0 ? kelvra_wstring() : Units(start, 0);
                kelvra_wstring expected = start < 0 ? kelvra_wstring(' ', 0) : first;
                kelvra_wstring copy = first;
                PSSqlTextBuilder text = moved ? PSSqlTextBuilder(std::move(copy)) : PSSqlTextBuilder(first);
                for (int k = 0; k < 4; ++k)
                {
                    const kelvra_wstring piece = Units(lengths[k], k);
                    text += piece;
                    text += u'|';
                    expected += piece;
                    expected += kelvra_wstring("|");
                }
                const std::string label = "start " + std::to_string(start) + (moved ? " moved" : " copied") +
                                          ", first piece " + std::to_string(lengths[0]);
                EXPECT_FALSE(text.IsEmpty()) << label;
                const kelvra_wstring taken = text.Take();
                EXPECT_TRUE(taken == expected) << label;
                // Taken, the builder starts a new, empty and never null, text.
                EXPECT_TRUE(text.IsEmpty()) << label;
                const kelvra_wstring none = text.Take();
                EXPECT_FALSE(none.IsNull()) << label;
                EXPECT_EQ(0, none.GetLength()) << label;
                text += Units(40, 3);
                EXPECT_TRUE(text.Take() == Units(40, 3)) << label;
            }
        }
    }
}
