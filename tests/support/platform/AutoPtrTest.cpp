/*
 * Checks three owning containers by filling two of them with objects whose destructor appends a
 * letter to a shared log, so the log text shows what was freed and in which order. The array test
 * uses plain bytes and checks the stored length instead. Each log is declared outside the scope
 * that holds the owners, because destructors still write to it when that scope closes.
 */
#include "support/platform/AutoArrayPtr.h"
#include "support/platform/AutoPtr.h"
#include "support/platform/AutoVector.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using Kelvra::Support::AutoArrayPtr;
using Kelvra::Support::AutoPtr;
using Kelvra::Support::AutoVector;

// Records its destruction in a log, so that tests see what was freed and when.
struct Tracked
{
    Tracked(std::string* log, char name) : m_log(log), m_name(name) {}
    // Virtual because a DerivedTracked moved into an AutoPtr<Tracked> is deleted through a Tracked
    // pointer.
    virtual ~Tracked() { *m_log += m_name; }
    std::string* m_log;
    char m_name;
};

struct DerivedTracked : Tracked
{
    using Tracked::Tracked;
};

// A deallocator that only records, to show the policy is used.
struct RecordingDeallocator
{
    static void Delete(Tracked* object)
    {
        // The mark has to be written before the delete, since the log is reached through the
        // object itself.
        if (object != nullptr)
        {
            *object->m_log += '!';
            delete object;
        }
    }
};

TEST(AutoPtr, OwnsDetachesAndReplaces)
{
    std::string log;
    {
        AutoPtr<Tracked> a(new Tracked(&log, 'a'));
        a.Attach(a.Get());   // the same object is kept, not freed
        EXPECT_EQ("", log);
        a.Attach(new Tracked(&log, 'b'));
        EXPECT_EQ("a", log);
        Tracked* b = a.Detach();
        EXPECT_TRUE(a.IsNull());
        EXPECT_FALSE(a);
        // Detach gave up ownership, so the test frees the object itself.
        delete b;
        EXPECT_EQ("ab", log);

        AutoPtr<DerivedTracked> d(new DerivedTracked(&log, 'd'));
        AutoPtr<Tracked> base(std::move(d));   // derived to base takes ownership
        EXPECT_TRUE(d.IsNull());
        AutoPtr<Tracked> moved;
        moved = std::move(base);
        EXPECT_EQ('d', moved->m_name);
        AutoPtr<Tracked, RecordingDeallocator> custom(new Tracked(&log, 'c'));
    }
    // Locals die in reverse order: custom logs '!' and then 'c', moved logs 'd', and the emptied
    // base, d and a log nothing.
    EXPECT_EQ("ab!cd", log);
}

TEST(AutoArrayPtr, KeepsLengthWithArray)
{
    AutoArrayPtr<unsigned char> empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(0u, empty.GetLength());

    AutoArrayPtr<unsigned char> bytes(5);
    EXPECT_EQ(5u, bytes.GetLength());
    EXPECT_EQ(0, bytes[4]);   // value-initialised
    bytes[0] = 7;

    AutoArrayPtr<unsigned char> moved(std::move(bytes));
    EXPECT_TRUE(bytes.IsNull());
    EXPECT_EQ(0u, bytes.GetLength());
    EXPECT_EQ(7, moved[0]);

    moved.Attach(new unsigned char[3], 3);
    EXPECT_EQ(3u, moved.GetLength());
    unsigned char* raw = moved.Detach();
    EXPECT_EQ(0u, moved.GetLength());
    delete[] raw;

    AutoArrayPtr<char> none(static_cast<char*>(nullptr), 10);
    EXPECT_EQ(0u, none.GetLength());   // no array means no length
    none.Reallocate(0);
    EXPECT_TRUE(none.IsNull());
}

TEST(AutoVector, FreesInOrderAndKeepsTheRest)
{
    std::string log;
    {
        AutoVector<Tracked> v;
        for (char c : std::string("abcde"))
        {
            v.push_back(new Tracked(&log, c));
        }
        v.push_back(nullptr);
        v.DeleteErase(v.begin() + 1, v.begin() + 3);   // b, c
        EXPECT_EQ("bc", log);
        // The end of the range is exclusive: a b c d e null loses indexes 1 and 2 and keeps a d e
        // null.
        ASSERT_EQ(4u, v.size());
        EXPECT_EQ('d', v[1]->m_name);

        v.DeleteResize(5);   // grows with null entries
        EXPECT_EQ(5u, v.size());
        EXPECT_EQ(nullptr, v[4]);
        v.DeleteResize(2);   // frees e and the null entries
        EXPECT_EQ("bce", log);

        AutoVector<Tracked> taken(std::move(v));
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(2u, taken.size());
        Tracked* d = taken.Detach(1);
        delete d;
        EXPECT_EQ("bced", log);
    }
    // After the detach only 'a' is left in taken, and the moved-from v frees nothing.
    EXPECT_EQ("bceda", log);
}

} // namespace
