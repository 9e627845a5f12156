/*
 * Drives the spooler's raw-document calls for one run and keeps flags of what it opened and
 * started, so that Close ends only those. Open gets the printer, then starts a RAW document; when
 * the start is refused, it closes the printer before raising.
 */
#include "engine/raw_spool.h"

#include "engine/trx_errors.h"
#include "framework/core/strings.h"

namespace trx {

namespace {

// The text follows the printing-error prefix and the spooler heading, after a carriage return.
std::string SpoolerError(const std::string& Text) {
    return std::string(PrintingErrorPrefix) + "Print Spooler Error **\r" + Text;
}

} // namespace

void TRawSpool::Open(const std::string& Device, const std::string& DocName) {
    SpoolHandle = 0;
    if (!OpenPrinterA(Device, SpoolHandle))
        throw ETrxPrtError(SpoolerError("Unable to get printer for spooling (WinSpool.OpenPrinter)"));
    printerOpen_ = true;
    if (!StartDocPrinterA(SpoolHandle, 1, TDocInfo1{DocName, "", "RAW"})) {
        // Undoes the open, so nothing is left open behind the error.
        printerOpen_ = false;
        ClosePrinter(SpoolHandle);
        SpoolHandle = 0;
        throw ETrxPrtError(
            SpoolerError("Using Fast Printer Text. Unable to start document printing (StartDocPrinter)"));
    }
    docStarted_ = true;
}

void TRawSpool::StartPage(int PageY) {
    if (!StartPagePrinter(SpoolHandle))
        throw ETrxPrtError(SpoolerError("Unable to start a page (StartPagePrinter). Page:" + IntToStr(PageY)));
    pageStarted_ = true;
}

void TRawSpool::WriteLine(const std::string& Line, int PageY) {
    if (WritePrinter(SpoolHandle, Line)) return;
    // The flag is cleared first, so Close will not end this page again.
    pageStarted_ = false;
    EndPagePrinter(SpoolHandle);
    throw ETrxPrtError(std::string(PrintingErrorPrefix) + "\rError writing to print spooler. Page:" + IntToStr(PageY));
}

void TRawSpool::EndPage(int PageY) {
    // Calling this with no page started, or twice, does nothing.
    if (!pageStarted_) return;
    pageStarted_ = false;
    if (!EndPagePrinter(SpoolHandle))
        throw ETrxPrtError(SpoolerError("Unable to end the page (EndPagePrinter). Page:" + IntToStr(PageY)));
}

void TRawSpool::Close(const std::function<void(const std::string&)>& Fail) {
    if (pageStarted_ && !EndPagePrinter(SpoolHandle)) Fail(SpoolerError("Unable to end the page (EndPagePrinter)"));
    if (docStarted_ && !EndDocPrinter(SpoolHandle))
        Fail(SpoolerError("Unable to end document printing (EndDocPrinter)"));
    if (!ClosePrinter(SpoolHandle)) Fail(SpoolerError("Unable to close the printer (ClosePrinter)"));
    // Once every call has been tried, the flags and handle are cleared for the next run.
    Forget();
    SpoolHandle = 0;
}

} // namespace trx
