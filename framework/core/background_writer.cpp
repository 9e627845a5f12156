#include "framework/core/background_writer.h"

#include <utility>

#include "framework/core/file_handles.h"

namespace trx {

TBackgroundWriter::TBackgroundWriter(int Handle) : handle_(Handle) {
    thread_ = std::thread([this] { Run(); });
}

TBackgroundWriter::~TBackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

int TBackgroundWriter::Hand(std::string& Part) {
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
        if (!pending_) return;
        lock.unlock();
        const int size = static_cast<int>(part_.size());
        const int code = FileWrite(handle_, part_.data(), size) == size ? 0 : ioDiskWrite;
        lock.lock();
        code_ = code;
        pending_ = false;
        changed_.notify_all();
    }
}

} // namespace trx
