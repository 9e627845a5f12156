// A recording of the rows' cell texts in a temporary file: each row is its
// texts, each after its length in bytes.
// The file is written and read through a buffer of its own, a row at a
// time into and from that buffer; a full buffer is written on a thread of
// its own while the next rows are recorded.
#include "engine/scanned_rows.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/trx_errors.h"
#include "framework/core/background_writer.h"

namespace trx {

namespace {

// The rows gathered before they go to the file, and read from it at once.
constexpr std::size_t BufferBytes = 1 << 18;

// The recording is the print's only copy of the rows: a print that cannot
// read it back fails rather than ending early.
[[noreturn]] void ReadFailed() {
    throw ETrxPrtError(std::string(PrintingErrorPrefix) + "\rUnable to read the rows back from the temporary file");
}

} // namespace

TScannedRows::TScannedRows() = default;

TScannedRows::~TScannedRows() { Discard(); }

bool TScannedRows::Start(const std::vector<int>& Fields, bool Formatted) {
    Discard();
    if (Fields.empty()) return false;
    file_ = std::tmpfile();
    if (!file_) return false;
    formatted_ = Formatted;
    slots_ = Fields.size();
    const int maxField = *std::max_element(Fields.begin(), Fields.end());
    fieldSlot_.assign(static_cast<std::size_t>(std::max(0, maxField + 1)), -1);
    for (std::size_t s = 0; s < Fields.size(); ++s) {
        const int f = Fields[s];
        if (f >= 0 && fieldSlot_[static_cast<std::size_t>(f)] < 0)
            fieldSlot_[static_cast<std::size_t>(f)] = static_cast<int>(s);
    }
    buf_.reserve(BufferBytes + BufferBytes / 2);
    return true;
}

void TScannedRows::AddText(std::string_view Text) {
    // The text goes straight into the buffer after its length: seven bits a
    // byte, the high bit set on every byte but the last (one byte for a
    // text shorter than 128 bytes).
    auto n = static_cast<uint32_t>(Text.size());
    if (n < 0x80) [[likely]] {
        buf_.push_back(static_cast<char>(n));
    } else {
        char head[5];
        std::size_t k = 0;
        for (; n >= 0x80; n >>= 7) head[k++] = static_cast<char>(n | 0x80);
        head[k++] = static_cast<char>(n);
        buf_.append(head, k);
    }
    buf_.append(Text.data(), Text.size());
    ++rowTexts_;
}

void TScannedRows::EndRow() {
    if (!Recording()) return;
    // A row whose texts do not match the fields cannot be read back.
    if (rowTexts_ != slots_) {
        Discard();
        return;
    }
    ++rows_;
    rowTexts_ = 0;
    if (buf_.size() >= BufferBytes && !FlushBuffer()) Discard();
}

bool TScannedRows::FlushBuffer() {
    // The file is written through its handle only, so that what the stream
    // of the file buffers never mixes in.
    if (!writer_) writer_ = std::make_unique<TBackgroundWriter>(fileno(file_));
    const bool written = writer_->Hand(buf_) == 0;
    if (buf_.capacity() < BufferBytes) buf_.reserve(BufferBytes + BufferBytes / 2);
    return written;
}

bool TScannedRows::WaitForWrites() {
    if (!writer_) return true;
    const bool written = writer_->Wait() == 0;
    writer_.reset();
    return written;
}

void TScannedRows::Finish(bool AllRows) {
    if (!Recording()) return;
    if (!AllRows || rowTexts_ != 0 || !FlushBuffer() || !WaitForWrites()) {
        Discard();
        return;
    }
    complete_ = true;
}

void TScannedRows::Discard() {
    writer_.reset();
    if (file_) std::fclose(file_);
    file_ = nullptr;
    complete_ = false;
    rows_ = read_ = 0;
    fieldSlot_.clear();
    slots_ = 0;
    spans_.clear();
    rowTexts_ = 0;
    std::string().swap(buf_);
    pos_ = end_ = 0;
    text_ = nullptr;
}

int TScannedRows::Slot(int Field, bool Formatted) const {
    if (!Complete() || Formatted != formatted_ || Field < 0 || static_cast<std::size_t>(Field) >= fieldSlot_.size())
        return -1;
    return fieldSlot_[static_cast<std::size_t>(Field)];
}

bool TScannedRows::Rewind() {
    if (!Complete()) return false;
    read_ = 0;
    pos_ = end_ = 0;
    if (std::fseek(file_, 0, SEEK_SET) != 0) ReadFailed();
    return true;
}

bool TScannedRows::Fill(std::size_t Bytes) {
    if (end_ - pos_ >= Bytes) return true;
    // The rest of the last read moves to the front; the buffer keeps its
    // size, so that it is not filled with zeros again before every read.
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    if (buf_.size() < std::max(Bytes, BufferBytes)) buf_.resize(std::max(Bytes, BufferBytes));
    end_ += std::fread(buf_.data() + end_, 1, buf_.size() - end_, file_);
    return end_ >= Bytes;
}

bool TScannedRows::NextRow() {
    if (!Complete() || read_ >= rows_) return false;
    // The places of the row's texts are counted from the row's start, which
    // stays at pos_ while Fill moves the rest of the buffer to its front.
    spans_.resize(slots_);
    std::size_t at = 0;
    for (TSpan& span : spans_) {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (end_ - pos_ <= at && !Fill(at + 1)) ReadFailed();
            const auto b = static_cast<unsigned char>(buf_[pos_ + at++]);
            n |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (b < 0x80) break;
            if (shift >= 28) ReadFailed();
        }
        if (end_ - pos_ < at + n && !Fill(at + n)) ReadFailed();
        span = TSpan{static_cast<uint32_t>(at), n};
        at += n;
    }
    text_ = buf_.data() + pos_;
    pos_ += at;
    ++read_;
    return true;
}

} // namespace trx
