// Jobs done on a thread of their own, in the order they come, while the caller goes on: a GIF's
// frames are encoded and written there. At most `slots` jobs wait, each in a slot that the caller
// fills in place, so memory stays bounded however many come. A job keeps its slot until it is
// done, so the caller never fills one that the thread still reads.
//
// The thread is woken once half the slots are taken, not at every job: on a single core each wake
// is a switch to the thread and back, and a long recording's tens of thousands of small frames
// made those a tenth of what the GIF cost. finish() and a full queue wake it at once.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

template <class Job, std::size_t slots>
class JobThread {
public:
    // work runs on the thread for each job; what it throws ends the thread and is thrown again to
    // the caller.
    explicit JobThread(std::function<void(Job&)> work) : work_(std::move(work)), thread_([this] { run(); }) {}
    // Jobs that still wait are thrown away.
    ~JobThread() { stop(true); }
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    // Fills the next free slot with fill(job), waiting while none is free, and hands it over.
    // Throws what a job threw, once one has.
    template <class Fill>
    void push(Fill&& fill) {
        std::unique_lock lock(mutex_);
        if (count_ == slots) {
            callerWaits_ = true;
            wake_.notify_all();
            changed_.wait(lock, [&] { return count_ < slots || failure_; });
            callerWaits_ = false;
        }
        throwIfFailed();
        Job& job = jobs_[(first_ + count_) % slots];
        // The thread reads no slot past the jobs handed over.
        lock.unlock();
        fill(job);
        lock.lock();
        ++count_;
        if (count_ >= slots / 2) wake_.notify_all();
    }

    // Does every job that waits and ends the thread; throws what a job threw.
    void finish() {
        stop(false);
        throwIfFailed();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return count_ >= slots / 2 || stopping_ || (count_ > 0 && callerWaits_); });
            // Once woken, the thread does every job that waits before it sleeps again.
            while (count_ > 0 && !abandoned_) {
                Job& job = jobs_[first_];
                lock.unlock();
                try {
                    work_(job);
                } catch (...) {
                    lock.lock();
                    failure_ = std::current_exception();
                    changed_.notify_all();
                    return;
                }
                lock.lock();
                first_ = (first_ + 1) % slots;
                --count_;
                if (callerWaits_) changed_.notify_all();
            }
            if (stopping_) return;
        }
    }

    void stop(bool abandon) {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            abandoned_ = abandon;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void throwIfFailed() const {
        if (failure_) std::rethrow_exception(failure_);
    }

    std::function<void(Job&)> work_;
    std::array<Job, slots> jobs_{};
    std::size_t first_ = 0, count_ = 0;  // the jobs that wait, from jobs_[first_] on
    bool callerWaits_ = false;
    bool stopping_ = false;
    bool abandoned_ = false;
    std::exception_ptr failure_;
    std::mutex mutex_;
    std::condition_variable wake_;     // for the thread: jobs to do, or stopping_
    std::condition_variable changed_;  // for the caller: a slot came free, or failure_ was set
    std::thread thread_;               // last: it starts once the rest is made
};
