#pragma once
// Saves off the frame: the durable writes of every store (an inventory commit, a
// settings file replaced) run on one storage thread, one after another in the order
// they were handed over. The stores keep what they hold in memory and answer from it at
// once, so no frame waits for a disk; and since the files go through the same writes in
// the same order as they would on the frame's thread, a kill at any moment leaves them
// as a game killed a little earlier would have, each write whole or not at all.
//
// Until start() (tests, tools, a build without threads) a job runs at once on the
// caller's thread, so the stores behave exactly as if written synchronously.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class StorageQueue {
public:
    // The one queue every store writes through; it lives for the whole process.
    static StorageQueue& shared();

    void start();
    bool running() const;
    // Runs `job` after every job handed over before it: on the storage thread once
    // started, else here and now.
    void submit(std::function<void()> job);
    // Returns once every job handed over so far has run (at the end of a run, before a
    // store is closed, before a test reads the files).
    void drain();
    // Drains, then ends the thread: later jobs run on the caller's thread again.
    void stop();

    StorageQueue() = default;
    ~StorageQueue();
    StorageQueue(const StorageQueue&) = delete;
    StorageQueue& operator=(const StorageQueue&) = delete;

private:
    void work();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace engine
