#include "sqlengine/generator/PSSqlTextBuilder.h"

#include <cstring>
#include <new>
#include <utility>

namespace Kelvra {
namespace SQLEngine {

using Support::kelvra_wstring;

namespace {

// The largest text a string holds (its byte count is an int).
const int MAX_UNITS = 0x3FFFFFFF;

} // namespace

PSSqlTextBuilder::PSSqlTextBuilder() : m_units(nullptr), m_length(0), m_capacity(0)
{
}

PSSqlTextBuilder::PSSqlTextBuilder(const kelvra_wstring& start) : m_units(nullptr), m_length(0), m_capacity(0)
{
    Open(start.GetLength());
    *this += start;
}

PSSqlTextBuilder::PSSqlTextBuilder(kelvra_wstring&& start)
    : m_text(std::move(start)), m_units(nullptr), m_length(m_text.GetLength()), m_capacity(0)
{
    Open(m_length);
}

PSSqlTextBuilder::~PSSqlTextBuilder()
{
    if (m_units != nullptr)
    {
        m_text.ReleaseWritableBuffer(m_length * 2);
    }
}

void PSSqlTextBuilder::Open(int capacity)
{
    // The string is made at the first piece (a null string becomes an empty
    // one here), and keeps what was written when its buffer moves.
    m_units = m_text.GetWritableBuffer(capacity * 2);
    if (m_units == nullptr)
    {
        throw std::bad_alloc();
    }
    m_capacity = m_text.GetBufferLength() / 2;
}

void PSSqlTextBuilder::Grow(int needed)
{
    if (needed > MAX_UNITS)
    {
        throw std::bad_alloc();
    }
    const int capacity = m_capacity > MAX_UNITS / 2 ? MAX_UNITS : (m_capacity * 2 > needed ? m_capacity * 2 : needed);
    m_text.ReleaseWritableBuffer(m_length * 2);
    m_units = nullptr;
    Open(capacity);
}

void PSSqlTextBuilder::Append(const UChar* units, int count)
{
    if (count <= 0)
    {
        return;
    }
    if (count > m_capacity - m_length)
    {
        if (count > MAX_UNITS - m_length)
        {
            throw std::bad_alloc();
        }
        Grow(m_length + count);
    }
    std::memcpy(m_units + m_length, units, static_cast<size_t>(count) * sizeof(UChar));
    m_length += count;
}

PSSqlTextBuilder& PSSqlTextBuilder::operator+=(const kelvra_wstring& text)
{
    Append(text.GetConstBuffer(), text.GetLength());
    return *this;
}

PSSqlTextBuilder& PSSqlTextBuilder::operator+=(UChar unit)
{
    if (m_length == m_capacity)
    {
        Grow(m_length + 1);
    }
    m_units[m_length++] = unit;
    return *this;
}

kelvra_wstring PSSqlTextBuilder::Take()
{
    if (m_units == nullptr)
    {
        Open(0);
    }
    m_text.ReleaseWritableBuffer(m_length * 2);
    m_units = nullptr;
    m_length = 0;
    m_capacity = 0;
    // The next piece opens a new string.
    return std::move(m_text);
}

} // namespace SQLEngine
} // namespace Kelvra
