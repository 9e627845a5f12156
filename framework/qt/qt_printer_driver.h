// The printer driver of real printers: every CUPS destination, and one
// printer that writes a PDF file. Documents are drawn with Qt into PDF: the
// PDF printer's goes to its file, a CUPS printer's is handed to CUPS as a
// print job when the document ends. Page sizes, orientation, resolution
// and the printable area come from Qt's printer devices.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/printing/printer_driver.h"
#include "tabrix_config.h"

namespace trx {

// The printer that writes a PDF file.
inline constexpr const char* PdfPrinterName = "PDF File";
// The environment variable naming the file the PDF printer writes.
inline constexpr const char* PdfFileVariable = "TRX_PDF_FILE";

// A paper a printer offers: its name as the desktop shows it ("A4",
// "Letter") and the device mode's paper for it.
struct TRX_API TPaperChoice {
    std::string Name;
    int PaperSize = DMPAPER_LETTER;
    int PaperWidth = 0; // tenths of a millimetre, for DMPAPER_USER
    int PaperLength = 0;
};
// The papers of a printer: a CUPS printer's own, else (the PDF printer, a
// printer CUPS knows no sizes of) the known paper sizes. Needs the Qt
// application object.
TRX_API std::vector<TPaperChoice> PaperChoices(const std::string& Printer);

// Makes the PDF printer of the process's printer write to FileName
// without asking; an empty name lets the user choose again. False when the
// process's printer does not print through a TQtPrinterDriver.
TRX_API bool SetPdfFile(const std::string& FileName);

class TRX_API TQtPrinterDriver : public TPrinterDriver {
public:
    TQtPrinterDriver();

    // The file the PDF printer writes, chosen by the program. When empty,
    // the environment variable TRX_PDF_FILE names it; without that, the
    // user is asked for each document, as a desktop's print to file does:
    // a save dialog proposing ProposedPdfFile, which asks before a file
    // is replaced. An existing file is replaced when the document ends,
    // and is left as it was when the document is aborted.
    std::string PdfFileName;
    // The folder the save dialog starts in. When empty, where the user
    // keeps documents: $XDG_DOCUMENTS_DIR, else the desktop's documents
    // folder when it exists, else the home folder.
    std::string DocumentsDir;
    // The file the program chose (PdfFileName, else TRX_PDF_FILE's); empty
    // when the user chooses.
    std::string ChosenPdfFile() const;
    // The file the save dialog proposes for a document whose file title is
    // FileTitle: the title (characters a file name cannot hold made "_")
    // + ".pdf" in DocumentsDir.
    std::string ProposedPdfFile(const std::string& FileTitle) const;
    // The file the last PDF document that ended was written to.
    const std::string& LastPdfFile() const { return last_pdf_file_; }

    // The CUPS destinations (sorted by name) and the PDF printer last.
    // Reading the list also forgets the page geometry measured so far.
    std::vector<TPrinterInfo> Printers() override;
    // The CUPS default destination, else the PDF printer.
    int DefaultPrinter() override;
    TDeviceMode DefaultDeviceMode(const std::string& Printer) override;
    std::optional<TPageGeometry> Geometry(const std::string& Printer, const TDeviceMode& Mode) override;
    // Measures with Qt's fonts once a graphical application object exists;
    // before that (a console program printing text) with the fixed-pitch
    // metrics of the framework, which need none.
    std::unique_ptr<TCanvasDevice> CreateInfoDevice(const std::string& Printer, const TDeviceMode& Mode) override;
    // The canvas draws through Qt: the graphical application object is made
    // now (EnsureQtApplication), so that what is laid out is measured in the
    // fonts it is drawn in.
    void PrepareDrawing() override;
    // The PDF printer asks when the program chose no file.
    bool AsksForFile(const std::string& Printer) override;
    // Raises EPrinter: SInvalidPrinter for a printer that is not there,
    // or a message naming the file or printer that cannot take the document.
    // Raises EPrintCancelled when the user cancels the choice of the file.
    std::unique_ptr<TPrintJob> StartDoc(const std::string& Printer, const TDeviceMode& Mode, const std::string& Title,
                                        const std::string& FileTitle) override;

private:
    struct TCupsPrinter {
        std::string Name;
        std::string MakeAndModel;
        std::string DeviceUri;
    };
    // The CUPS destination named Printer (ignoring case), or nothing.
    const TCupsPrinter* FindCups(const std::string& Printer);
    void LoadPrinters();
    // Portrait paper size in tenths of a millimetre for a set-up.
    void Paper(const std::string& Printer, const TDeviceMode& Mode, int& Width, int& Length);

    bool loaded_ = false;
    std::vector<TCupsPrinter> cups_;
    int cups_default_ = -1;
    // Geometry per printer, paper width and length, orientation.
    std::map<std::tuple<std::string, int, int, TPrinterOrientation>, TPageGeometry> geometry_;
    std::string last_pdf_file_;
};

} // namespace trx
