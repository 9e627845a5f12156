// The dialog's check of its page-range fields.
#include "engine/page_range.h"

#include "engine/print_settings.h"
#include "framework/forms/dialogs.h"

namespace trx {

// Beeps and warns with examples of valid page numbers, adding the "Y-X" forms only when there are
// two or more pages across, then focuses the field at fault.
void TPrintSettings::ShowPageNumError(TPageRangeFields& Fields, bool From) const {
    MessageBeep(MB_OK);
    std::string text = "Page number is invalid\rExamples:\r4";
    if (PagesAcross >= 2) text += "\r1-3\r5-2";
    MessageDlg(text, TMsgDlgType::mtWarning, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    Fields.FocusField(From);
}

// Returns true with no check when Check is false. From is checked before To, so when both are bad
// the From field gets the focus.
bool TPrintSettings::ChkPageRange(bool Check, TPageRangeFields& Fields) {
    if (!Check) return true;
    const std::string from = Fields.FromText();
    const std::string to = Fields.ToText();
    if (!TPageCursor::ChkForNumericPageNum(from)) {
        ShowPageNumError(Fields, true);
        return false;
    }
    if (!TPageCursor::ChkForNumericPageNum(to)) {
        ShowPageNumError(Fields, false);
        return false;
    }
    // Pages compare as Y + X/10000: "2-3" gives 2.0003 and "3" gives 3.0, so From "2-3" to "3"
    // passes.
    if (TPageCursor::CnvtPageNumStrToDouble(from) > TPageCursor::CnvtPageNumStrToDouble(to)) {
        MessageDlg("\"From Page#\" must be less than or equal \"To Page#\"", TMsgDlgType::mtWarning,
                   TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        Fields.FocusField(true);
        return false;
    }
    return true;
}

} // namespace trx
