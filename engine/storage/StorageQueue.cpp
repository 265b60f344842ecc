#include "engine/storage/StorageQueue.h"

namespace engine {

StorageQueue& StorageQueue::shared() {
    // Never destroyed: stores closed by static destructors still drain through it.
    static StorageQueue* queue = new StorageQueue();
    return *queue;
}

StorageQueue::~StorageQueue() { stop(); }

void StorageQueue::start() {
    std::lock_guard lock(_mutex);
    if (_thread.joinable()) return;
    _stopping = false;
    _thread = std::thread([this] { work(); });
}

bool StorageQueue::running() const {
    std::lock_guard lock(_mutex);
    return _thread.joinable() && !_stopping;
}

void StorageQueue::submit(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        if (_thread.joinable() && !_stopping) {
            _jobs.push_back(std::move(job));
            _wake.notify_one();
            return;
        }
    }
    job();
}

void StorageQueue::drain() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void StorageQueue::stop() {
    std::thread thread;
    {
        std::unique_lock lock(_mutex);
        if (!_thread.joinable()) return;
        _stopping = true;
        _wake.notify_one();
        thread = std::move(_thread);
    }
    thread.join();  // the thread runs what is left before it ends
}

void StorageQueue::work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) break;  // stopping, and nothing left to write
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        lock.unlock();
        job();
        lock.lock();
        _busy = false;
        if (_jobs.empty()) _idle.notify_all();
    }
    _idle.notify_all();
}

}  // namespace engine
