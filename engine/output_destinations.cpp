// The destinations of a report: raw printer text through the spooler with
// the printer control strings, the printer's document, and text and export
// files; each text page goes to the one that is open.
#include <cctype>

#include "engine/obj_info.h"
#include "engine/print_settings.h"
#include "engine/protected_files.h"
#include "engine/report_settings.h"
#include "engine/rpt_styles.h"
#include "engine/trx_errors.h"
#include "framework/core/file_utils.h"
#include "framework/forms/dialogs.h"
#include "framework/printing/printer.h"

namespace trx {

namespace {

bool FormFeedsOn() { return RptStyles && RptStyles->Opt(TStyleOptNdx::soFormFeeds); }

// Whether the file is one the run reads or keeps: the database of the
// object to print (with its journals) or a file the settings storage uses.
bool IsRunInput(const std::string& FileName) {
    if (ObjInfo && ObjInfo->DataSet)
        for (const std::string& f : ObjInfo->DataSet->DatabaseFiles())
            if (IsSameFile(FileName, f)) return true;
    return IsProtectedFile(FileName);
}

// The message of an output file that cannot be opened (I/O result Code).
void ShowOpenFailure(const std::string& FileName, int Code) {
    MessageBeep(MB_ICONASTERISK);
    if (Code == ioSharingViolation)
        ShowMessage("Output file \"" + FileName + "\" is locked by another application\r\nI/O Error=" + IntToStr(Code) +
                    "\r\n\r\nSolution: Have the other application close the file or use a different output file "
                    "name");
    else
        ShowMessage("Cannot open output file \"" + FileName + "\"\r\nI/O Error=" + IntToStr(Code));
}

} // namespace

// ---- Printer control strings -----------------------------------------------

std::string TPrintSettings::CnvtStrToBinaryASCII(const std::string& Text) {
    std::string out;
    std::string digits;
    bool inNumber = false;
    char prev = '\0';
    // One blank after the end closes a number that ends the string.
    for (std::size_t i = 0; i <= Text.size(); ++i) {
        const bool end = i == Text.size();
        const char c = end ? ' ' : Text[i];
        if (inNumber) {
            if (!end && std::isdigit(static_cast<unsigned char>(c)) && digits.size() < 3) {
                digits += c;
                prev = c;
                continue;
            }
            if (!digits.empty()) {
                const int code = std::stoi(digits);
                if (code > 255)
                    throw Exception("Fast Printer Text Printer String:\r" + Text + "\r" +
                                    "has invalid ASCII character:" + digits +
                                    ". ASCII numbers must be between 0 and 255.");
                out += static_cast<char>(code);
            }
            inNumber = false;
            digits.clear();
        }
        if (end) break;
        if (c == '#' && prev != '#') {
            inNumber = true;
            prev = c;
            continue;
        }
        out += c;
        // "##" stands for one "#", which does not start a number after it.
        prev = c == '#' ? ' ' : c;
    }
    return out;
}

// ---- Opening and closing ---------------------------------------------------

bool TPrintSettings::OpenOutput() {
    Output.Reset();
    TtrxReportSettings* rs = ReportSettings;

    TRawSpool& Spool = Output.Spool();
    if (UseFastPrinterText()) {
        // The raw text goes to the printer the report uses.
        if (rs) Printer()->SetPrinterIndex(rs->DefaultPrinter ? -1 : GetPrinterNdx(rs->PrinterName));
        std::string device, driver, port;
        Printer()->GetPrinter(device, driver, port);
        Spool.Open(device, rs ? rs->ReportDesc : std::string());
        if (rs && !rs->InitPrinterStr.empty()) {
            const std::string init = CnvtStrToBinaryASCII(rs->InitPrinterStr);
            if (!init.empty() && !Spool.Write(init))
                throw ETrxPrtError(std::string(PrintingErrorPrefix) +
                                   "Using Fast Printer Text. Error writing printer initialization string to print "
                                   "spooler.");
        }
        return true;
    }

    if (ToPrinter()) {
        Printer()->Title = "Report: " + (rs ? rs->DialogTitle : std::string());
        // A printer that writes a file proposes the report's title as its name.
        Printer()->FileTitle = rs ? rs->DialogTitle : std::string();
        if (!IsSnapShot()) Printer()->BeginDoc();
        return true;
    }

    if (!ToFile())
        throw eTrxIntError(std::string(InternalErrorPrefix) +
                           "Open Output Internal Error **\rOutput destination not specified.");
    const std::string name = rs ? rs->OutputFileName : std::string();
    // Writing the report over what the run reads would destroy it: refused
    // as access denied, before anything is asked or opened.
    if (IsRunInput(name)) {
        ShowOpenFailure(name, ioAccessDenied);
        return false;
    }
    bool append = false;
    if (FileExists(name)) {
        switch (rs->IfOutputFileExists) {
        case TIfOutputFileExists::oeAppendToFile: append = true; break;
        case TIfOutputFileExists::oeAskUser: {
            const TModalResult answer = MessageDlg(
                "File \"" + name +
                    "\" already exists\rOverwrite this file?\r  Yes   : Overwrites\r"
                    "  No    : Appends to file\r  Cancel: Terminates Report",
                TMsgDlgType::mtWarning, TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, 700);
            if (answer == mrYes) {
                append = false;
            } else if (answer == mrNo) {
                append = true;
            } else {
                OperStatus = TOperStatus::osCancel;
                return false;
            }
            break;
        }
        default: break;
        }
    }
    const int io = Output.OpenFile(name, append);
    if (io == 0) return true;
    ShowOpenFailure(name, io);
    return false;
}

void TPrintSettings::CloseOutput() {
    TRawSpool& Spool = Output.Spool();
    if (Spool.IsOpen()) {
        // Whatever fails, the page, the document and the printer that were
        // started and opened are ended and closed; the first failure is
        // reported afterwards.
        std::string failure;
        auto fail = [&failure](const std::string& Message) {
            if (failure.empty()) failure = Message;
        };
        std::exception_ptr raised;
        if (Spool.DocStarted() && ReportSettings) {
            try {
                const std::string finish = CnvtStrToBinaryASCII(ReportSettings->FinishPrinterStr);
                if (!finish.empty() && !Spool.Write(finish))
                    fail(std::string(PrintingErrorPrefix) +
                         "Using Fast Printer Text. Error writing printer closing string to print spooler.");
            } catch (...) {
                raised = std::current_exception();
            }
        }
        Spool.Close(fail);
        Output.SheetEnded();
        if (raised) std::rethrow_exception(raised);
        if (!failure.empty()) throw ETrxPrtError(failure);
        return;
    }

    if (ToPrinter() && !UseFastPrinterText()) {
        Printer()->FileTitle.clear();
        if (Printer()->Printing()) {
            // A run that found no page to print (a page range beyond the
            // report) delivers nothing either: no blank sheet, and a file the
            // printer writes stays as it was.
            if (OperStatus == TOperStatus::osAbort || OperStatus == TOperStatus::osCancel || PagesOutput == 0) {
                Printer()->Abort();
                // The document is thrown away, and its pages with it: none of
                // them was printed, whatever the run laid out; nor was its file
                // written.
                TotalPagesOutput -= PagesOutput;
                PagesOutput = 0;
                if (!DestFile.empty() && DestName.ends_with(": " + DestFile))
                    DestName.resize(DestName.size() - DestFile.size() - 2);
                DestFile.clear();
            } else
                Printer()->EndDoc();
        }
        Output.SheetEnded();
        return;
    }

    Output.CloseFile(PagesOutput > 0 && ToFile() && FormFeedsOn());
}

// ---- One text page ---------------------------------------------------------

void TPrintSettings::OutputTextPage() {
    Output.WriteTextPage(TextPage, PagesOutput > 0 && FormFeedsOn(), Cursor.CurPage.Y, LineHt);
}

} // namespace trx
