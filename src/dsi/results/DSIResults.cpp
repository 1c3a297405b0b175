#include "dsi/results/DSIResults.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIResults::DSIResults() : m_position(0)
{
}

DSIResults::DSIResults(size_t capacity) : m_results(capacity), m_position(0)
{
}

DSIResults::DSIResults(std::vector<IResult*>& results) : m_position(0)
{
    AddResults(results);
}

DSIResults::~DSIResults()
{
}

void DSIResults::AddResult(IResult* result)
{
    try
    {
        m_results.push_back(result);
    }
    catch (...)
    {
        delete result;
        throw;
    }
}

void DSIResults::AddResult(AutoPtr<IResult> result)
{
    m_results.push_back(result.Get());
    result.Detach();
}

void DSIResults::AddResults(std::vector<IResult*>& results)
{
    // Room first, so that taking the results over cannot fail half-way.
    m_results.reserve(m_results.size() + results.size());
    for (IResult* result : results)
    {
        m_results.push_back(result);
    }
    results.clear();
}

void DSIResults::Clear()
{
    m_results.DeleteClear();
    m_position = 0;
}

void DSIResults::EraseResult(size_t index)
{
    if (index >= m_results.size())
    {
        return;
    }
    m_results.DeleteErase(m_results.begin() + static_cast<std::ptrdiff_t>(index));
}

IResult* DSIResults::GetCurrentResult()
{
    return m_position < m_results.size() ? m_results[m_position] : nullptr;
}

uint16_t DSIResults::GetResultsCount()
{
    return static_cast<uint16_t>(m_results.size());
}

bool DSIResults::Next()
{
    if (m_position >= m_results.size())
    {
        return false;
    }
    ++m_position;
    return m_position < m_results.size();
}

void DSIResults::Reset()
{
    m_position = 0;
}

} // namespace DSI
} // namespace Kelvra
