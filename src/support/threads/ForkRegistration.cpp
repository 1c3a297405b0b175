#include "support/threads/ForkRegistration.h"

#include "tools/kelvra_clock.h"
#include "tools/kelvra_trace.h"

#include <pthread.h>

namespace Kelvra {
namespace Support {

namespace {

// Plain data, ready before any constructor runs: the registrations of other
// files' statics may come first at load time.
struct RankList
{
    pthread_mutex_t lock;
    ForkRegistration* first;
    ForkRegistration* last;
};

RankList s_lists[FORK_RANK_COUNT];
pthread_once_t s_installed = PTHREAD_ONCE_INIT;

} // namespace

void ForkRegistration::Install()
{
    for (RankList& list : s_lists)
    {
        pthread_mutex_init(&list.lock, nullptr);
        list.first = nullptr;
        list.last = nullptr;
    }
    // pthread_atfork records the library the handlers belong to: glibc removes
    // them when it unloads the library, before their code goes.
    pthread_atfork(&ForkRegistration::Prepare, &ForkRegistration::AfterInParent, &ForkRegistration::AfterInChild);
}

ForkRegistration::ForkRegistration(ForkRank rank, IForkListener& listener)
    : m_rank(rank), m_listener(listener), m_previous(nullptr), m_next(nullptr)
{
    pthread_once(&s_installed, &ForkRegistration::Install);
    RankList& list = s_lists[m_rank];
    pthread_mutex_lock(&list.lock);
    m_previous = list.last;
    if (list.last != nullptr)
    {
        list.last->m_next = this;
    }
    else
    {
        list.first = this;
    }
    list.last = this;
    pthread_mutex_unlock(&list.lock);
}

ForkRegistration::~ForkRegistration()
{
    RankList& list = s_lists[m_rank];
    pthread_mutex_lock(&list.lock);
    (m_previous != nullptr ? m_previous->m_next : list.first) = m_next;
    (m_next != nullptr ? m_next->m_previous : list.last) = m_previous;
    pthread_mutex_unlock(&list.lock);
}

// A listener's step never raises; one that would is not let end the process
// inside fork().
void ForkRegistration::Prepare()
{
    for (RankList& list : s_lists)
    {
        pthread_mutex_lock(&list.lock);
        for (ForkRegistration* entry = list.first; entry != nullptr; entry = entry->m_next)
        {
            try
            {
                entry->m_listener.PrepareFork();
            }
            catch (...)
            {
            }
        }
    }
    kelvra_trace_prepare_fork();
    kelvra_clock_prepare_fork();
}

void ForkRegistration::AfterInParent()
{
    kelvra_clock_after_fork_in_parent();
    kelvra_trace_after_fork_in_parent();
    for (int rank = FORK_RANK_COUNT - 1; rank >= 0; --rank)
    {
        RankList& list = s_lists[rank];
        for (ForkRegistration* entry = list.last; entry != nullptr; entry = entry->m_previous)
        {
            try
            {
                entry->m_listener.AfterForkInParent();
            }
            catch (...)
            {
            }
        }
        pthread_mutex_unlock(&list.lock);
    }
}

void ForkRegistration::AfterInChild()
{
    kelvra_clock_after_fork_in_child();
    kelvra_trace_after_fork_in_child();
    for (int rank = FORK_RANK_COUNT - 1; rank >= 0; --rank)
    {
        RankList& list = s_lists[rank];
        for (ForkRegistration* entry = list.last; entry != nullptr; entry = entry->m_previous)
        {
            try
            {
                entry->m_listener.AfterForkInChild();
            }
            catch (...)
            {
            }
        }
        // The forking thread took it, and is the child's one thread.
        pthread_mutex_unlock(&list.lock);
    }
}

} // namespace Support
} // namespace Kelvra
