/*
 * Prints through CUPS and Qt: every CUPS destination is offered, plus one printer that writes a
 * PDF file, and every document is drawn by Qt's PDF writer. TQtPrinterDriver reads the
 * destinations from cupsGetDests2 on first need. It turns a device mode into a Qt page layout
 * through PageSetupOf and caches the resulting page geometry per printer, paper and orientation.
 * StartDoc builds a TQtPrintJob, which opens a save file or a temporary file, paints pages through
 * a TQtCanvasDevice, and on EndDoc either commits the PDF or hands the temporary file to CUPS with
 * media, sides and copy options. Measuring devices use fixed-pitch metrics until a graphical Qt
 * application exists.
 */
#include "framework/qt/qt_printer_driver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "framework/core/file_utils.h"
#include "framework/core/format.h"
#include "framework/core/strings.h"
#include "framework/forms/dialogs.h"
#include "framework/printing/printer.h"
#include "framework/qt/qt_application.h"
#include "framework/qt/qt_canvas_device.h"

namespace trx {

namespace {

// The PDF printer draws at 1200 dpi with a quarter-inch edge all round.
constexpr int kPdfResolution = 1200;
// At 72 points per inch, 18 points is the quarter inch named above; it is applied to all four
// edges of the PDF printer's layout.
constexpr double kPdfMarginPoints = 18.0;

// Paper sizes a device mode can name, in the order they are preferred.
constexpr int kPaperSizes[] = {DMPAPER_LETTER,     DMPAPER_A4,     DMPAPER_LEGAL,     DMPAPER_A3,        DMPAPER_A5,
                               DMPAPER_TABLOID,    DMPAPER_LEDGER, DMPAPER_STATEMENT, DMPAPER_EXECUTIVE, DMPAPER_B4,
                               DMPAPER_B5,         DMPAPER_FOLIO,  DMPAPER_QUARTO,    DMPAPER_10X14,     DMPAPER_NOTE,
                               DMPAPER_ENV_9,      DMPAPER_ENV_10, DMPAPER_ENV_DL,    DMPAPER_ENV_C5,    DMPAPER_ENV_B5,
                               DMPAPER_ENV_MONARCH};

// Each byte becomes one Latin-1 character, so any byte sequence converts without failing.
QString FromBytes(const std::string& Text) {
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

// US imperial locales get Letter and all others A4; this is used where a printer gives no default
// paper.
QPageSize::PageSizeId LocalePaper() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

// The device mode's paper for a Qt page size: a paper size of the table
// when one has these dimensions (to a few tenths of a millimetre), else a
// user-defined size.
void SetPaper(TDeviceMode& Mode, const QPageSize& Size) {
    // Sizes go to tenths of a millimetre, the unit of PaperDimensions and DMPAPER_USER; A4's 210 x
    // 297 mm becomes 2100 x 2970.
    QSizeF mm = Size.size(QPageSize::Millimeter);
    const int width = qRound(mm.width() * 10);
    const int length = qRound(mm.height() * 10);
    // The first table entry within 3 tenths on both sides wins, so the table's order settles ties
    // between near sizes.
    for (int paper : kPaperSizes) {
        // A fresh probe asks PaperDimensions for one paper's size without touching Mode.
        TDeviceMode probe;
        probe.PaperSize = paper;
        int w = 0;
        int l = 0;
        if (PaperDimensions(probe, w, l) && std::abs(w - width) <= 3 && std::abs(l - length) <= 3) {
            Mode.PaperSize = paper;
            // A named paper carries no explicit dimensions, so any earlier user size is cleared.
            Mode.PaperWidth = 0;
            Mode.PaperLength = 0;
            return;
        }
    }
    // With no match, the rounded dimensions are stored; a 100 x 150 mm page becomes DMPAPER_USER
    // with 1000 and 1500.
    Mode.PaperSize = DMPAPER_USER;
    Mode.PaperWidth = width;
    Mode.PaperLength = length;
}

QPageSize PageSizeOf(int Width, int Length) {
    // Width and Length are in tenths of a millimetre; FuzzyMatch lets Qt return its standard size,
    // with that size's key and name, when the dimensions are close to one.
    return QPageSize(QSizeF(Width / 10.0, Length / 10.0), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

QPageLayout::Orientation ToQt(TPrinterOrientation Orientation) {
    return Orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Converts a layout to pixels at one resolution on both axes: the full rect is the physical page,
// and the paint rect is the printable area with its offset inside the page. Letter at 1200 dpi
// with 18-point margins gives a 10200 x 13200 page, offsets of 300 and a 9600 x 12600 printable
// area.
TPageGeometry GeometryOf(const QPageLayout& Layout, int Resolution) {
    QRect full = Layout.fullRectPixels(Resolution);
    QRect paint = Layout.paintRectPixels(Resolution);
    TPageGeometry g;
    g.PixelsPerInchX = Resolution;
    g.PixelsPerInchY = Resolution;
    g.PhysicalWidth = full.width();
    g.PhysicalHeight = full.height();
    g.PhysicalOffsetX = paint.x() - full.x();
    g.PhysicalOffsetY = paint.y() - full.y();
    g.PageWidth = paint.width();
    g.PageHeight = paint.height();
    return g;
}

// How a document is laid out: the page and its margins, the resolution,
// and the CUPS printer it goes to (none for the PDF printer).
struct TPageSetup {
    QPageLayout Layout;
    int Resolution = 0;
    // Empty only for the PDF printer; StartDoc picks the kind of job by this.
    std::string Destination;
};

// The PDF printer's set-up, or a CUPS printer's as Qt's printer device for
// it gives it; nothing when Qt does not know the printer.
std::optional<TPageSetup> PageSetupOf(const std::string& CupsPrinter, int Width, int Length,
                                      TPrinterOrientation Orientation) {
    // An empty name selects the PDF printer, whose layout is built directly without asking Qt
    // about any printer.
    if (CupsPrinter.empty()) {
        QPageLayout layout(PageSizeOf(Width, Length), ToQt(Orientation),
                           QMarginsF(kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints),
                           QPageLayout::Point);
        return TPageSetup{layout, kPdfResolution, ""};
    }
    const TQtCoreScope core;
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(CupsPrinter));
    if (info.isNull()) return std::nullopt;
    // The layout and resolution are read back from Qt's printer after the size and orientation are
    // set, so the margins are that device's rather than kPdfMarginPoints.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(PageSizeOf(Width, Length));
    printer.setPageOrientation(ToQt(Orientation));
    return TPageSetup{printer.pageLayout(), printer.resolution(), CupsPrinter};
}

// A file name from a document title.
std::string FileNameOf(const std::string& Title) {
    // Control characters, DEL and characters that file names on common systems reject become '_',
    // byte by byte; "Q1: Sales/Costs" becomes "Q1_ Sales_Costs.pdf".
    std::string name = Trim(Title);
    for (char& c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
            c = '_';
    }
    // An empty title, or one that would name the current or parent folder, becomes "document.pdf".
    if (name.empty() || name == "." || name == "..") name = "document";
    return name + ".pdf";
}

// A printer's measuring device. Qt measures fonts only in a graphical
// application; until there is one (a console program that prints text
// files, exports or fast printer text, which draw nothing) the framework's
// fixed-pitch metrics answer, as report text is set in a fixed pitch.
class TQtInfoDevice : public TMeasuringDevice {
public:
    // Both resolutions come from the geometry, so fixed-pitch measurements match the page that
    // will be drawn.
    explicit TQtInfoDevice(const TPageGeometry& Geometry)
        : geometry_(Geometry), fixed_(Geometry.PixelsPerInchX, Geometry.PixelsPerInchY) {}

    int PixelsPerInchX() const override { return geometry_.PixelsPerInchX; }
    int PixelsPerInchY() const override { return geometry_.PixelsPerInchY; }
    TTextMetric TextMetrics(const TFont& Font) override { return Measure().TextMetrics(Font); }
    TSize TextExtent(const TFont& Font, const std::string& Text) override { return Measure().TextExtent(Font, Text); }
    int FixedCharWidth(const TFont& Font) override { return Measure().FixedCharWidth(Font); }
    std::string FontFace(const TFont& Font) override { return Measure().FontFace(Font); }
    double CellAdvance(const TFont& Font) override { return Measure().CellAdvance(Font); }
    // Device capabilities are answered from the geometry alone, with no font measuring.
    int DeviceCaps(int Index) override { return GeometryDeviceCaps(geometry_, Index); }

private:
    // Decided on each call: once a graphical application appears, later calls switch to a Qt
    // canvas device. That device is made on first need, kept, and given no painter because it only
    // measures.
    TCanvasDevice& Measure() {
        if (!QtGuiApplicationExists()) return fixed_;
        if (!qt_) qt_ = std::make_unique<TQtCanvasDevice>(geometry_, nullptr);
        return *qt_;
    }

    TPageGeometry geometry_;
    TFixedPitchDevice fixed_;
    // Null until the first measurement after a graphical application exists.
    std::unique_ptr<TQtCanvasDevice> qt_;
};

// An empty path counts as no folder, so an unset variable falls through to the next choice.
bool IsDirectory(const QString& Path) { return !Path.isEmpty() && QFileInfo(Path).isDir(); }

// Where the user keeps documents: $XDG_DOCUMENTS_DIR, else the desktop's
// documents folder (user-dirs.dirs) when it is there, else the home folder.
// Never the working directory, which is wherever the program was started.
std::string UserDocumentsDir() {
    const QString variable = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
    // QFile::encodeName turns the path into the local 8-bit file-name encoding held by
    // std::string.
    if (IsDirectory(variable)) return QFile::encodeName(variable).toStdString();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (IsDirectory(documents)) return QFile::encodeName(documents).toStdString();
    return QFile::encodeName(QDir::homePath()).toStdString();
}

// The user's choice of the PDF file, starting from Proposal; raises
// EPrintCancelled when the user cancels.
std::string AskPdfFile(const std::string& Proposal) {
    TSaveDialog dialog(nullptr);
    dialog.Title = "Print to File";
    dialog.Filter = "PDF Files|*.pdf";
    dialog.DefaultExt = "pdf";
    dialog.InitialDir = ExtractFileDir(Proposal);
    dialog.FileName = Proposal;
    // The user is asked before an existing file is replaced, and the chosen folder must exist.
    dialog.Options =
        TOpenOptions{TOpenOption::ofHideReadOnly, TOpenOption::ofOverwritePrompt, TOpenOption::ofPathMustExist};
    // A cancelled dialog or a blank name both end printing before any file is opened.
    if (!dialog.Execute() || Trim(dialog.FileName).empty()) throw EPrintCancelled();
    return dialog.FileName;
}

// One document: drawn into PDF, which goes to its file or to CUPS.
class TQtPrintJob : public TPrintJob {
public:
    // The PDF printer's document, written to FileName.
    TQtPrintJob(const TPageGeometry& Geometry, const QPageLayout& Layout, int Resolution, const std::string& Title,
                const std::string& FileName, std::string* LastFile)
        : geometry_(Geometry), file_name_(FileName), last_file_(LastFile) {
        // QSaveFile writes beside the target and replaces it only on commit in EndDoc; Abort
        // cancels and leaves an existing file as it was.
        file_ = std::make_unique<QSaveFile>(QFile::decodeName(QByteArray::fromStdString(FileName)));
        if (!file_->open(QIODevice::WriteOnly))
            throw EPrinter(
                Format("Cannot write the PDF file \"%s\": %s", {FileName, file_->errorString().toStdString()}));
        // Begin runs only after the file has opened, because the PDF writer writes into it.
        Begin(Layout, Resolution, Title);
    }

    // A CUPS printer's document, handed to the destination when it ends.
    TQtPrintJob(const TPageGeometry& Geometry, const QPageLayout& Layout, int Resolution, const std::string& Title,
                const std::string& Destination, const TDeviceMode& Mode)
        : geometry_(Geometry), destination_(Destination), mode_(Mode), media_(Layout.pageSize().key().toStdString()) {
        // The temporary file is the spool file handed to CUPS; media_ keeps Qt's page size key for
        // the CUPS media option.
        file_ = std::make_unique<QTemporaryFile>();
        if (!file_->open(QIODevice::WriteOnly))
            throw EPrinter(Format("Cannot make the print file for printer \"%s\": %s",
                                  {Destination, file_->errorString().toStdString()}));
        Begin(Layout, Resolution, Title);
    }

    // A job destroyed without EndDoc or Abort still ends an active painter.
    ~TQtPrintJob() override {
        if (painter_.isActive()) painter_.end();
    }

    TCanvasDevice& StartPage() override {
        // The writer starts with its first page open, so only the second and later calls ask for a
        // new page.
        if (pages_ > 0 && !writer_->newPage()) throw EPrinter("The printer could not start a new page");
        ++pages_;
        page_->BeginPage();
        return *page_;
    }

    // Pages need no closing: the next page begins through newPage, and the last ends with the
    // painter in EndDoc.
    void EndPage() override {}

    void EndDoc() override {
        // Ending the painter finishes the PDF, which must happen before the commit or the flush so
        // that the file is complete.
        if (!painter_.end()) throw EPrinter("The printer could not finish the document");
        if (destination_.empty()) {
            // An empty destination means the PDF-printer constructor made the file, so it is a
            // QSaveFile.
            auto* save = static_cast<QSaveFile*>(file_.get());
            if (!save->commit())
                throw EPrinter(
                    Format("Cannot write the PDF file \"%s\": %s", {file_name_, save->errorString().toStdString()}));
            // LastPdfFile changes only after the commit has succeeded.
            if (last_file_) *last_file_ = file_name_;
            return;
        }
        // The file is flushed, not closed, because it must stay on disk for cupsPrintFile2.
        if (!file_->flush()) throw EPrinter(Format("Cannot make the print file for printer \"%s\"", {destination_}));
        Submit();
    }

    void Abort() override {
        if (painter_.isActive()) painter_.end();
        // qobject_cast yields null for the CUPS job's temporary file, which is not cancelled.
        if (auto* save = qobject_cast<QSaveFile*>(file_.get())) save->cancelWriting();
    }

    // A relative name is resolved against the current folder; a CUPS job reports no output file.
    std::string OutputFile() const override {
        if (file_name_.empty()) return {};
        const QString name = QFile::decodeName(QByteArray::fromStdString(file_name_));
        return QFile::encodeName(QFileInfo(name).absoluteFilePath()).toStdString();
    }

private:
    void Begin(const QPageLayout& Layout, int Resolution, const std::string& Title) {
        // The writer draws into file_, which must outlive it; members are destroyed in the order
        // page_, painter_, writer_, file_.
        writer_ = std::make_unique<QPdfWriter>(file_.get());
        writer_->setResolution(Resolution);
        writer_->setPageLayout(Layout);
        writer_->setTitle(FromBytes(Title));
        writer_->setCreator(QStringLiteral("Tabrix"));
        // Kept as UTF-8 for the CUPS job title, after each byte has been read as Latin-1.
        title_ = FromBytes(Title).toUtf8().toStdString();
        // The canvas device is made only once the painter is active, and it serves every page.
        if (!painter_.begin(writer_.get())) throw EPrinter("The printer could not start the document");
        page_ = std::make_unique<TQtCanvasDevice>(geometry_, &painter_);
    }

    void Submit() {
        cups_option_t* options = nullptr;
        int count = 0;
        // Without a key from Qt's page size, no media option is sent and the printer keeps its own
        // choice.
        if (!media_.empty()) count = cupsAddOption("media", media_.c_str(), count, &options);
        // DMDUP_VERTICAL maps to long-edge duplex and DMDUP_HORIZONTAL to short-edge; any other
        // value prints one-sided.
        const char* sides = mode_.Duplex == DMDUP_VERTICAL     ? "two-sided-long-edge"
                            : mode_.Duplex == DMDUP_HORIZONTAL ? "two-sided-short-edge"
                                                               : "one-sided";
        count = cupsAddOption("sides", sides, count, &options);
        // Copy options are sent only above one copy; 3 collated copies add copies=3 and
        // separate-documents-collated-copies.
        if (mode_.Copies > 1) {
            count = cupsAddOption("copies", IntToStr(mode_.Copies).c_str(), count, &options);
            count = cupsAddOption("multiple-document-handling",
                                  mode_.Collate == DMCOLLATE_TRUE ? "separate-documents-collated-copies"
                                                                  : "separate-documents-uncollated-copies",
                                  count, &options);
        }
        const QByteArray path = QFile::encodeName(file_->fileName());
        int job =
            cupsPrintFile2(CUPS_HTTP_DEFAULT, destination_.c_str(), path.constData(), title_.c_str(), count, options);
        // The options are freed before the error check, so a failed submission frees them too.
        cupsFreeOptions(count, options);
        // cupsPrintFile2 returns job id 0 on failure, with the reason in cupsLastErrorString.
        if (job == 0)
            throw EPrinter(Format("The printer \"%s\" did not take the document: %s",
                                  {destination_, std::string(cupsLastErrorString())}));
    }

    TPageGeometry geometry_;
    std::string file_name_; // the PDF printer's file
    std::string* last_file_ = nullptr;
    std::string destination_; // the CUPS printer
    TDeviceMode mode_;
    std::string media_;
    std::string title_;
    // A QSaveFile for the PDF printer, a QTemporaryFile for CUPS.
    std::unique_ptr<QFileDevice> file_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    std::unique_ptr<TQtCanvasDevice> page_;
    // Pages started so far, so that StartPage knows whether the writer's first page is still
    // unused.
    int pages_ = 0;
};

} // namespace

TQtPrinterDriver::TQtPrinterDriver() = default;

// PdfFileName wins over the environment variable; an empty result makes StartDoc ask the user.
std::string TQtPrinterDriver::ChosenPdfFile() const {
    if (!PdfFileName.empty()) return PdfFileName;
    const char* variable = std::getenv(PdfFileVariable);
    return variable ? variable : "";
}

std::string TQtPrinterDriver::ProposedPdfFile(const std::string& FileTitle) const {
    // An empty DocumentsDir is looked up again on each call; the title "Report" in folder D gives
    // D/Report.pdf.
    const std::string dir = DocumentsDir.empty() ? UserDocumentsDir() : DocumentsDir;
    return dir + "/" + FileNameOf(FileTitle);
}

// Works on the process's printer; when its driver is another kind, nothing changes and false comes
// back.
bool SetPdfFile(const std::string& FileName) {
    auto* driver = dynamic_cast<TQtPrinterDriver*>(&Printer()->Driver());
    if (!driver) return false;
    driver->PdfFileName = FileName;
    return true;
}

void TQtPrinterDriver::LoadPrinters() {
    // Clearing the geometry cache here is why reading Printers forgets the page geometry measured
    // so far.
    cups_.clear();
    cups_default_ = -1;
    geometry_.clear();
    cups_dest_t* dests = nullptr;
    int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance) continue; // instances are option sets of a printer listed already
        TCupsPrinter p;
        p.Name = d.name;
        const char* model = cupsGetOption("printer-make-and-model", d.num_options, d.options);
        const char* uri = cupsGetOption("device-uri", d.num_options, d.options);
        p.MakeAndModel = model ? model : "CUPS";
        p.DeviceUri = uri ? uri : "";
        // The index is taken before push_back, so it is the place the default printer gets in
        // cups_.
        if (d.is_default) cups_default_ = static_cast<int>(cups_.size());
        cups_.push_back(std::move(p));
    }
    cupsFreeDests(count, dests);
    // Marked as loaded even when CUPS gave no destinations, so an empty list is not read again on
    // every lookup.
    loaded_ = true;
}

// The returned pointer points into cups_ and is good only until LoadPrinters runs again.
const TQtPrinterDriver::TCupsPrinter* TQtPrinterDriver::FindCups(const std::string& Printer) {
    if (!loaded_) LoadPrinters();
    for (const TCupsPrinter& p : cups_)
        if (SameText(p.Name, Printer)) return &p;
    return nullptr;
}

std::vector<TPaperChoice> PaperChoices(const std::string& Printer) {
    // Qt's printer information needs the application object, so that object is made first.
    EnsureQtApplication();
    QList<QPageSize> sizes;
    if (Printer != PdfPrinterName) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(Printer));
        if (!info.isNull()) sizes = info.supportedPageSizes();
    }
    // The PDF printer, a printer Qt does not know and a printer with no sizes all fall back to the
    // table's papers, in the table's order.
    if (sizes.isEmpty())
        for (int paper : kPaperSizes) {
            TDeviceMode mode;
            mode.PaperSize = paper;
            int width = 0;
            int length = 0;
            if (PaperDimensions(mode, width, length)) sizes.push_back(PageSizeOf(width, length));
        }
    std::vector<TPaperChoice> choices;
    for (const QPageSize& size : sizes) {
        // Papers of one size under two numbers (Note and Letter) show once.
        const std::string name = size.name().toStdString();
        if (std::any_of(choices.begin(), choices.end(), [&](const TPaperChoice& c) { return c.Name == name; }))
            continue;
        TDeviceMode mode;
        // Each Qt size becomes the table's paper number, or a user size in tenths of a millimetre.
        SetPaper(mode, size);
        choices.push_back(TPaperChoice{name, mode.PaperSize, mode.PaperWidth, mode.PaperLength});
    }
    return choices;
}

