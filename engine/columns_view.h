// What a window shows of the column scan and of the columns' placement
// (TObjInfo::CalcColWids, CalcColPosns, ResizeColWids): the engine knows no
// panel; the options dialog implements this. Runs without the dialog pass
// none.
#pragma once

namespace trx {

class TForm;

class TColumnsView {
public:
    virtual ~TColumnsView() = default;
    // The form that waits, disabled, while a scan with its progress window
    // runs (handed on to the run's progress), or nullptr.
    virtual TForm* ScanOwner() const = 0;
    // The columns now stand on PagesAcross pages across. ToPaper: the run
    // prints or writes a file, where more than one page across is a warning
    // (the preview shows every page across).
    virtual void ShowPagesAcross(int PagesAcross, bool ToPaper) = 0;
};

} // namespace trx
