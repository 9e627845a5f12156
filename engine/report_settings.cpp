/*
 * Implements the report-settings record and its memos: memo buffers that hold NUL-terminated text,
 * the clamping of a memo's position and width, and the conversion of thousandths to pixels for
 * memo margins and page measures. The record owns its memo slots through unique_ptr. It also
 * bounds measures read from a settings file and maps memo indexes to report regions and back.
 * LoadGlobalSettings resets the line-drawing tables to the built-in ones and then lets each stored
 * ini key override them; SaveGlobalSettings writes the same keys back. ReportSettings is the
 * global record that the style code and TextQuality read.
 */
#include "engine/report_settings.h"

#include <algorithm>
#include <cstring>

#include "engine/run_units.h"
#include "engine/shared_routines.h"
#include "engine/trx_errors.h"
#include "framework/core/compiler_warnings.h"
#include "framework/core/ini_file.h"

namespace trx {

// Stays nullptr until a run installs a record; TextQuality and the style code test it before
// reading through it.
TtrxReportSettings* ReportSettings = nullptr;

// ---- TRptMemo --------------------------------------------------------------

void TRptMemo::AllocMemoBuf(int Size) {
    // Freeing first means that a zero or negative Size ends with no buffer and BufLen 0, never a
    // stale length.
    FreeMemoBuf();
    if (Size <= 0) return;
    Buf = std::make_unique<char[]>(static_cast<std::size_t>(Size)); // zero-filled
    BufLen = Size;
}

void TRptMemo::FreeMemoBuf() {
    Buf.reset();
    BufLen = 0;
}

// WidPer 70 with XPosPer 50 sums to 120, so XPosPer becomes 30; WidPer 100 with XPosPer 90 pulls
// XPosPer to 0.
void TRptMemo::Validate() {
    WidPer = std::clamp(WidPer, 0, 100);
    XPosPer = std::clamp(XPosPer, 0, 90);
    if (XPosPer + WidPer > 100) XPosPer = 100 - WidPer;
}

// The left and right sides convert along X and the top and bottom along Y, so each axis uses its
// own pixel density.
void TRptMemo::CalcPixMemoMargins(const TRunUnits& Units) {
    auto cnvt = [&](int v, TXyDir dir) { return Units.CnvtThousToUnits(v, TUnitsOfMeasure::umPix, dir, false); };
    MarginPix.Left = cnvt(MarginThous.Left, TXyDir::dX);
    MarginPix.Right = cnvt(MarginThous.Right, TXyDir::dX);
    MarginPix.Top = cnvt(MarginThous.Top, TXyDir::dY);
    MarginPix.Bottom = cnvt(MarginThous.Bottom, TXyDir::dY);
}

std::string TRptMemo::Text() const {
    if (!Buf || BufLen <= 0) return {};
    // strnlen stops at BufLen, so a buffer with no NUL still yields at most BufLen characters; a
    // buffer of "abc" followed by three zeros gives "abc".
    return std::string(Buf.get(), strnlen(Buf.get(), static_cast<std::size_t>(BufLen)));
}

void TRptMemo::SetText(const std::string& Value) {
    // The buffer comes back zero-filled and only Value.size() bytes are copied, so the extra byte
    // stays the terminator: "Hi" gives BufLen 3 holding 'H', 'i', 0. A NUL inside Value cuts what
    // Text later returns.
    AllocMemoBuf(Length(Value) + 1);
    std::memcpy(Buf.get(), Value.data(), Value.size());
}

// ---- TtrxReportSettings ----------------------------------------------------

TtrxReportSettings::~TtrxReportSettings() {
    for (auto& m : RptMemos) m.reset();
}

const TGridLineDrawChrs& TtrxReportSettings::DefaultGridLineDrawChrs() {
    // The static is built once, on the first call, by the lambda; later calls return the same
    // table.
    static const TGridLineDrawChrs table = [] {
        TGridLineDrawChrs t{};
        const char* ascii[4] = {"+-----+ ", "| || || ", "|-||-+| ", "+-----+ "};
        const unsigned char ibm[4][8] = {
            {0xDA, 0xC4, 0xC2, 0xC2, 0xC4, 0xC2, 0xBF, 0x20},
            {0xB3, 0x20, 0xB3, 0xB3, 0x20, 0xB3, 0xB3, 0x20},
            {0xC3, 0xC4, 0xB3, 0xC3, 0xC4, 0xC5, 0xB4, 0x20},
            {0xC0, 0xC4, 0xC1, 0xC1, 0xC4, 0xC1, 0xD9, 0x20},
        };
        // Only the 8 visible characters of each ASCII row are copied, so the string literal's NUL
        // never lands in the table.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 8; ++c) {
                t[Ord(TLineDraw::ldASCII)][r][c] = ascii[r][c];
                t[Ord(TLineDraw::ldIBM)][r][c] = static_cast<char>(ibm[r][c]);
            }
        return t;
    }();
    return table;
}