std::vector<TPrinterInfo> TQtPrinterDriver::Printers() {
    LoadPrinters();
    std::vector<TPrinterInfo> r;
    for (const TCupsPrinter& p : cups_) r.push_back(TPrinterInfo{p.Name, p.MakeAndModel, p.DeviceUri});
    // The PDF printer always follows the CUPS destinations, at index cups_.size().
    r.push_back(TPrinterInfo{PdfPrinterName, "PDF", "FILE:"});
    return r;
}

int TQtPrinterDriver::DefaultPrinter() {
    if (!loaded_) LoadPrinters();
    // With no CUPS default the index is cups_.size(), the PDF printer's place in Printers; three
    // CUPS printers and no default give 3.
    return cups_default_ >= 0 ? cups_default_ : static_cast<int>(cups_.size());
}

TDeviceMode TQtPrinterDriver::DefaultDeviceMode(const std::string& Printer) {
    TDeviceMode mode;
    if (Printer == PdfPrinterName) {
        // The PDF printer's default paper follows the locale.
        SetPaper(mode, QPageSize(LocalePaper()));
        return mode;
    }
    const TCupsPrinter* p = FindCups(Printer);
    // An unknown printer gets a default-constructed TDeviceMode.
    if (!p) return mode;
    const TQtCoreScope core;
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(p->Name));
    QPageSize size = info.isNull() ? QPageSize() : info.defaultPageSize();
    // A printer Qt does not know, or one whose default size is invalid, gets the locale's paper.
    SetPaper(mode, size.isValid() ? size : QPageSize(LocalePaper()));
    // Only Qt's long-side and short-side modes map to duplex; all other modes, and an unknown
    // printer, give simplex.
    switch (info.isNull() ? QPrinter::DuplexNone : info.defaultDuplexMode()) {
    case QPrinter::DuplexLongSide: mode.Duplex = DMDUP_VERTICAL; break;
    case QPrinter::DuplexShortSide: mode.Duplex = DMDUP_HORIZONTAL; break;
    default: mode.Duplex = DMDUP_SIMPLEX; break;
    }
    return mode;
}

