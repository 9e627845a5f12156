// The text page: texts and line characters written into its lines, the
// line characters of plain data rows kept for the rows after the first, and
// the page read in UTF-8 or code page 437.
#include "engine/text_page.h"

#include "framework/core/code_page_437.h"
#include "framework/core/strings.h"
#include "framework/core/text_file.h"

namespace trx {

namespace {

int AlignedBefore(TAlignment Align, int Room) {
    // This is the number of blanks before the text, with Room the spare cells. When centring, an
    // odd blank goes after: Room 5 gives 2 before and 3 after.
    if (Align == TAlignment::taRightJustify) return Room;
    if (Align == TAlignment::taCenter) return Room / 2;
    return 0;
}

// ASCII Text into the field of W cells at cell Col of Line, a line of one
// byte a cell: aligned among blanks, or its first W characters.
[[gnu::always_inline]] inline void PutAsciiFld(std::string& Line, std::string_view Text, int Col, TAlignment Align,
                                               int W) {
    // The line is widened with blanks so that the field, which ends at cell Col + W - 1, lies
    // inside it. Col 3 and W 4 need a line of 6.
    if (Length(Line) < Col + W - 1) Line.resize(static_cast<std::size_t>(Col + W - 1), ' ');
    char* field = Line.data() + (Col - 1);
    const int len = static_cast<int>(Text.size());
    // A text as wide as the field or wider fills it with its first W bytes, leaving nothing to
    // pad.
    if (len >= W) {
        std::memcpy(field, Text.data(), static_cast<std::size_t>(W));
        return;
    }
    const int before = AlignedBefore(Align, W - len);
    // The whole field is overwritten, so what stood there before is gone.
    std::fill_n(field, before, ' ');
    std::memcpy(field + before, Text.data(), static_cast<std::size_t>(len));
    std::fill_n(field + before + len, W - before - len, ' ');
}

// The line characters are kept as code page 437 bytes, and a UTF-8 line needs their UTF-8 text.
std::string_view LineChr(char Chr) { return Cp437CharToUtf8(static_cast<unsigned char>(Chr)); }

} // namespace

// ---- The lines -------------------------------------------------------------

std::string& TTextPage::Utf8PageLine(int Ndx) {
    std::string& line = PageLine(Ndx);
    if (IsUtf8Line(Ndx)) return line;
    if (utf8_.size() <= static_cast<std::size_t>(Ndx)) utf8_.resize(static_cast<std::size_t>(Ndx) + 1);
    utf8_[static_cast<std::size_t>(Ndx)] = true;
    // An ASCII line has the same bytes in both forms, so only the flag changes.
    if (!IsAscii(line)) {
        // Converted in the room of the line converted before, which takes
        // this line's room in turn.
        converted_.clear();
        AppendCp437AsUtf8(converted_, line);
        line.swap(converted_);
    }
    return line;
}

const std::string& TTextPage::PageLineUtf8(int Ndx, std::string& Scratch) const {
    const std::string& line = lines_[static_cast<std::size_t>(Ndx)];
    if (IsUtf8Line(Ndx) || IsAscii(line)) return line;
    Scratch.clear();
    AppendCp437AsUtf8(Scratch, line);
    return Scratch;
}

std::string TTextPage::Line(int Ndx) const {
    std::string scratch;
    return PageLineUtf8(Ndx, scratch);
}

std::string TTextPage::PrinterLine(int Ndx) const {
    const std::string& line = lines_[static_cast<std::size_t>(Ndx)];
    // A UTF-8 line is turned back to code page 437, and a line of one byte a cell is already in
    // it.
    return IsUtf8Line(Ndx) ? Utf8ToCp437(line) : line;
}

void TTextPage::Clear() {
    // The lines keep their room for the next page's.
    for (std::string& line : lines_) spare_.push_back(std::move(line));
    // The noted row line characters stop counting as Valid, so HasRowLines is false on the new
    // page until a row is noted again.
    lines_.clear();
    utf8_.clear();
    rowLines_.Noting = rowLines_.Valid = false;
}

void TTextPage::PutFormFeed() {
    // An empty page gets no form feed.
    if (!lines_.empty()) lines_.front().insert(0, 1, '\f');
}

void TTextPage::WriteTo(TTextFile& File) {
    // out_ keeps its room from page to page, and the file gets a single Write for the page.
    out_.clear();
    for (int i = 0; i < Count(); ++i) {
        const std::string& line = lines_[static_cast<std::size_t>(i)];
        if (IsUtf8Line(i) || IsAscii(line))
            out_ += line;
        else
            AppendCp437AsUtf8(out_, line);
        out_ += "\r\n";
    }
    File.Write(out_);
}

// ---- Texts -----------------------------------------------------------------

void TTextPage::PutFldStr(std::string_view Text, bool Ascii, int LineNdx, int Col, TAlignment Align, int W,
                          int TextWid) {
    // Col is clamped before W and LineNdx are checked. A W below 1 or a line above the page writes
    // nothing.
    if (Col < 1) Col = 1;
    if (W < 1 || LineNdx < 0) return;
    // ASCII text into a line of one byte a cell is copied directly, and the line stays one byte a
    // cell. Any other text turns the line into UTF-8.
    if (Ascii && !IsUtf8Line(LineNdx)) {
        PutAsciiFld(PageLine(LineNdx), Text, Col, Align, W);
        return;
    }
    // A text known to fit is written whole.
    int wid = TextWid;
    // An unknown or too large TextWid makes BytesInWidth cut Text to W cells and give its width,
    // from which the blanks before it are counted.
    const std::size_t bytes = TextWid >= 0 && TextWid <= W ? Text.size() : BytesInWidth(Text, W, &wid);
    cells_.PutCells(Utf8PageLine(LineNdx), LineNdx, Col, W, Text.substr(0, bytes), AlignedBefore(Align, W - wid), wid);
}

bool TTextPage::PutPlainText(std::string_view Text, const TRect& Rect, TAlignment Align) {
    const int W = Rect.Right - Rect.Left + 1;
    const int len = static_cast<int>(Text.size());
    // False sends the caller to the general path. Non-ASCII and control characters are refused
    // (High set, no caret test), and so is a text wider than W or a UTF-8 line.
    if (Rect.Top < 0 || W < 1 || Rect.Bottom < Rect.Top || len > W || IsUtf8Line(Rect.Top) ||
        HasStopChr(Text, false, true))
        return false;
    // An empty text succeeds without adding its line to the page.
    if (len == 0) return true;
    PutAsciiFld(PageLine(Rect.Top), Text, std::max(1, Rect.Left), Align, W);
    return true;
}

// ---- Line characters -------------------------------------------------------

void TTextPage::PutLineRun(char StartChr, char MidChr, char EndChr, int X1, int X2, int Y1, int Y2, int NewLineWid) {
    // A run is more than a row's single line characters, so the noted row cannot be copied.
    if (rowLines_.Noting) rowLines_.Failed = true;
    AddLinesTo(Y2, NewLineWid);
    // EndChr is replaced before the loop, so every line gets the same end character.
    const char endChr = EndChr != ' ' ? EndChr : MidChr;
    for (int y = Y1; y <= Y2; ++y) {
        std::string& s = lines_[static_cast<std::size_t>(y)];
        if (IsUtf8Line(y)) {
            run_.assign(LineChr(StartChr));
            const std::string_view mid = LineChr(MidChr);
            for (int x = X1 + 1; x < X2; ++x) run_ += mid;
            run_ += LineChr(endChr);
            cells_.PutCells(s, y, X1, X2 - X1 + 1, run_);
            continue;
        }
        if (Length(s) < X2) s.resize(static_cast<std::size_t>(X2), ' ');
        s[static_cast<std::size_t>(X1 - 1)] = StartChr;
        // MidChr fills cells X1+1 to X2-1: with X1 2 and X2 6, that is cells 3 to 5.
        if (X2 - X1 > 1) std::fill_n(s.begin() + X1, X2 - X1 - 1, MidChr);
        s[static_cast<std::size_t>(X2 - 1)] = endChr;
    }
}

void TTextPage::PutLineChr(char Chr, int X, int Y1, int Y2, int NewLineWid) {
    // Noting comes before AddLinesTo, so NoteRowLine still sees whether the row's line existed
    // before its first character.
    if (rowLines_.Noting) NoteRowLine(Chr, X, Y1, Y2);
    AddLinesTo(Y2, NewLineWid);
    for (int y = Y1; y <= Y2; ++y) {
        std::string& s = lines_[static_cast<std::size_t>(y)];
        if (IsUtf8Line(y)) {
            cells_.PutCells(s, y, X, 1, LineChr(Chr));
            continue;
        }
        if (Length(s) < X) s.resize(static_cast<std::size_t>(X), ' ');
        s[static_cast<std::size_t>(X - 1)] = Chr;
    }
}

// ---- The line characters of plain data rows --------------------------------

void TTextPage::StartRowLines(const TRowLinesPlace& Place) {
    rowLines_.Noting = true;
    rowLines_.Failed = rowLines_.Valid = false;
    rowLines_.Chrs.clear();
    rowLines_.Place = Place;
}

void TTextPage::NoteRowLine(char Chr, int X, int Y1, int Y2) {
    // The row's line must be new, made by its first line character.
    if (Y1 != Y2 || (rowLines_.Chrs.empty() && Count() > Y1)) rowLines_.Failed = true;
    rowLines_.Chrs.emplace_back(X, Chr);
}

void TTextPage::KeepRowLines(int NewLineWid) {
    rowLines_.Noting = false;
    // A row that wrote no line character keeps nothing.
    rowLines_.Valid = !rowLines_.Failed && !rowLines_.Chrs.empty();
    if (!rowLines_.Valid) return;
    std::string& line = rowLines_.Line;
    // The kept line is NewLineWid blanks, widened for a character further right. A later character
    // in the same cell overwrites an earlier one.
    line.assign(static_cast<std::size_t>(NewLineWid), ' ');
    for (const auto& [x, chr] : rowLines_.Chrs) {
        if (Length(line) < x) line.resize(static_cast<std::size_t>(x), ' ');
        line[static_cast<std::size_t>(x - 1)] = chr;
    }
}

void TTextPage::PutRowLines(int Ndx, int NewLineWid) {
    // When the page has at most Ndx lines, the blank lines above make the appended line land at
    // Ndx.
    AddLinesTo(Ndx - 1, NewLineWid);
    NewLine().assign(rowLines_.Line);
}

} // namespace trx
