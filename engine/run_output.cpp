// The run's output handles: the file, the sheet and the text page's way to
// the spooler, the file or the printer.
#include "engine/run_output.h"

#include "framework/core/file_handles.h"
#include "framework/printing/printer.h"

namespace trx {

int TRunOutput::OpenFile(const std::string& Name, bool Append) {
    outFile_.AssignFile(Name);
    if (Append)
        outFile_.Append();
    else
        outFile_.Rewrite();
    return outFile_.IOResult();
}

void TRunOutput::CloseFile(bool FormFeed) {
    if (outFile_.Mode() != fmOutput) return;
    if (FormFeed) outFile_.WriteLn("\f");
    outFile_.CloseFile();
    // Output still buffered reaches the file only now: a failure here
    // means the file is incomplete.
    InOutCheck(outFile_.IOResult());
}

void TRunOutput::EndSheet(int PrevPageY) {
    if (!sheetStarted_) return;
    sheetStarted_ = false;
    if (useFastPrinterText_) {
        spool_.EndPage(PrevPageY);
    } else if (toPrinter_ && Printer()->Printing()) {
        Printer()->NewPage();
    }
}

void TRunOutput::WriteTextPage(TTextPage& Page, bool FormFeed, int PageY, int LineHt) {
    if (FormFeed && (useFastPrinterText_ || ToFile()) && Page.Count() >= 2) Page.PutFormFeed();

    if (useFastPrinterText_) {
        spool_.StartPage(PageY);
        sheetStarted_ = true;
        // The printer's character set is code page 437.
        for (int i = 0; i < Page.Count(); ++i) spool_.WriteLine(Page.PrinterLine(i) + "\r\n", PageY);
    } else if (ToFile()) {
        Page.WriteTo(outFile_);
        InOutCheck(outFile_.IOResult());
    } else if (toPrinter_ && canvas_) {
        sheetStarted_ = true;
        int y = 0;
        for (int i = 0; i < Page.Count(); ++i, y += LineHt) canvas_->TextOut(0, y, Page.Line(i));
    }
}

} // namespace trx