void TQtPrinterDriver::Paper(const std::string& Printer, const TDeviceMode& Mode, int& Width, int& Length) {
    // A paper the printer does not know prints on its own default paper.
    if (!PaperDimensions(Mode, Width, Length) && !PaperDimensions(DefaultDeviceMode(Printer), Width, Length)) {
        // When even the default mode has no dimensions, 215.9 x 279.4 mm is used.
        Width = 2159;
        Length = 2794;
    }
}

std::optional<TPageGeometry> TQtPrinterDriver::Geometry(const std::string& Printer, const TDeviceMode& Mode) {
    // The PDF printer has no CUPS entry; any other name must be a CUPS destination.
    const TCupsPrinter* cups = Printer == PdfPrinterName ? nullptr : FindCups(Printer);
    if (Printer != PdfPrinterName && !cups) return std::nullopt;
    int width = 0;
    int length = 0;
    Paper(Printer, Mode, width, length);
    // The key uses the name as CUPS spells it, so names that differ only in case share one entry.
    auto key = std::make_tuple(cups ? cups->Name : Printer, width, length, Mode.Orientation);
    auto it = geometry_.find(key);
    if (it != geometry_.end()) return it->second;
    std::optional<TPageSetup> setup = PageSetupOf(cups ? cups->Name : "", width, length, Mode.Orientation);
    // A failed set-up is not cached, so a later call asks Qt again.
    if (!setup) return std::nullopt;
    TPageGeometry g = GeometryOf(setup->Layout, setup->Resolution);
    geometry_.emplace(key, g);
    return g;
}

