// A small pool of threads kept for the program's life, for pure work that is
// split into many independent items (the band map's predictions).
#pragma once

#include <cstddef>
#include <functional>

// Runs Body(i) once for every i in 0 .. Count - 1 and returns when all have
// run. The items are handed out one at a time to the calling thread and to
// the pool's threads, so which thread runs an item, and in what order, is not
// fixed: Body must give the same result for an item on any thread, must be
// safe to run on several threads at once, and must not throw.
//
// Threads: the caller and at most MaxThreads - 1 pool threads (MaxThreads 0:
// the caller and the whole pool; 1: the caller alone). The caller never waits
// for a pool thread that has taken no item, so a busy machine slows a batch
// down to no worse than the caller working alone plus the items already
// taken.
//
// One batch runs at a time: a call made while another runs (from another
// thread, or from inside Body) runs its items on its own thread.
void ParallelFor(std::ptrdiff_t Count, const std::function<void(std::ptrdiff_t)>& Body,
                 int MaxThreads = 0);

// The threads a batch can use: the caller and the pool's threads, 1 when the
// pool has none. Starts the pool on first use.
int ParallelThreads();
