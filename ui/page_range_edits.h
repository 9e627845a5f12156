// The page-range check on two edits of a window (the options dialog's and
// the preview's): the run state's check with the edits as its fields.
#pragma once

namespace trx {

class TEdit;
class TPrintSettings;

// True when Check is false or both edits hold good pages with From not after
// To; otherwise warns, puts the focus on the edit at fault when it can take
// it, and gives false. Either edit may be nullptr (an empty text).
bool ChkPageRange(TPrintSettings& PS, bool Check, TEdit* FromEdit, TEdit* ToEdit);

} // namespace trx
