#include "app/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// One batch as a pool thread sees it. The pointer is only followed after the
// thread has claimed an item of the batch's own generation: the caller cannot
// return before that item is done, so the batch is still alive.
struct TJob {
    const std::function<void(std::ptrdiff_t)>* Body = nullptr;
    std::uint32_t Count = 0;
    int MaxWorkers = 0;  // pool threads 0 .. MaxWorkers - 1 take part
};

// Waking a sleeping thread costs the waker some microseconds, so the caller
// wakes two pool threads and each woken thread wakes two more: the pool comes
// up in a tree, and the caller starts on the items at once.
class TPool {
public:
    TPool()
    {
        const unsigned cores = std::thread::hardware_concurrency();
        const int wanted = std::clamp(int(cores) - 1, 0, kMostWorkers);
        Slots_ = std::vector<TSlot>(std::size_t(wanted));
        for (int k = 0; k < wanted; ++k) {
            try {
                Workers_.emplace_back([this, k] { WorkerLoop(k); });
            } catch (const std::system_error&) {
                break;  // fewer threads: the caller does the rest
            }
        }
    }

    ~TPool()
    {
        Stop_.store(true, std::memory_order_release);
        // A value each thread has not seen, whatever it saw last.
        for (TSlot& slot : Slots_) {
            slot.Gen.fetch_add(1, std::memory_order_release);
            slot.Gen.notify_one();
        }
        for (std::thread& t : Workers_)
            t.join();
    }

    TPool(const TPool&) = delete;
    TPool& operator=(const TPool&) = delete;

    int Workers() const { return int(Workers_.size()); }

    void Run(std::ptrdiff_t Count, const std::function<void(std::ptrdiff_t)>& Body, int MaxThreads)
    {
        std::unique_lock<std::mutex> batch(Batch_, std::try_to_lock);
        const int helpers = MaxThreads <= 0 ? Workers() : std::min(MaxThreads - 1, Workers());
        if (!batch.owns_lock() || helpers <= 0 || Count < 2 || Count > kMostItems) {
            for (std::ptrdiff_t i = 0; i < Count; ++i)
                Body(i);
            return;
        }

        // A new generation, never 0 (the pool threads start having seen 0).
        Generation_ = Generation_ + 1 == 0 ? 1 : Generation_ + 1;
        const std::uint32_t gen = Generation_;
        const TJob job{&Body, std::uint32_t(Count), helpers};
        Done_.store(0, std::memory_order_relaxed);
        Claim_.store(std::uint64_t(gen) << 32, std::memory_order_release);
        {
            std::lock_guard<std::mutex> l(M_);
            Posted_ = gen;
            Job_ = job;
        }
        WakeChildren(-1, job, gen);

        RunItems(job, gen);
        for (int d = Done_.load(std::memory_order_acquire); d != int(Count);
             d = Done_.load(std::memory_order_acquire))
            Done_.wait(d, std::memory_order_acquire);
    }

private:
    static constexpr int kMostWorkers = 255;
    static constexpr std::ptrdiff_t kMostItems = 0x7FFFFFFF;

    // A pool thread's wake-up call: the generation it is asked to join.
    struct alignas(64) TSlot {
        std::atomic<std::uint32_t> Gen{0};
    };

    void Wake(int Worker, std::uint32_t Gen)
    {
        TSlot& slot = Slots_[std::size_t(Worker)];
        slot.Gen.store(Gen, std::memory_order_release);
        slot.Gen.notify_one();
    }

    // The children of pool thread Parent (-1: the caller) in the wake-up
    // tree, 2 Parent + 2 and 2 Parent + 3, if they take part in the batch.
    void WakeChildren(int Parent, const TJob& Job, std::uint32_t Gen)
    {
        for (int child = 2 * Parent + 2; child <= 2 * Parent + 3; ++child)
            if (child < Job.MaxWorkers && child < Workers())
                Wake(child, Gen);
    }

    // Claims items of generation Gen one at a time and runs them, until the
    // batch has none left or a newer batch has replaced it.
    void RunItems(const TJob& Job, std::uint32_t Gen)
    {
        for (;;) {
            std::uint64_t v = Claim_.load(std::memory_order_relaxed);
            std::uint32_t i;
            do {
                if (std::uint32_t(v >> 32) != Gen)
                    return;
                i = std::uint32_t(v);
                if (i >= Job.Count)
                    return;
            } while (!Claim_.compare_exchange_weak(v, v + 1, std::memory_order_acq_rel,
                                                   std::memory_order_relaxed));
            (*Job.Body)(std::ptrdiff_t(i));
            if (Done_.fetch_add(1, std::memory_order_acq_rel) + 1 == int(Job.Count))
                Done_.notify_all();
        }
    }

    void WorkerLoop(int Index)
    {
        TSlot& slot = Slots_[std::size_t(Index)];
        std::uint32_t seen = 0;
        for (;;) {
            slot.Gen.wait(seen, std::memory_order_acquire);
            seen = slot.Gen.load(std::memory_order_acquire);
            if (Stop_.load(std::memory_order_acquire))
                return;
            // The batch in force, which may be newer than the call.
            TJob job;
            std::uint32_t gen;
            {
                std::lock_guard<std::mutex> l(M_);
                job = Job_;
                gen = Posted_;
            }
            WakeChildren(Index, job, gen);
            if (Index < job.MaxWorkers)
                RunItems(job, gen);
        }
    }

    std::vector<std::thread> Workers_;
    std::vector<TSlot> Slots_;
    std::atomic<bool> Stop_{false};
    std::mutex Batch_;  // held by the caller of the batch that runs

    std::mutex M_;  // guards Posted_ and Job_
    std::uint32_t Posted_ = 0;
    TJob Job_;

    std::uint32_t Generation_ = 0;  // the caller's, under Batch_
    // The generation in the high 32 bits, the next item in the low 32. Each
    // counter has a cache line of its own, as every thread updates both.
    alignas(64) std::atomic<std::uint64_t> Claim_{0};
    alignas(64) std::atomic<int> Done_{0};  // items of the running batch that have run
};

TPool& Pool()
{
    static TPool pool;
    return pool;
}

}  // namespace

void ParallelFor(std::ptrdiff_t Count, const std::function<void(std::ptrdiff_t)>& Body,
                 int MaxThreads)
{
    if (Count <= 0)
        return;
    if (MaxThreads == 1) {
        for (std::ptrdiff_t i = 0; i < Count; ++i)
            Body(i);
        return;
    }
    Pool().Run(Count, Body, MaxThreads);
}

int ParallelThreads()
{
    return Pool().Workers() + 1;
}