const TTreeLineDrawChrs& TtrxReportSettings::DefaultTreeLineDrawChrs() {
    // Five characters per set, indexed by TTDChrs; as in the grid table, the literal's NUL is not
    // copied.
    static const TTreeLineDrawChrs table = [] {
        TTreeLineDrawChrs t{};
        const char* ascii = "-|++*";
        const unsigned char ibm[5] = {0xC4, 0xB3, 0xC0, 0xC3, 0xFE};
        for (int i = 0; i < 5; ++i) {
            t[Ord(TLineDraw::ldASCII)][i] = ascii[i];
            t[Ord(TLineDraw::ldIBM)][i] = static_cast<char>(ibm[i]);
        }
        return t;
    }();
    return table;
}

// Each limit applies only when its flag allows the change: with SmallestFontSize 6 and
// LargestFontSize 72, size 4 becomes 6 only under ShrinkToPage, and size 80 becomes 72 only under
// ExpandToPage.
int TtrxReportSettings::ValidateFontSize(int Size) const {
    if (Size < SmallestFontSize && ShrinkToPage) return SmallestFontSize;
    if (Size > LargestFontSize && ExpandToPage) return LargestFontSize;
    return Size;
}

std::string TtrxReportSettings::CnvtSnapShotSizeText(const std::string& Text) {
    // First letter of the first word, then of the second word from the right.
    const std::string first = ParseStr(Text, 1, " ", "");
    const std::string last = ParseStr(Text, -2, " ", "");
    // The code has zero, one or two letters, since an empty part adds nothing;
    // CnvtSnapShotSizeAbrev reads it back.
    std::string code;
    if (!first.empty()) code += first[0];
    if (!last.empty()) code += last[0];
    return code;
}

std::string TtrxReportSettings::CnvtSnapShotSizeAbrev(const std::string& Code) {
    // A missing letter becomes a space and falls to the else branch; "MP" gives the maximized
    // window with proportional scale, and an empty code gives both default texts.
    const char c1 = Code.size() >= 1 ? Code[0] : ' ';
    const char c2 = Code.size() >= 2 ? Code[1] : ' ';
    std::string s;
    if (c1 == 'C')
        s = "Current Window Size";
    else if (c1 == 'M')
        s = "Maximize Window";
    else
        s = "Current WIndow Size";
    s += " with ";
    if (c2 == 'P')
        s += "Proportional Scale";
    else if (c2 == 'S')
        s += "Same Scale";
    else if (c2 == 'T')
        s += "Print To Fit";
    else
        s += "Print to Fit";
    return s;
}

// Reads each thousandths member and writes its pixel member, so it must run after the thousandths
// are set. Column widths and the panel gap are horizontal and convert along X.
void TtrxReportSettings::CalcPixMeasurements(const TRunUnits& Units) {
    const auto pix = TUnitsOfMeasure::umPix;
    const auto thous = TUnitsOfMeasure::umThous;
    auto x = [&](int v) { return Units.CnvtDistToUnits(v, TUnitsOfMeasure::umPix, TXyDir::dX, false); };
    auto y = [&](int v) { return Units.CnvtDistToUnits(v, TUnitsOfMeasure::umPix, TXyDir::dY, false); };
    for (TUnitsArray<TRect>* r : {&PageMargin, &CellMargin}) {
        const TRect t = (*r)[thous];
        (*r)[pix] = TRect{x(t.Left), y(t.Top), x(t.Right), y(t.Bottom)};
    }
    MaxMemoColWid[pix] = x(MaxMemoColWid[thous]);
    MaxStringColWid[pix] = x(MaxStringColWid[thous]);
    InterPanelGap[pix] = x(InterPanelGap[thous]);
}

