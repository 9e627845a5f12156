/*
 * Hand passes each filled part to the thread, which writes it with the lock released and stores
 * the result in code_. Hand and Wait first block until nothing is pending, then take that result
 * and reset it to 0. mutex_ guards part_, pending_, code_ and quit_, and changed_ wakes both
 * sides.
 */
#include "framework/core/background_writer.h"

#include <system_error>
#include <utility>

#include "framework/core/file_handles.h"

namespace trx {

TBackgroundWriter::TBackgroundWriter(int Handle) : handle_(Handle) {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: Hand writes each part itself.
    }
}

TBackgroundWriter::~TBackgroundWriter() {
    // With no thread, Hand writes each part at once, so nothing is ever pending.
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

int TBackgroundWriter::Hand(std::string& Part) {
    if (!thread_.joinable()) {
        const int code = Write(Part);
        Part.clear();
        return code;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
    const int code = std::exchange(code_, 0);
    if (code == 0) {
        std::swap(Part, part_);
        pending_ = true;
        changed_.notify_all();
    }
    Part.clear();
    return code;
}

int TBackgroundWriter::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
    return std::exchange(code_, 0);
}

void TBackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || quit_; });
        // With quit_ set, a pending part is still written first.
        if (!pending_) return;
        // Unlocking during the write lets Hand and Wait wait on changed_ meanwhile.
        lock.unlock();
        const int code = Write(part_);
        lock.lock();
        code_ = code;
        pending_ = false;
        changed_.notify_all();
    }
}

int TBackgroundWriter::Write(const std::string& Part) const {
    const int size = static_cast<int>(Part.size());
    // A short write counts as a failure.
    return FileWrite(handle_, Part.data(), size) == size ? 0 : ioDiskWrite;
}

} // namespace trx
