// Writes a file's parts on a thread of its own: one part is written while
// the caller fills the next.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace trx {

class TBackgroundWriter {
public:
    // Writes to the open handle Handle (file_handles.h), which is this
    // writer's from the first part handed to it until Wait returns. Where
    // no thread can be had, each part is written as it is handed.
    explicit TBackgroundWriter(int Handle);
    // Waits for the part being written.
    ~TBackgroundWriter();
    TBackgroundWriter(const TBackgroundWriter&) = delete;
    TBackgroundWriter& operator=(const TBackgroundWriter&) = delete;

    // Waits for the part handed before and takes Part, giving back an empty
    // buffer (with the room of a part written before); the I/O result of
    // the write before (0 when it succeeded). After a failure nothing more
    // is written.
    int Hand(std::string& Part);
    // Waits until every part handed is written; their I/O result.
    int Wait();

private:
    void Run();
    // Writes Part to the handle; its I/O result.
    int Write(const std::string& Part) const;

    const int handle_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string part_; // being written while pending_
    bool pending_ = false;
    bool quit_ = false;
    int code_ = 0;
    std::thread thread_;
};

} // namespace trx
