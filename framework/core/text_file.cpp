/*
 * Implements framework-style file variables on POSIX descriptors. TFileVariable holds the assigned
 * name, the descriptor, the open mode and a kept I/O result code that IOResult hands out and
 * clears. TTextFile reads and writes lines through its own buffers and passes large output to a
 * background writer thread. TRecordFile reads and writes fixed-size records addressed by record
 * number. Failures are recorded with SetError instead of raising exceptions, and most operations
 * do nothing while Ready() is false; AssignFile must come before any open.
 */
#include "framework/core/text_file.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/background_writer.h"

namespace trx {

namespace {
// Size of each read into the input buffer, and the output size that triggers a write while no
// writer thread exists yet.
constexpr std::size_t kBufferSize = 64 * 1024;
// The buffer a file's writer thread takes at a time.
constexpr std::size_t kWriterBufferSize = 1024 * 1024;
// Returned by Read(char) when no character can be read.
constexpr char kCtrlZ = 26;
} // namespace

// -- TFileVariable ----------------------------------------------------------

TFileVariable::~TFileVariable() {
    // Closes the descriptor without flushing; TTextFile's destructor flushes first through
    // CloseQuietly.
    if (fd_ >= 0) close(fd_);
}

void TFileVariable::AssignFile(const std::string& FileName) {
    // Assigning a new name closes any open file first and drops its errors.
    CloseQuietly();
    name_ = FileName;
    assigned_ = true;
}

int TFileVariable::IOResult() {
    // The code is cleared on reading, so a second call returns 0 until a new failure.
    const int code = ioResult_;
    ioResult_ = 0;
    return code;
}

void TFileVariable::CloseFile() {
    if (mode_ == fmClosed) {
        SetError(ioFileNotOpen);
        return;
    }
    // Pending output is flushed before closing; a close error is reported only when the flush
    // succeeded, so the write failure wins.
    int code = FlushOutput();
    if (close(fd_) != 0 && code == 0) code = ErrnoToIOResult(errno, name_);
    fd_ = -1;
    mode_ = fmClosed;
    ResetBuffers();
    if (code != 0) SetError(code);
}

// Like CloseFile, but every error is discarded; used before reopening and on destruction.
void TFileVariable::CloseQuietly() {
    if (mode_ == fmClosed) return;
    (void)FlushOutput();
    close(fd_);
    fd_ = -1;
    mode_ = fmClosed;
    ResetBuffers();
}

// On failure fd_ is left untouched and the code from FileOpenShared becomes the I/O result.
bool TFileVariable::OpenHandle(uint16_t Access, uint16_t Share, TCreateDisposition How) {
    if (!assigned_) {
        SetError(ioFileNotAssigned);
        return false;
    }
    int handle = -1;
    const int code = FileOpenShared(name_, Access, Share, How, handle);
    if (code != 0) {
        SetError(code);
        return false;
    }
    fd_ = handle;
    return true;
}

// -- TTextFile --------------------------------------------------------------

TTextFile::TTextFile() = default;

TTextFile::TTextFile(const std::string& FileName) { AssignFile(FileName); }

TTextFile::~TTextFile() { CloseQuietly(); }

void TTextFile::Reset() {
    if (!Ready()) return;
    CloseQuietly();
    // Opens an existing file for reading; others may still read it but not write it.
    if (OpenHandle(fmOpenRead, fmShareDenyWrite, TCreateDisposition::cdOpenExisting)) SetOpen(fmInput);
}

void TTextFile::Rewrite() {
    if (!Ready()) return;
    CloseQuietly();
    // Creates the file or truncates an existing one.
    if (OpenHandle(fmOpenWrite, fmShareDenyWrite, TCreateDisposition::cdCreateAlways)) SetOpen(fmOutput);
}

void TTextFile::Append() {
    if (!Ready()) return;
    CloseQuietly();
    if (!OpenHandle(fmOpenWrite, fmShareDenyWrite, TCreateDisposition::cdOpenExisting)) return;
    SetOpen(fmOutput);
    // A pipe or a device has no end to go to: its output simply follows.
    if (lseek(Handle(), 0, SEEK_END) < 0 && errno != ESPIPE) {
        // A failed seek closes the file again, so the mode returns to closed before the error is
        // recorded.
        const int code = ErrnoToIOResult(errno, FileName());
        CloseQuietly();
        SetError(code);
    }
}

void TTextFile::Flush() {
    if (!Ready()) return;
    if (!IsOpen()) return SetError(ioFileNotOpen);
    if (Mode() != fmOutput) return SetError(ioNotOpenForOutput);
    if (const int code = FlushOutput()) SetError(code);
}

int TTextFile::FlushOutput() {
    // Waits for the writer thread first, so these bytes land after everything already handed off;
    // if the writer failed, the pending bytes are dropped and its code is returned.
    const int before = writer_ ? writer_->Wait() : 0;
    if (out_.empty() || before != 0) {
        out_.clear();
        return before;
    }
    const int size = static_cast<int>(out_.size());
    const int written = FileWrite(Handle(), out_.data(), size);
    out_.clear();
    // A short write counts as ioDiskWrite.
    return written == size ? 0 : ioDiskWrite;
}

int TTextFile::HandOutput() {
    // The writer is created on the first large flush only; small files never start a thread.
    if (!writer_) writer_ = std::make_unique<TBackgroundWriter>(Handle());
    const int code = writer_->Hand(out_);
    // Keeps out_ at the larger writer buffer size for the data that follows.
    if (out_.capacity() < kWriterBufferSize) out_.reserve(kWriterBufferSize);
    return code;
}

void TTextFile::ResetBuffers() {
    writer_.reset();
    in_.clear();
    inPos_ = 0;
    out_.clear();
}

bool TTextFile::CheckInput() {
    if (!Ready()) return false;
    if (!IsOpen()) {
        SetError(ioFileNotOpen);
        return false;
    }
    if (Mode() != fmInput) {
        SetError(ioNotOpenForInput);
        return false;
    }
    return true;
}

// Replaces the input buffer; returns false at end of file or on a read error, which also sets
// ioDiskRead.
bool TTextFile::Fill() {
    in_.resize(kBufferSize);
    inPos_ = 0;
    const int n = FileRead(Handle(), in_.data(), static_cast<int>(kBufferSize));
    if (n < 0) {
        in_.clear();
        SetError(ioDiskRead);
        return false;
    }
    in_.resize(static_cast<std::size_t>(n));
    return n > 0;
}

// Lines end at LF and lose one CR before it. A line may span buffers: "ab\r" at the end of one
// buffer and "\n" at the start of the next gives "ab". Text after the last LF is returned as the
// final line.
void TTextFile::ReadLn(std::string& S) {
    S.clear();
    if (!CheckInput()) return;
    while (inPos_ < in_.size() || Fill()) {
        const auto lf = in_.find('\n', inPos_);
        if (lf == std::string::npos) {
            S.append(in_, inPos_, std::string::npos);
            inPos_ = in_.size();
            continue;
        }
        S.append(in_, inPos_, lf - inPos_);
        inPos_ = lf + 1;
        if (!S.empty() && S.back() == '\r') S.pop_back();
        return;
    }
}

void TTextFile::ReadLn() {
    std::string skipped;
    ReadLn(skipped);
}

void TTextFile::Read(char& C) {
    C = kCtrlZ;
    if (!CheckInput()) return;
    // At end of input C stays Ctrl-Z.
    if (inPos_ >= in_.size() && !Fill()) return;
    C = in_[inPos_++];
}

bool TTextFile::Eof() {
    // Reports true whenever the file is not open for input; otherwise it may read the next buffer
    // to decide.
    if (!CheckInput()) return true;
    if (inPos_ < in_.size()) return false;
    return !Fill();
}

void TTextFile::Write(std::string_view S) {
    if (!Ready()) return;
    if (!IsOpen()) return SetError(ioFileNotOpen);
    if (Mode() != fmOutput) return SetError(ioNotOpenForOutput);
    out_.append(S);
    // The threshold is 64 KiB until a writer exists and 1 MiB after.
    if (out_.size() >= (writer_ ? kWriterBufferSize : kBufferSize)) {
        if (const int code = HandOutput()) SetError(code);
    }
}

void TTextFile::WriteLn(std::string_view S) {
    Write(S);
    // Lines always end with CR LF, whatever the platform.
    Write(std::string_view("\r\n", 2));
}

// -- TRecordFile ------------------------------------------------------------

void TRecordFile::Reset() {
    if (!Ready()) return;
    CloseQuietly();
    // FileMode holds the access mode in its low four bits and the share mode in the next four.
    const uint16_t access = FileMode & 0x0F;
    if (access > fmOpenReadWrite) return SetError(ioInvalidParameter);
    uint16_t share = FileMode & 0xF0;
    // For record files compatibility mode means shared, not exclusive as in TFileStream.
    if (share == fmShareCompat) share = fmShareDenyNone;
    if (!OpenHandle(access, share, TCreateDisposition::cdOpenExisting)) return;
    SetOpen(access == fmOpenRead ? fmInput : access == fmOpenWrite ? fmOutput : fmInOut);
}

void TRecordFile::Rewrite() {
    if (!Ready()) return;
    CloseQuietly();
    uint16_t share = FileMode & 0xF0;
    if (share == fmShareCompat) share = fmShareDenyNone;
    // Always opened for reading and writing, whatever access FileMode names.
    if (OpenHandle(fmOpenReadWrite, share, TCreateDisposition::cdCreateAlways)) SetOpen(fmInOut);
}

bool TRecordFile::CheckOpen() {
    if (!Ready()) return false;
    if (!IsOpen()) {
        SetError(ioFileNotOpen);
        return false;
    }
    return true;
}

void TRecordFile::Seek(int64_t RecNo) {
    if (!CheckOpen()) return;
    if (RecNo < 0) return SetError(ioNegativeSeek);
    // The byte offset is RecNo times the record size: record 3 of 16-byte records starts at byte
    // 48.
    if (lseek(Handle(), static_cast<off_t>(RecNo * static_cast<int64_t>(recSize_)), SEEK_SET) < 0)
        SetError(ErrnoToIOResult(errno, FileName()));
}

void TRecordFile::Read(void* Rec) {
    if (!CheckOpen()) return;
    if (Mode() == fmOutput) return SetError(ioAccessDenied);
    const off_t start = lseek(Handle(), 0, SEEK_CUR);
    const int want = static_cast<int>(recSize_);
    const int got = FileRead(Handle(), Rec, want);
    if (got == want) return;
    // A partial record is no record: the position stays at its start.
    if (got > 0 && start >= 0) (void)lseek(Handle(), start, SEEK_SET);
    // Any short read, including 0 bytes at end of file, sets ioDiskRead.
    SetError(ioDiskRead);
}

void TRecordFile::Write(const void* Rec) {
    if (!CheckOpen()) return;
    if (Mode() == fmInput) return SetError(ioAccessDenied);
    const int want = static_cast<int>(recSize_);
    if (FileWrite(Handle(), Rec, want) != want) SetError(ioDiskWrite);
}

int64_t TRecordFile::FileSize() {
    if (!CheckOpen()) return -1;
    struct stat st {};
    if (fstat(Handle(), &st) != 0) {
        SetError(ErrnoToIOResult(errno, FileName()));
        return -1;
    }
    // Counts whole records only: 50 bytes of 16-byte records gives 3.
    return static_cast<int64_t>(st.st_size) / static_cast<int64_t>(recSize_);
}

int64_t TRecordFile::FilePos() {
    if (!CheckOpen()) return -1;
    const off_t pos = lseek(Handle(), 0, SEEK_CUR);
    if (pos < 0) {
        SetError(ErrnoToIOResult(errno, FileName()));
        return -1;
    }
    return static_cast<int64_t>(pos) / static_cast<int64_t>(recSize_);
}

bool TRecordFile::Eof() {
    if (!CheckOpen()) return true;
    const int64_t pos = FilePos();
    const int64_t size = FileSize();
    // Also true when either position or size cannot be determined.
    return pos < 0 || size < 0 || pos >= size;
}

void TRecordFile::Truncate() {
    if (!CheckOpen()) return;
    if (Mode() == fmInput) return SetError(ioAccessDenied);
    const off_t pos = lseek(Handle(), 0, SEEK_CUR);
    // Cuts the file at the current byte position, dropping every record from there on.
    if (pos < 0 || ftruncate(Handle(), pos) != 0) SetError(ErrnoToIOResult(errno, FileName()));
}

} // namespace trx
