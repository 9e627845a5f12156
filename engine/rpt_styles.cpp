// The style model: its option table, the region style lists and the fonts,
// pens and brushes that they put on the output canvas.
#include "engine/rpt_styles.h"

#include "engine/print_settings.h"
#include "engine/report_settings.h"
#include "engine/shared_routines.h"
#include "framework/core/strings.h"

namespace trx {

// Stays nullptr until a run installs its styles.
TRptStyles* RptStyles = nullptr;

namespace {

// Returns a pointer into the map, which keeps ownership, or nullptr for an unknown key.
template <class T>
T* FindStyle(const std::map<std::string, std::unique_ptr<T>>& List, const std::string& Key) {
    auto it = List.find(Key);
    return it == List.end() ? nullptr : it->second.get();
}

} // namespace

TRptStyles::TRptStyles() {
    using Q = TStyleOutputQuality;
    using K = TStyleObjType;
    // The quality sets are graphical only, both, line-draw only and empty; the object-type sets
    // are used the same way.
    const TStyleOutputQualitys G{Q::soqGraphical}, GL{Q::soqGraphical, Q::soqLinedraw}, L{Q::soqLinedraw}, none;
    const TStyleObjTypes grid{K::sotGrid}, both{K::sotGrid, K::sotTree}, tree{K::sotTree}, no;
    auto set = [this](TStyleOptNdx n, const char* caption, TStyleOutputQualitys q, TStyleObjTypes k) {
        // Every option starts with Value false.
        StyleOpts[n] = TStyleOpt{false, caption, q, k};
    };
    using S = TStyleOptNdx;
    set(S::soFieldFormat, "Field Format", GL, grid);
    set(S::soFont, "Font", G, both);
    set(S::soFontSize, "Font Size", G, both);
    set(S::soFontColor, "Font Color", G, both);
    set(S::soFontStyle, "Font Style", G, both);
    set(S::soShading, "Shading", G, no);
    set(S::soHorizontalLines, "Horizontal Lines", GL, grid);
    set(S::soGrpBrkLines, "Group Break Lines", GL, grid);
    set(S::soVerticalLines, "Vertical Lines", GL, grid);
    set(S::soBorders, "Borders", GL, grid);
    set(S::soShareAdjBorders, "Share Adjacent Borders", L, grid);
    set(S::soColumnTitles, "Column Titles", GL, grid);
    set(S::soColumnTotals, "Column Totals", GL, no);
    set(S::soRowTitles, "", none, no);
    set(S::soLineNumbers, "Line Numbers", GL, both);
    set(S::soRowTotals, "", none, no);
    set(S::soEmptyRows, "Empty Rows", GL, no);
    set(S::soFormFeeds, "Form Feeds", L, both);
    set(S::soExpandAllNodes, "Expand all Nodes", GL, tree);
    set(S::so3D, "3D", G, no);
    for (auto& plane : MaxLineWids) plane.Fill(-1);
}

TRptStyles::~TRptStyles() { FreeAllRegStyles(true); }

void TRptStyles::FreeAllRegStyles(bool /*FreeLists*/) {
    // The lists are held by value and own their style objects; emptying them
    // frees every font, pen and brush. The lists themselves go with the object.
    FontList.clear();
    LineList.clear();
    FillList.clear();
}

// Region ordinal 3, roLine and 4 give "3,2,4"; the commas keep region 1 with column 12 apart from
// region 11 with column 2.
std::string TRptStyles::MakeRegListKeyStr(TRegNdx Reg, TRegObjNdx ObjNdx, int ColNdx) {
    return IntToStr(Ord(Reg)) + "," + IntToStr(Ord(ObjNdx)) + "," + IntToStr(ColNdx);
}

bool TRptStyles::LoadStyle(std::string& StyleName) {
    // The lists are emptied before any check, so every path leaves no region styles behind.
    FreeAllRegStyles(false);
    if (!ReportSettings) return false;
    if (ReportSettings->OutputQualityIsText() || ReportSettings->PrintWhat == TPrintWhat::pwWindowSnapShot) {
        StyleName.clear();
        return true;
    }
    return false;
}

// ---- Fonts -----------------------------------------------------------------

bool TRptStyles::GetFont(TRegNdx Reg, int ColNdx, bool Fallback, std::string& Name, int& Size, TFontStyles& Style,
                         TColor& Color) const {
    if (!ReportSettings) return false;
    // In text quality every region and column gets the same text font.
    if (TextQuality()) {
        Name = ReportSettings->TextFontName;
        Size = ReportSettings->TextFontSize;
        Style = CnvtIntToFontStyles(ReportSettings->TextFontStyle);
        Color = ReportSettings->TextFontColor;
        return true;
    }
    if (const TRegFontData* data = FindStyle(FontList, MakeRegListKeyStr(Reg, TRegObjNdx::roFont, ColNdx))) {
        ChkReplFont(data->Font, Name, Size, Style, Color);
        return true;
    }
    if (!Fallback) return false;
    // Region 7, column 3 is tried as 7/3, then 7/0, which tries the default region's column 0,
    // then default/3 and default/0 again; each recursion moves the column to 0 or the region to
    // rgDflt, so it ends.
    bool found = false;
    if (ColNdx != 0) found = GetFont(Reg, 0, Fallback, Name, Size, Style, Color);
    if (!found && Reg != TRegNdx::rgDflt) found = GetFont(TRegNdx::rgDflt, ColNdx, Fallback, Name, Size, Style, Color);
    return found;
}

void TRptStyles::ChkReplFont(const TFont& Font, std::string& Name, int& Size, TFontStyles& Style, TColor& Color) const {
    const TtrxReportSettings* rs = ReportSettings;
    // Each attribute comes from the style font when its option is on, else from the replacement
    // font; without a settings record the style font is used.
    Name = Opt(TStyleOptNdx::soFont) || !rs ? Font.Name() : rs->ReplFontName;
    Size = Opt(TStyleOptNdx::soFontSize) || !rs ? Font.Size() : rs->ReplFontSize;
    Style = Opt(TStyleOptNdx::soFontStyle) || !rs ? Font.Style() : CnvtIntToFontStyles(rs->ReplFontStyle);
    Color = Opt(TStyleOptNdx::soFontColor) || !rs ? Font.Color() : rs->ReplFontColor;
}

void TRptStyles::GetFontAttrib(const TFont& Font, std::string& Name, int& Size, TColor& Color, TFontStyles& Style) {
    Name = Font.Name();
    Size = Font.Size();
    Color = Font.Color();
    Style = Font.Style();
}

bool TRptStyles::SetFont(TRegNdx Reg, int ColNdx, bool InvertIfSame, bool Fallback) {
    if (TextQuality()) {
        // Every region prints in the text font: compared where it stands.
        const TtrxReportSettings& rs = *ReportSettings;
        if (PrintSettings && PrintSettings->Canvas())
            ApplyFont(rs.TextFontName, rs.TextFontSize, CnvtIntToFontStyles(rs.TextFontStyle), rs.TextFontColor,
                      InvertIfSame);
        return true;
    }
    std::string name;
    int size = 0;
    TFontStyles style;
    TColor color = clBlack;
    // Returns false only when no font is found; a missing canvas still counts as success.
    if (!GetFont(Reg, ColNdx, Fallback, name, size, style, color)) return false;
    if (!PrintSettings || !PrintSettings->Canvas()) return true;
    ApplyFont(name, size, style, color, InvertIfSame);
    return true;
}

void TRptStyles::ApplyFont(const std::string& Name, int Size, TFontStyles Style, TColor Color, bool InvertIfSame) {
    // Callers check PrintSettings and its canvas before calling.
    const int size = PrintSettings->ScaleFontSize(Size);
    TCanvas& canvas = *PrintSettings->Canvas();
    TFont& font = canvas.Font();
    if (font.Name() != Name) font.SetName(Name);
    if (font.Size() != size) font.SetSize(size);
    if (!(font.Style() == Style)) font.SetStyle(Style);
    if (font.Color() != Color) font.SetColor(Color);
    // Compares after the color is set; XOR flips the low 24 bits, so a font equal to a 0xFFFFFF
    // brush becomes 0.
    if (InvertIfSame && canvas.Brush().Color() == font.Color()) font.SetColor(font.Color() ^ 0xFFFFFF);
}

// ---- Lines and fills -------------------------------------------------------

bool TRptStyles::SetLine(bool UseStyle, TRegNdx Reg, TRegLineNdx LineNdx, bool /*Flag*/) {
    // Without a canvas the pen is left untouched.
    if (!PrintSettings || !PrintSettings->Canvas()) return false;
    TPen& pen = PrintSettings->Canvas()->Pen();
    const TRegLineData* data =
        UseStyle ? FindStyle(LineList, MakeRegListKeyStr(Reg, TRegObjNdx::roLine, Ord(LineNdx))) : nullptr;
    // With no style, the pen is made invisible and false tells the caller that no line applies.
    if (!data) {
        pen.SetColor(clNone);
        pen.SetStyle(TPenStyle::psClear);
        pen.SetWidth(0);
        return false;
    }
    pen.Assign(data->Pen);
    // A thin non-solid pen takes its width from WidThous, measured across the line: Y for
    // horizontal kinds, X for vertical ones. A pen whose Flag is false otherwise gets width 0.
    if (data->Pen.Style() != TPenStyle::psSolid && data->Pen.Width() <= 1) {
        const TXyDir dir = HorizontalLines.Contains(LineNdx) ? TXyDir::dY : TXyDir::dX;
        const TRunUnits& units = PrintSettings->Units;
        pen.SetWidth(units.CnvtThousToUnits(data->WidThous, units.CurUnits, dir, true));
    } else if (!data->Flag) {
        pen.SetWidth(0);
    }
    return true;
}

TBrush* TRptStyles::GetFill(bool UseStyle, TRegNdx Reg, int ColNdx, bool Fallback) {
    // The returned brush lives in FillList and stays valid only until the lists are cleared.
    if (!UseStyle || FillList.empty()) return nullptr;
    if (TRegFillData* data = FindStyle(FillList, MakeRegListKeyStr(Reg, TRegObjNdx::roFill, ColNdx))) {
        // Sets the stored brush itself, so the clear style persists for later lookups.
        if (!data->Flag) data->Brush.SetStyle(TBrushStyle::bsClear);
        return &data->Brush;
    }
    // Falls back only to column 0 of the same region, one step, never to rgDflt.
    if (Fallback && ColNdx != 0) return GetFill(UseStyle, Reg, 0, false);
    return nullptr;
}

void TRptStyles::SetFill(bool UseStyle, TRegNdx Reg, int ColNdx, bool Fallback) {
    if (!PrintSettings || !PrintSettings->Canvas()) return;
    TCanvas& canvas = *PrintSettings->Canvas();
    if (!UseStyle) {
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        return;
    }
    // A style with no fill found leaves the canvas brush as it was.
    if (TBrush* brush = GetFill(UseStyle, Reg, ColNdx, Fallback)) canvas.Brush().Assign(*brush);
}

} // namespace trx
