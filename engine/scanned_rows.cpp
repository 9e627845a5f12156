// A recording of the rows' cell texts in a temporary file: each row is the
// end offsets of its texts (one 32-bit number a text) and then the texts.
// The file is written and read through a buffer of its own, a row at a
// time into and from that buffer.
#include "engine/scanned_rows.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/trx_errors.h"

namespace trx {

namespace {

// The rows gathered before they go to the file, and read from it at once.
constexpr std::size_t BufferBytes = 1 << 16;

// The recording is the print's only copy of the rows: a print that cannot
// read it back fails rather than ending early.
[[noreturn]] void ReadFailed() {
    throw ETrxPrtError(std::string(PrintingErrorPrefix) + "\rUnable to read the rows back from the temporary file");
}

} // namespace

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
    // The row is written into the buffer where it goes: its offsets first,
    // filled in when the row ends, then its texts, each copied once.
    if (!rowOpen_) {
        rowOpen_ = true;
        rowStart_ = buf_.size();
        buf_.append(slots_ * sizeof(uint32_t), '\0');
    }
    buf_.append(Text);
    ends_.push_back(static_cast<uint32_t>(buf_.size() - rowStart_ - slots_ * sizeof(uint32_t)));
}

void TScannedRows::EndRow() {
    if (!Recording()) return;
    // A row whose texts do not match the fields cannot be read back.
    if (!rowOpen_ || ends_.size() != slots_) {
        Discard();
        return;
    }
    std::memcpy(buf_.data() + rowStart_, ends_.data(), slots_ * sizeof(uint32_t));
    ++rows_;
    ends_.clear();
    rowOpen_ = false;
    if (buf_.size() >= BufferBytes && !FlushBuffer()) Discard();
}

bool TScannedRows::FlushBuffer() {
    const bool written = std::fwrite(buf_.data(), 1, buf_.size(), file_) == buf_.size();
    buf_.clear();
    return written;
}

void TScannedRows::Finish(bool AllRows) {
    if (!Recording()) return;
    if (!AllRows || rowOpen_ || !FlushBuffer() || std::fflush(file_) != 0) {
        Discard();
        return;
    }
    complete_ = true;
}

void TScannedRows::Discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    complete_ = false;
    rows_ = read_ = 0;
    fieldSlot_.clear();
    slots_ = 0;
    ends_.clear();
    rowOpen_ = false;
    rowStart_ = 0;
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
    const std::size_t head = slots_ * sizeof(uint32_t);
    if (!Fill(head)) ReadFailed();
    ends_.resize(slots_);
    std::memcpy(ends_.data(), buf_.data() + pos_, head);
    if (!Fill(head + ends_.back())) ReadFailed();
    text_ = buf_.data() + pos_ + head;
    pos_ += head + ends_.back();
    ++read_;
    return true;
}

} // namespace trx