std::unique_ptr<TCanvasDevice> TQtPrinterDriver::CreateInfoDevice(const std::string& Printer, const TDeviceMode& Mode) {
    std::optional<TPageGeometry> g = Geometry(Printer, Mode);
    // Without geometry there is no device, so the caller gets null for an unknown printer.
    if (!g) return nullptr;
    return std::make_unique<TQtInfoDevice>(*g);
}

void TQtPrinterDriver::PrepareDrawing() { EnsureQtApplication(); }

bool TQtPrinterDriver::AsksForFile(const std::string& Printer) {
    return Printer == PdfPrinterName && ChosenPdfFile().empty();
}

std::unique_ptr<TPrintJob> TQtPrinterDriver::StartDoc(const std::string& Printer, const TDeviceMode& Mode,
                                                      const std::string& Title, const std::string& FileTitle) {
    // The Qt application must exist before QPdfWriter and QPainter are used.
    EnsureQtApplication();
    const TCupsPrinter* cups = Printer == PdfPrinterName ? nullptr : FindCups(Printer);
    if (Printer != PdfPrinterName && !cups) throw EPrinter(SInvalidPrinter);
    int width = 0;
    int length = 0;
    Paper(Printer, Mode, width, length);
    std::optional<TPageSetup> setup = PageSetupOf(cups ? cups->Name : "", width, length, Mode.Orientation);
    if (!setup) throw EPrinter(SInvalidPrinter);
    // The geometry is computed from the same set-up the job's writer gets, not read from the
    // cache.
    TPageGeometry g = GeometryOf(setup->Layout, setup->Resolution);
    if (setup->Destination.empty()) {
        std::string file = ChosenPdfFile();
        // The dialog may raise EPrintCancelled, before any job or file exists.
        if (file.empty()) file = AskPdfFile(ProposedPdfFile(FileTitle));
        // The job writes LastPdfFile through this pointer when it ends, so the driver must outlive
        // the job.
        return std::make_unique<TQtPrintJob>(g, setup->Layout, setup->Resolution, Title, file, &last_pdf_file_);
    }
    // The device mode is copied into the job, which reads its duplex, copies and collation when it
    // submits to CUPS.
    return std::make_unique<TQtPrintJob>(g, setup->Layout, setup->Resolution, Title, setup->Destination, Mode);
}

} // namespace trx
