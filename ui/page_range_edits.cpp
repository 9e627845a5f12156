#include "ui/page_range_edits.h"

#include "engine/page_range.h"
#include "engine/print_settings.h"
#include "framework/forms/form.h"
#include "framework/forms/standard_controls.h"

namespace trx {

namespace {

// The edit takes the focus when it can; a field that cannot (hidden, on a
// closed form, or on a form that is not the active one, such as a dialog
// still setting itself up unseen) is simply left as it is.
void FocusEdit(TEdit* Edit) {
    const TCustomForm* form = Edit ? GetParentForm(Edit) : nullptr;
    if (form && form->Active() && Edit->CanFocus()) Edit->SetFocus();
}

class TPageRangeEdits : public TPageRangeFields {
public:
    TPageRangeEdits(TEdit* From, TEdit* To) : from_(From), to_(To) {}
    std::string FromText() const override { return from_ ? from_->Text() : std::string(); }
    std::string ToText() const override { return to_ ? to_->Text() : std::string(); }
    void FocusField(bool From) override { FocusEdit(From ? from_ : to_); }

private:
    TEdit* from_; // the From page's edit, may be nullptr
    TEdit* to_; // the To page's edit, may be nullptr
};

} // namespace

bool ChkPageRange(TPrintSettings& PS, bool Check, TEdit* FromEdit, TEdit* ToEdit) {
    TPageRangeEdits fields(FromEdit, ToEdit);
    return PS.ChkPageRange(Check, fields);
}

} // namespace trx
