// Where one run's output goes and what the run opened there: the
// destination flags the dialog and the printer set-up derive from the
// settings, the canvas drawn on, the text or export file, the raw spooler
// of fast printer text, and whether a printed page is on the current sheet.
// The run's routines (output_destinations.cpp) decide when to open, write
// and close; this class keeps the handles and flags consistent.
#pragma once

#include <string>

#include "engine/raw_spool.h"
#include "engine/text_page.h"
#include "framework/core/text_file.h"
#include "framework/printing/graphics.h"

namespace trx {

class TRunOutput {
public:
    explicit TRunOutput(TCanvas* Canvas) : canvas_(Canvas) {}
    TRunOutput(const TRunOutput&) = delete;
    TRunOutput& operator=(const TRunOutput&) = delete;

    // ---- The destination ----
    // The destination chosen: at most one is true; none when the choice is
    // no destination at all. ToFile follows from the three files.
    void SetDest(bool Printer, bool TextFile, bool RTFFile, bool ExportFile) {
        toPrinter_ = Printer;
        toTextFile_ = TextFile;
        toRTFFile_ = RTFFile;
        toExportFile_ = ExportFile;
    }
    void SetSnapShot(bool SnapShot) { isSnapShot_ = SnapShot; }
    void SetFastPrinterText(bool Fast) { useFastPrinterText_ = Fast; }
    void SetCanvas(TCanvas* Canvas) { canvas_ = Canvas; }
    bool ToTextFile() const { return toTextFile_; }
    bool ToRTFFile() const { return toRTFFile_; }
    bool ToExportFile() const { return toExportFile_; }
    bool ToFile() const { return toTextFile_ || toRTFFile_ || toExportFile_; }
    bool IsSnapShot() const { return isSnapShot_; }
    bool ToPrinter() const { return toPrinter_; }
    bool UseFastPrinterText() const { return useFastPrinterText_; }
    TCanvas* Canvas() const { return canvas_; }

    // ---- What a run opened ----
    TTextFile& OutFile() { return outFile_; }
    TRawSpool& Spool() { return spool_; }
    // Forgets what an earlier run started on the sheet and the spooler.
    void Reset() {
        sheetStarted_ = false;
        spool_.Forget();
    }
    // Opens the text or export file Name, appended to or written anew; the
    // file's I/O result.
    int OpenFile(const std::string& Name, bool Append);
    // Closes the file when it is open, after a form feed when FormFeed; a
    // failure to write what was still buffered is raised.
    void CloseFile(bool FormFeed);
    // A printed page of graphic output: it is on the sheet when the sheet
    // is the printer's.
    void GraphicPageStarted() { sheetStarted_ = toPrinter_; }
    bool SheetStarted() const { return sheetStarted_; }
    // The sheet was ended with the document or the spooler's page.
    void SheetEnded() { sheetStarted_ = false; }
    // Ends the sheet of the page printed before (page PrevPageY), when
    // there is one.
    void EndSheet(int PrevPageY);
    // Hands the text page Page (page PageY) to the raw spooler, the file or
    // the printer's canvas, one line of LineHt pixels under the other; with
    // FormFeed a page of two lines or more of raw text or a file starts with
    // a form feed.
    void WriteTextPage(TTextPage& Page, bool FormFeed, int PageY, int LineHt);

private:
    TTextFile outFile_; // the text or export file of the run
    TRawSpool spool_; // the spooler's printer of fast printer text, with what was started on it
    TCanvas* canvas_; // drawn on: the printer's canvas unless a test or a view gives another; not owned
    bool toTextFile_ = false; // the destination is a text file
    bool toRTFFile_ = false; // the destination is a rich-text file
    bool toExportFile_ = false; // the destination is a delimited export file
    bool isSnapShot_ = false; // the run prints a snapshot of the window
    bool toPrinter_ = false; // the destination is the printer
    bool useFastPrinterText_ = false; // text goes to the spooler as raw printer text
    // A printed page went to the current sheet; the next printed page
    // starts a new sheet first.
    bool sheetStarted_ = false;
};

} // namespace trx