void TtrxReportSettings::BoundMeasurements() {
    // A million characters, lines or thousandths of an inch (some 80 feet)
    // is far beyond any page, yet a sum of several of them, or one times the
    // width of a character in pixels, still fits an integer.
    constexpr int Limit = 1000000;
    // PanelsAcrossPage 5000, for instance, becomes 1000; only the text and thousandths members are
    // bounded, and pixel members come from thousandths.
    auto bound = [](int32_t& V, int Lo, int Hi) { V = std::clamp<int32_t>(V, Lo, Hi); };
    auto boundRect = [&](TRect& R) {
        for (int32_t* side : {&R.Left, &R.Top, &R.Right, &R.Bottom}) bound(*side, -Limit, Limit);
    };
    for (const TUnitsOfMeasure u : {TUnitsOfMeasure::umTxt, TUnitsOfMeasure::umThous}) {
        boundRect(PageMargin[u]);
        boundRect(CellMargin[u]);
        for (TUnitsArray<int32_t>* m : {&InterPanelGap, &MaxStringColWid, &MaxMemoColWid})
            bound((*m)[u], -Limit, Limit);
    }
    for (int32_t* m : {&TxtCharsPageWid, &LinesPerpage}) bound(*m, -Limit, Limit);
    // Panels times the width of a panel.
    bound(PanelsAcrossPage, -1000, 1000);
    // Dereferences every slot, relying on the constructor having filled all of them.
    for (auto& memo : RptMemos) {
        boundRect(memo->MarginTxt);
        boundRect(memo->MarginThous);
    }
}

bool TtrxReportSettings::RptMemoExists(TRptMemoNdx Ndx, bool MustBeVisible) const {
    const int i = Ord(Ndx);
    // An index outside the array or an empty slot counts as no memo.
    if (i < 0 || i >= RptMemoCount || !RptMemos[i]) return false;
    const TRptMemo& m = *RptMemos[i];
    // BufLen 1 holds only the NUL, which is what SetText of an empty string leaves; a larger
    // zero-filled buffer still passes.
    if (!m.Buf || m.BufLen <= 1) return false;
    return !MustBeVisible || m.Visible;
}

// The inverse of CnvtRegNdxToRptMemoNdx; a value outside the enum, such as one cast from an
// integer, leaves the switch and reaches the throw.
TRegNdx TtrxReportSettings::CnvtRptMemoNdxToRegNdx(TRptMemoNdx Ndx) {
    switch (Ndx) {
    case TRptMemoNdx::rmRptTi: return TRegNdx::rgRptTiMem;
    case TRptMemoNdx::rmRptHdr: return TRegNdx::rgRptHdrMem;
    case TRptMemoNdx::rmPgTi: return TRegNdx::rgPgTiMem;
    case TRptMemoNdx::rmPgHdr: return TRegNdx::rgPgHdrMem;
    case TRptMemoNdx::rmPgFtr: return TRegNdx::rgPgFtrMem;
    case TRptMemoNdx::rmPgNum: return TRegNdx::rgPgNumMem;
    case TRptMemoNdx::rmRptFtr: return TRegNdx::rgRptFtrMem;
    case TRptMemoNdx::rmCopyright: return TRegNdx::rgCopyrightMem;
    }
    throw eTrxIntError(std::string(InternalErrorPrefix) + "[CnvTRptMemoNdxToRegNdx] RptMemoNdx:" + IntToStr(Ord(Ndx)) +
                       " is invalid");
}

// Regions that are not memo regions take the default branch and throw with their ordinal.
TRptMemoNdx TtrxReportSettings::CnvtRegNdxToRptMemoNdx(TRegNdx Region) {
    switch (Region) {
    case TRegNdx::rgRptTiMem: return TRptMemoNdx::rmRptTi;
    case TRegNdx::rgRptHdrMem: return TRptMemoNdx::rmRptHdr;
    case TRegNdx::rgPgTiMem: return TRptMemoNdx::rmPgTi;
    case TRegNdx::rgPgHdrMem: return TRptMemoNdx::rmPgHdr;
    case TRegNdx::rgPgFtrMem: return TRptMemoNdx::rmPgFtr;
    case TRegNdx::rgPgNumMem: return TRptMemoNdx::rmPgNum;
    case TRegNdx::rgRptFtrMem: return TRptMemoNdx::rmRptFtr;
    case TRegNdx::rgCopyrightMem: return TRptMemoNdx::rmCopyright;
    default: break;
    }
    throw eTrxIntError(std::string(InternalErrorPrefix) + "[CnvTRegNdxToRptMemoNdx] RegNdx:" + IntToStr(Ord(Region)) +
                       " is invalid");
}

