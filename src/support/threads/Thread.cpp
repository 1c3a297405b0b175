/*
 * Runs a body, DoRun, on a joinable pthread and reports its end to an optional INotifiable. Start
 * creates the thread, which passes through StartThreadFunction into Execute; Join collects it
 * later. m_lock guards the state flags shared between the callers and the thread.
 * StartDetachedThread stands apart: it uses no Thread object, and its threads cannot be joined.
 */
#include "support/threads/Thread.h"

#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/ProductException.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace Kelvra {
namespace Support {

namespace
{

struct DetachedStart
{
    void (*function)(void*);
    void* argument;
};

void* RunDetached(void* block)
{
    // Copied to the stack and freed first, so the block is gone even if the function never returns
    // here.
    DetachedStart start = *static_cast<DetachedStart*>(block);
    delete static_cast<DetachedStart*>(block);
    start.function(start.argument);
    return nullptr;
}

} // namespace

Thread::Thread(INotifiable* notifiable)
    : m_thread(), m_hasThread(false), m_notifiable(notifiable), m_joining(false), m_running(false)
{
    if (pthread_attr_init(&m_attributes) != 0)
    {
        KLTHROW(ProductException(L"ThreadAttributeCreationFailed"));
    }
    if (pthread_attr_setdetachstate(&m_attributes, PTHREAD_CREATE_JOINABLE) != 0)
    {
        pthread_attr_destroy(&m_attributes);
        KLTHROW(ProductException(L"ThreadAttributeCreationFailed"));
    }
}

Thread::~Thread()
{
    try
    {
        Join();
    }
    catch (...)
    {
        // A destructor cannot report a failed join; the handle is dropped.
    }
    CriticalSectionLock lock(m_lock);
    pthread_attr_destroy(&m_attributes);
}

void Thread::Start()
{
    CriticalSectionLock lock(m_lock);
    if (m_running)
    {
        KLTHROW(ProductException(L"ThreadAlreadyStarted"));
    }
    // Created under m_lock: a body that ends at once must wait in Execute to clear m_running, so
    // the true set below cannot overwrite that false.
    if (pthread_create(&m_thread, &m_attributes, &Thread::StartThreadFunction, this) != 0)
    {
        m_hasThread = false;
        KLTHROW(ProductException(L"ThreadCreationFailed"));
    }
    m_hasThread = true;
    m_running = true;
}

void Thread::Stop()
{
    CriticalSectionLock lock(m_lock);
    if (m_running)
    {
        // DoStop must not wait for the thread to exit: Execute needs m_lock, held here, before it
        // can finish.
        DoStop();
        m_running = false;
    }
}

void Thread::Join()
{
    m_lock.Lock();
    // A second caller returns at once while the first is still joining, since a pthread may be
    // joined only once; its return does not mean the thread has ended.
    if (m_joining || !m_hasThread)
    {
        m_lock.Unlock();
        return;
    }
    m_joining = true;
    pthread_t handle = m_thread;
    // Released before the join, because the ending thread takes m_lock in Execute.
    m_lock.Unlock();
    int rc = pthread_join(handle, nullptr);
    CriticalSectionLock lock(m_lock);
    m_joining = false;
    if (rc != 0)
    {
        KLTHROW(ProductException(L"ThreadWaitFailed"));
    }
    m_hasThread = false;
}

unsigned long Thread::GetThreadId()
{
    return static_cast<unsigned long>(syscall(SYS_gettid));
}

void Thread::StartDetachedThread(void (*function)(void*), void* argument)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
    {
        KLTHROW(ProductException(L"ThreadAttributeCreationFailed"));
    }
    if (pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) != 0)
    {
        pthread_attr_destroy(&attributes);
        KLTHROW(ProductException(L"ThreadAttributeCreationFailed"));
    }
    // On the heap, since this call may return before the new thread reads it. RunDetached frees it
    // once the thread exists; otherwise it is deleted below.
    DetachedStart* block = new DetachedStart{function, argument};
    pthread_t thread;
    int rc = pthread_create(&thread, &attributes, &RunDetached, block);
    pthread_attr_destroy(&attributes);
    if (rc != 0)
    {
        delete block;
        KLTHROW(ProductException(L"ThreadCreationFailed"));
    }
}

void* Thread::StartThreadFunction(void* thread)
{
    static_cast<Thread*>(thread)->Execute();
    return nullptr;
}

void Thread::Execute()
{
    try
    {
        DoRun();
    }
    catch (...)
    {
        // The body's failure has nobody to go to; the thread still ends cleanly.
    }
    INotifiable* notifiable;
    {
        CriticalSectionLock lock(m_lock);
        m_running = false;
        notifiable = m_notifiable;
    }
    // Called with m_lock free and m_running already false, so the listener can call Start again
    // without meeting ThreadAlreadyStarted.
    if (notifiable != nullptr)
    {
        notifiable->Notify();
    }
}

} // namespace Support
} // namespace Kelvra
