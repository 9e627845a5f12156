// Conversions between the text of a setting's value and the field it is
// held in.
#include "engine/setting_texts.h"

#include <vector>

#include "engine/shared_routines.h"
#include "framework/core/strings.h"

namespace trx {

namespace {

// The comma-separated integers of Text; false when fewer than Count fields
// are there or one of the first Count is not an integer. A field missing
// from a default counts as 0 (MissingAsZero).
bool SplitInts(const std::string& Text, int Count, bool MissingAsZero, std::vector<int>& Out) {
    // Every field starts at 0, so a field that a default lacks, or one that does not convert when
    // MissingAsZero is set, stays 0.
    Out.assign(static_cast<std::size_t>(Count), 0);
    std::size_t start = 0;
    for (int i = 0; i < Count; ++i) {
        // A start past the end means the text has run out. With "1,2" and Count 4, fields 2 and 3
        // land here and stay 0 for a default, or fail the split.
        if (start > Text.size()) {
            if (!MissingAsZero) return false;
            continue;
        }
        const std::size_t comma = Text.find(',', start);
        const std::size_t end = comma == std::string::npos ? Text.size() : comma;
        bool error = false;
        const int v = CnvtStrToInt(Text.substr(start, end - start), error);
        if (error && !MissingAsZero) return false;
        Out[static_cast<std::size_t>(i)] = error ? 0 : v;
        // Setting start to one past the end after the last field keeps a trailing comma apart:
        // "1," leaves start at 2, equal to the size, so an empty field is still read.
        start = comma == std::string::npos ? Text.size() + 1 : comma + 1;
    }
    return true;
}

} // namespace

TRptMemoNdx TSettingTexts::CnvtStrToRptMemoNdx(const std::string& Name) {
    for (int i = 0; i < RptMemoCount; ++i)
        if (SameText(Name, RptMemoNames[i])) return static_cast<TRptMemoNdx>(i);
    // A name that matches none of the memo names gives rmRptTi.
    return TRptMemoNdx::rmRptTi;
}

std::string TSettingTexts::CnvtRectToStr(const TRect& Rect) {
    return IntToStr(Rect.Left) + "," + IntToStr(Rect.Top) + "," + IntToStr(Rect.Right) + "," + IntToStr(Rect.Bottom);
}

int TSettingTexts::CnvtStrToIntDflt(const std::string& Text, const std::string& Default) {
    bool error = false;
    // Text first, then Default, then 0 when neither converts.
    int v = CnvtStrToInt(Text, error);
    if (!error) return v;
    v = CnvtStrToInt(Default, error);
    return error ? 0 : v;
}

std::string TSettingTexts::CnvtStrToStrDflt(const std::string& Text, const std::string& Default) {
    return Text.empty() ? Default : Text;
}

bool TSettingTexts::CnvtStrToBoolDflt(const std::string& Text, const std::string& Default) {
    // Only "0" and "1" count. Any other text, such as "" or "true", takes the default, which is
    // true only when it is exactly "1".
    if (Text == "0") return false;
    if (Text == "1") return true;
    return Default == "1";
}

TRect TSettingTexts::CnvtStrToRectDflt(const std::string& Text, const std::string& Default) {
    std::vector<int> v;
    // The second split's result is ignored. Text "1,2,3" fails for lack of a fourth field, and
    // Default "5,6" then gives 5,6,0,0.
    if (!SplitInts(Text, 4, false, v)) SplitInts(Default, 4, true, v);
    return TRect{v[0], v[1], v[2], v[3]};
}

TPoint TSettingTexts::CnvtStrToPointDflt(const std::string& Text, const std::string& Default) {
    std::vector<int> v;
    if (!SplitInts(Text, 2, false, v)) SplitInts(Default, 2, true, v);
    return TPoint{v[0], v[1]};
}

TDateTime TSettingTexts::CnvtStrToDateDflt(const std::string& Text, const std::string& Default) {
    const std::string s = Text.empty() ? Default : Text;
    // An empty text with an empty default gives 1 Jan 1980, not 0.
    if (s.empty()) return EncodeDate(1980, 1, 1);
    TDateTime v = 0;
    if (TryStrToDateTime(s, v)) return v;
    // The default is tried again only when the text was not empty and failed to convert.
    if (Default != s && TryStrToDateTime(Default, v)) return v;
    return 0;
}

} // namespace trx
