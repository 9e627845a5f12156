// The text of a report cell: titles, data, samples by field type, memo
// buffers and line numbers.
#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/obj_info.h"
#include "engine/print_settings.h"
#include "engine/report_settings.h"
#include "engine/rpt_styles.h"
#include "framework/core/compiler_warnings.h"
#include "framework/core/date_time.h"
#include "framework/core/format.h"
#include "framework/core/strings.h"
#include "framework/data/field.h"
#include "framework/grids/db_grid.h"
#include "framework/grids/decision_grid.h"
#include "framework/grids/string_grid.h"
#include "tabrix_config.h"

namespace trx {

namespace {

// Characters of the text font that fit in a width of thousandths of an inch;
// without a measured character there is no limit.
int64_t CharsInThous(int64_t Thous) {
    if (!PrintSettings) return std::numeric_limits<int64_t>::max();
    const TRunUnits& units = PrintSettings->Units;
    // The text font's character cell width is converted from pixels to thousandths. For example, a
    // 100-thousandths character in a width of 2000 gives 20 characters.
    const int charThous = units.CnvtPixToThous(units.CharCell[TXyDir::dX][TUnitsOfMeasure::umPix], TXyDir::dX);
    if (charThous <= 0) return std::numeric_limits<int64_t>::max();
    return Thous / charThous;
}

// Takes the blanks and control characters off the ends of Text, where it
// stands.
void TrimInPlace(std::string& Text) {
    // The tail is trimmed first, so the head scan stops at the new end and an all-blank text
    // becomes empty. The unsigned cast keeps bytes above 127, such as UTF-8 sequences, from
    // counting as blanks.
    std::size_t last = Text.size();
    while (last > 0 && static_cast<unsigned char>(Text[last - 1]) <= ' ') --last;
    Text.resize(last);
    std::size_t first = 0;
    while (first < last && static_cast<unsigned char>(Text[first]) <= ' ') ++first;
    if (first > 0) Text.erase(0, first);
}

// A count below zero gives an empty string, and the no-limit maximum from CharsInThous is held to
// 1,048,576 characters.
std::string Xs(int64_t Count) { return StringOfChar('x', static_cast<int>(std::clamp<int64_t>(Count, 0, 1 << 20))); }

} // namespace

std::string TObjInfo::GetColData(TRegPlaneNdx YPlane, int ColNdx, bool RealData) {
    std::string text;
    GetColData(YPlane, ColNdx, RealData, text);
    return text;
}

// When real data is asked for, text the scan already holds is returned as it is. Otherwise any
// earlier memo buffer is freed, so a memo read for another cell cannot be shown here. Columns or
// planes that cannot be read give "?".
void TObjInfo::GetColData(TRegPlaneNdx YPlane, int ColNdx, bool RealData, std::string& Text) {
    std::string_view scanned;
    if (RealData && GetScannedText(YPlane, ColNdx, scanned)) {
        Text.assign(scanned);
        return;
    }
    if (MemoBuf || MemoSize != 0) FreeMemoBuffer();
    TRX_GCC_BOGUS_RESTRICT_BEGIN
    auto unknown = [&Text] { Text.assign("?"); };
    TRX_GCC_BOGUS_RESTRICT_END
    if (ColNdx < 0 || ColNdx >= ColCount()) return unknown();
    const TColsListData& col = *ColsList[static_cast<std::size_t>(ColNdx)];
    const bool titles = YPlane == TRegPlaneNdx::plFirst;
    const bool data = YPlane == TRegPlaneNdx::plMiddle;

    // In the titles, "#" goes only on the last title row (Counter equal to Rows minus 1), so a
    // two-row title shows it on its second row.
    if (col.FldCalc == TFldCalc::fcLineNum) {
        if (titles) {
            const TPlaneRows* rows = RptStyles ? &RptStyles->PlaneRows[TRegPlaneNdx::plFirst] : nullptr;
            TRX_GCC_BOGUS_RESTRICT_BEGIN
            Text.assign(rows && rows->Counter == rows->Rows - 1 ? "#" : "");
            TRX_GCC_BOGUS_RESTRICT_END
        } else {
            Text = FormatLineNum(PrintSettings ? PrintSettings->LineNum : 0);
        }
        return;
    }
    if (col.FldCalc == TFldCalc::fcUndefined) return unknown();

    switch (ObjType) {
    case TObjType::IsDBGrid: {
        // col.ColNdx indexes the grid's columns, while a memo is read through the data set's field
        // at col.FieldIndex.
        if (!DBGrid || col.ColNdx < 0 || col.ColNdx >= DBGrid->Columns().Count()) return unknown();
        TColumn* column = DBGrid->Columns().Items(col.ColNdx);
        TField* field = nullptr;
        if (titles) {
            Text = column->Title().Caption();
        } else if (!data) {
            unknown();
        } else if (!RealData) {
            Text = GetSampleDataTypeStr(col.FieldType, col.DataSize);
        } else if (col.FieldType == TFieldType::ftMemo && DataSet && col.FieldIndex >= 0 &&
                   col.FieldIndex < DataSet->FieldCount()) {
            GetMemoBuffer(DataSet->Fields(col.FieldIndex));
            Text.assign(MemoText());
        } else if ((field = column->Field())) {
            field->GetText(Text, true);
        } else {
            unknown();
        }
        return;
    }
    case TObjType::IsTable:
    case TObjType::IsQuery:
    case TObjType::IsDataSet: {
        if (!DataSet || col.FieldIndex < 0 || col.FieldIndex >= DataSet->FieldCount()) return unknown();
        TField* field = DataSet->Fields(col.FieldIndex);
        if (titles) {
            Text = field->DisplayName();
        } else if (!data) {
            unknown();
        } else if (!RealData) {
            Text = GetSampleDataTypeStr(col.FieldType, col.DataSize);
        } else if (col.FieldType == TFieldType::ftMemo) {
            GetMemoBuffer(field);
            Text.assign(MemoText());
        } else {
            // Record after record, in the room of the last text.
            field->GetText(Text, Formatted);
            // Blanks and control characters are cut from both ends of field text; memo text is not
            // trimmed.
            TrimInPlace(Text);
        }
        return;
    }
    case TObjType::IsStringGrid:
        if (!StringGrid) return unknown();
        // A string grid cell is taken from the current cell's row, with no title or sample
        // handling.
        Text = StringGrid->Cells(col.ColNdx, CurCell.Y);
        return;
#if TRX_USE_DEC_GRID
    case TObjType::IsDecGrid:
        if (!DecisionGrid) return unknown();
        Text = DecisionGrid->Cells(col.ColNdx, CurCell.Y);
        return;
#endif
    default: return unknown();
    }
}

// Gives sample text that stands for a field's widest value when measuring columns without real
// data. The date and time samples use the current clock.
std::string TObjInfo::GetSampleDataTypeStr(TFieldType FieldType, int DataSize) const {
    const bool fmt = Formatted;
    switch (FieldType) {
    case TFieldType::ftString: {
        // DataSize counts a terminator, so 101 gives 100 x's. In text units this is capped by
        // MaxStringColWid, for example 80, and otherwise by how many characters fit in the
        // thousandths width.
        const int64_t chars = static_cast<int64_t>(DataSize) - 1;
        if (!ReportSettings) return Xs(chars);
        if (PrintSettings && PrintSettings->Units.CurUnits == TUnitsOfMeasure::umTxt)
            return Xs(std::min<int64_t>(chars, ReportSettings->MaxStringColWid[TUnitsOfMeasure::umTxt]));
        return Xs(std::min(chars, CharsInThous(ReportSettings->MaxStringColWid[TUnitsOfMeasure::umThous])));
    }
    case TFieldType::ftSmallint: return fmt ? "32,333" : "32333";
    case TFieldType::ftInteger: return fmt ? "3,333,333,333" : "3333333333";
    case TFieldType::ftWord: return fmt ? "33,333" : "33333";
    case TFieldType::ftBoolean: return "yes";
    case TFieldType::ftFloat: return "123456.78";
    case TFieldType::ftCurrency: return fmt ? "$99,999,999.99" : "99999999.99";
    case TFieldType::ftBCD: return fmt ? "99,999,999.9999" : "99999999.9999";
    case TFieldType::ftDate: return DateToStr(Date());
    case TFieldType::ftTime: return TimeToStr(Time());
    case TFieldType::ftDateTime: return DateTimeToStr(Now());
    case TFieldType::ftAutoInc: return Format("%6d", {123456});
    case TFieldType::ftMemo:
    case TFieldType::ftFmtMemo:
        if (!ReportSettings) return {};
        if (TextQuality()) return Xs(ReportSettings->MaxMemoColWid[TUnitsOfMeasure::umTxt]);
        return Xs(CharsInThous(ReportSettings->MaxMemoColWid[TUnitsOfMeasure::umThous]));
    default: return {};
    }
}

// Reads the field's blob into MemoBuf, held only to what the report can show.
void TObjInfo::GetMemoBuffer(TField* Field) {
    FreeMemoBuffer();
    if (!Field || !Field->DataSet()) return;
    std::unique_ptr<TStream> stream = Field->DataSet()->CreateBlobStream(Field, TBlobStreamMode::bmRead);

    // The buffer holds the text the report can show and a terminating NUL.
    int64_t size = 0;
    // Text reports keep the column's width times its lines plus 5, for example 80 × 3 + 5 = 245,
    // so 244 bytes are read. Exports keep ExportMaxMemoLng plus 5.
    if (TextQuality()) {
        if (PrintSettings && PrintSettings->ToExportFile())
            size = static_cast<int64_t>(ReportSettings->ExportMaxMemoLng) + 5;
        else
            size = static_cast<int64_t>(ReportSettings->MaxMemoColWid[TUnitsOfMeasure::umTxt]) *
                       ReportSettings->MaxMemoLines +
                   5;
    } else {
        // Canvas output keeps the whole stream, with at least 5000 bytes of room.
        size = std::max<int64_t>(stream->Size(), 5000) + 1;
    }
    int64_t toRead = std::max<int64_t>(size - 1, 0);

    std::string text;
    char chunk[4096];
    // Reads in 4096-byte pieces and stops early when the stream returns nothing.
    while (toRead > 0) {
        const int want = static_cast<int>(std::min<int64_t>(toRead, sizeof chunk));
        const int got = stream->Read(chunk, want);
        if (got <= 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
        toRead -= got;
    }
    // MemoSize counts the terminating NUL.
    MemoSize = static_cast<int32_t>(text.size() + 1);
    MemoBuf = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(MemoBuf.get(), text.data(), text.size());
    MemoBuf[text.size()] = '\0';
}

void TObjInfo::FreeMemoBuffer() {
    MemoBuf.reset();
    MemoSize = 0;
}

std::string TObjInfo::FormatLineNum(int64_t Num) const { return Formatted ? FormatFloat(",#0", Num) : IntToStr(Num); }

// Right-justifies the number in Width columns, for example 42 in 5 as "   42". Longer numbers are
// returned whole.
std::string TObjInfo::FormatTxtLineNum(int64_t Num, int Width) {
    const std::string s = IntToStr(Num);
    return static_cast<int>(s.size()) < Width ? std::string(static_cast<std::size_t>(Width) - s.size(), ' ') + s : s;
}

std::string TObjInfo::GetMaxLineNumStr(bool Title) const {
    if (Title) return "#";
    // The widest line number is the first Digits characters of "2000000000", with Digits held to
    // 1..10. For example, 4 gives 2000, shown through FormatLineNum.
    const int digits = std::clamp<int>(Digits, 1, 10);
    return FormatLineNum(StrToInt(std::string("2000000000").substr(0, static_cast<std::size_t>(digits))));
}

} // namespace trx
