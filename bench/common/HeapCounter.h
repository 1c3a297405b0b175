#ifndef BENCH_COMMON_HEAPCOUNTER_H
#define BENCH_COMMON_HEAPCOUNTER_H

/// Live heap bytes of the whole process, counted by the replacement operator
/// new and delete that a program gets by linking HeapCounter.cpp (the driver's
/// allocations too, when it shares the program's operator new), for the peak
/// during a fetch.
class HeapCounter
{
public:
    static long long LiveBytes();
    static long long PeakBytes();
    /// Starts a new peak at the bytes live now, and returns them.
    static long long RestartPeak();
};

#endif