// Page {X 2, Y 5} gives "5-2"; with X 0 or below only "5" is returned.
std::string TtrxReportSettings::FormatNonZeroPageNum(const TPoint& Page) {
    std::string s = IntToStr(Page.Y);
    TRX_GCC_BOGUS_RESTRICT_BEGIN
    if (Page.X > 0) s += "-" + IntToStr(Page.X);
    TRX_GCC_BOGUS_RESTRICT_END
    return s;
}

// ---- Global preferences ----------------------------------------------------

namespace {
const char* const GlobalIniName = "Tabrix.Ini";
const char* const GlobalSection = "Default";

// Pads with spaces and truncates to N: with N 5, "ab" becomes "ab   " and "abcdefg" becomes
// "abcde", so a short value never leaves old characters behind.
template <std::size_t N>
void StrToChars(const std::string& Value, std::array<char, N>& Chars) {
    Chars.fill(' ');
    std::copy_n(Value.begin(), std::min(Value.size(), N), Chars.begin());
}

template <std::size_t N>
std::string CharsToStr(const std::array<char, N>& Chars) {
    // Keeps all N characters, trailing spaces included.
    return std::string(Chars.begin(), Chars.end());
}

// The row number is appended with no separator: the IBM set with row 2 gives "Report-Grid IBM
// LineDraw2".
std::string GridKey(TLineDraw Set, int Row) {
    return std::string(Set == TLineDraw::ldIBM ? "Report-Grid IBM LineDraw" : "Report-Grid ASCII LineDraw") +
           IntToStr(Row);
}
} // namespace

// The defaults are loaded first because each ReadString uses the current characters as its
// fallback, so a missing key keeps the built-in row.
void TtrxReportSettings::LoadGlobalSettings() {
    const int ibm = Ord(TLineDraw::ldIBM), ascii = Ord(TLineDraw::ldASCII);
    TreeLineDrawChrs = DefaultTreeLineDrawChrs();
    GridLineDrawChrs = DefaultGridLineDrawChrs();
    TIniFile ini(GlobalIniName);
    ShowHint = ini.ReadBool(GlobalSection, "Show Hint", true);
    StrToChars(ini.ReadString(GlobalSection, "Report-Tree IBM LineDraw", CharsToStr(TreeLineDrawChrs[ibm])),
               TreeLineDrawChrs[ibm]);
    StrToChars(ini.ReadString(GlobalSection, "Report-Tree ASCII LineDraw", CharsToStr(TreeLineDrawChrs[ascii])),
               TreeLineDrawChrs[ascii]);
    for (int row = 0; row < 4; ++row) {
        StrToChars(
            ini.ReadString(GlobalSection, GridKey(TLineDraw::ldIBM, row), CharsToStr(GridLineDrawChrs[ibm][row])),
            GridLineDrawChrs[ibm][row]);
        StrToChars(
            ini.ReadString(GlobalSection, GridKey(TLineDraw::ldASCII, row), CharsToStr(GridLineDrawChrs[ascii][row])),
            GridLineDrawChrs[ascii][row]);
    }
}

// Writes the same keys, with the same GridKey names, that LoadGlobalSettings reads.
void TtrxReportSettings::SaveGlobalSettings() {
    const int ibm = Ord(TLineDraw::ldIBM), ascii = Ord(TLineDraw::ldASCII);
    TIniFile ini(GlobalIniName);
    ini.WriteBool(GlobalSection, "Show Hint", ShowHint);
    ini.WriteString(GlobalSection, "Report-Tree IBM LineDraw", CharsToStr(TreeLineDrawChrs[ibm]));
    ini.WriteString(GlobalSection, "Report-Tree ASCII LineDraw", CharsToStr(TreeLineDrawChrs[ascii]));
    for (int row = 0; row < 4; ++row)
        ini.WriteString(GlobalSection, GridKey(TLineDraw::ldIBM, row), CharsToStr(GridLineDrawChrs[ibm][row]));
    for (int row = 0; row < 4; ++row)
        ini.WriteString(GlobalSection, GridKey(TLineDraw::ldASCII, row), CharsToStr(GridLineDrawChrs[ascii][row]));
}

} // namespace trx
