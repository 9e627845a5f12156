// Raw printer text through the spooler for one run: the printer it opened,
// the document and the page it started, so that closing ends exactly those.
// Every refusal of the spooler is raised as an ETrxPrtError that names the
// spooler's call, and the page where one is concerned.
#pragma once

#include <functional>
#include <string>

#include "framework/printing/spooler.h"

namespace trx {

class TRawSpool {
public:
    TRawSpool() = default;
    TRawSpool(const TRawSpool&) = delete;
    TRawSpool& operator=(const TRawSpool&) = delete;

    // Forgets what an earlier run opened and started.
    void Forget() { printerOpen_ = docStarted_ = pageStarted_ = false; }
    // Opens the printer Device and starts a raw document named DocName.
    void Open(const std::string& Device, const std::string& DocName);
    bool IsOpen() const { return printerOpen_; }
    bool DocStarted() const { return docStarted_; }
    // Writes Bytes into the document; false when the spooler refuses.
    bool Write(const std::string& Bytes) { return WritePrinter(SpoolHandle, Bytes); }
    // Starts page PageY.
    void StartPage(int PageY);
    // Writes a line of page PageY; a refusal ends the page before it is raised.
    void WriteLine(const std::string& Line, int PageY);
    // Ends page PageY when a page was started.
    void EndPage(int PageY);
    // Ends the page and the document that were started and closes the
    // printer, whatever fails: Fail is told each failure, in that order.
    void Close(const std::function<void(const std::string&)>& Fail);

private:
    TPrinterHandle SpoolHandle = 0; // the printer while it is open, else 0
    bool printerOpen_ = false; // SpoolHandle is an open printer
    bool docStarted_ = false; // a document was started on it and not ended
    bool pageStarted_ = false; // a page was started in it and not ended
};

} // namespace trx
