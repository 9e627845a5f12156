/*
 * Implements the virtual printer driver. StartDoc records a TVirtualDocument in the driver's deque
 * and returns a TVirtualJob bound to it, and each StartPage on that job appends a numbered
 * recording page that can later be read back through Texts and WindowImages. All jobs share the
 * driver's active-job counter by reference: a job raises it when created and lowers it when
 * destroyed, which lets ClearDocuments refuse to run while a job is alive. Printers are found by
 * exact name, and Geometry rejects any unknown or invalid printer before it can be used.
 * TVirtualPrinterOverride installs a printer over a new driver and puts the previous printer back
 * when it is destroyed.
 */
#include "framework/printing/virtual_printer.h"

#include <algorithm>
#include <utility>

#include "framework/core/strings.h"

namespace trx {

namespace {

// A measuring device with fixed-pitch metrics at the page's resolution; its device capabilities
// come from the stored geometry.
class TVirtualInfoDevice : public TFixedPitchDevice {
public:
    TVirtualInfoDevice(const TPageGeometry& Geometry, std::vector<std::string> Fonts)
        : TFixedPitchDevice(Geometry.PixelsPerInchX, Geometry.PixelsPerInchY),
          geometry_(Geometry),
          fonts_(std::move(Fonts)) {}
    int DeviceCaps(int Index) override { return GeometryDeviceCaps(geometry_, Index); }
    // An empty family list accepts any font. A listed family, matched with SameText, keeps its own
    // name, and any other family maps to the first entry, so with fonts {"Courier"} a font named
    // "Arial" reports "Courier".
    std::string FontFace(const TFont& Font) override {
        if (fonts_.empty() ||
            std::any_of(fonts_.begin(), fonts_.end(), [&](const std::string& f) { return SameText(f, Font.Name()); }))
            return Font.Name();
        return fonts_.front();
    }

private:
    TPageGeometry geometry_;
    std::vector<std::string> fonts_;
};

class TVirtualJob : public TPrintJob {
public:
    // Holds references to its document and to the driver's counter. Documents live in a deque, so
    // a later StartDoc's push_back leaves this reference valid.
    TVirtualJob(TVirtualDocument& Doc, int& ActiveJobs, std::string OutputFile)
        : doc_(Doc), active_jobs_(ActiveJobs), output_file_(std::move(OutputFile)) {
        ++active_jobs_;
    }
    ~TVirtualJob() override { --active_jobs_; }

    TCanvasDevice& StartPage() override {
        // The page count before the append plus one numbers pages from 1. Pages also live in a
        // deque, so the reference returned for an earlier page stays valid after a new page is
        // added.
        doc_.Pages.emplace_back(doc_.Geometry, static_cast<int>(doc_.Pages.size()) + 1);
        return doc_.Pages.back();
    }
    void EndPage() override {}
    void EndDoc() override { doc_.Ended = true; }
    void Abort() override { doc_.Aborted = true; }
    std::string OutputFile() const override { return output_file_; }

private:
    TVirtualDocument& doc_;
    int& active_jobs_;
    std::string output_file_;
};

} // namespace

std::vector<std::string> TVirtualDocument::Texts() const {
    std::vector<std::string> r;
    for (const TVirtualPage& page : Pages)
        for (std::string& t : page.Texts()) r.push_back(std::move(t));
    return r;
}

std::vector<TDrawOp> TVirtualDocument::WindowImages() const {
    std::vector<TDrawOp> r;
    for (const TVirtualPage& page : Pages)
        for (const TDrawOp& op : page.Ops())
            if (op.Kind == TDrawOpKind::doWindowImage) r.push_back(op);
    return r;
}

std::vector<TVirtualPrinterSpec> TVirtualPrinterDriver::StandardPrinters() {
    TVirtualPrinterSpec letter;
    letter.Name = "Virtual Printer";
    TVirtualPrinterSpec a4;
    a4.Name = "Virtual Printer A4";
    a4.DefaultMode.PaperSize = DMPAPER_A4;
    TVirtualPrinterSpec dots;
    dots.Name = "Virtual Dot Matrix";
    dots.PixelsPerInchX = 240;
    dots.PixelsPerInchY = 144;
    return {letter, a4, dots};
}

TVirtualPrinterDriver::TVirtualPrinterDriver() : TVirtualPrinterDriver(StandardPrinters(), 0) {}

TVirtualPrinterDriver::TVirtualPrinterDriver(std::vector<TVirtualPrinterSpec> Printers, int DefaultIndex)
    : specs_(std::move(Printers)), default_(DefaultIndex) {}

const TVirtualDocument& TVirtualPrinterDriver::LastDocument() const {
    if (documents_.empty()) throw EPrinter("No document was printed");
    return documents_.back();
}

void TVirtualPrinterDriver::ClearDocuments() {
    // Clearing while a job lives would leave that job referring to a destroyed document.
    if (active_jobs_ > 0) throw EPrinter(SPrinting);
    documents_.clear();
}

const TVirtualPrinterSpec* TVirtualPrinterDriver::Find(const std::string& Printer) const {
    for (const TVirtualPrinterSpec& s : specs_)
        if (s.Name == Printer) return &s;
    return nullptr;
}

std::vector<TPrinterInfo> TVirtualPrinterDriver::Printers() {
    std::vector<TPrinterInfo> r;
    for (const TVirtualPrinterSpec& s : specs_) r.push_back(TPrinterInfo{s.Name, s.Driver, s.Port});
    return r;
}

int TVirtualPrinterDriver::DefaultPrinter() {
    // An index outside the list gives -1: after SetDefaultPrinter(5) with three printers, no
    // default is reported.
    return default_ >= 0 && default_ < static_cast<int>(specs_.size()) ? default_ : -1;
}

TDeviceMode TVirtualPrinterDriver::DefaultDeviceMode(const std::string& Printer) {
    const TVirtualPrinterSpec* s = Find(Printer);
    return s ? s->DefaultMode : TDeviceMode{};
}

std::optional<TPageGeometry> TVirtualPrinterDriver::Geometry(const std::string& Printer, const TDeviceMode& Mode) {
    const TVirtualPrinterSpec* s = Find(Printer);
    if (!s || !s->Valid) return std::nullopt;
    int width = 0;
    int length = 0;
    // A paper the printer does not know prints on its own default paper.
    if (!PaperDimensions(Mode, width, length) && !PaperDimensions(s->DefaultMode, width, length)) {
        // This fixed size is used only when neither the requested mode nor the printer's default
        // mode names a paper that PaperDimensions knows.
        width = 2159;
        length = 2794;
    }
    return ComputePageGeometry(width, length, Mode.Orientation, s->PixelsPerInchX, s->PixelsPerInchY, s->MarginXThous,
                               s->MarginYThous);
}

std::unique_ptr<TCanvasDevice> TVirtualPrinterDriver::CreateInfoDevice(const std::string& Printer,
                                                                       const TDeviceMode& Mode) {
    std::optional<TPageGeometry> g = Geometry(Printer, Mode);
    if (!g) return nullptr;
    // Find cannot return null here, because Geometry already succeeded for the same name.
    return std::make_unique<TVirtualInfoDevice>(*g, Find(Printer)->Fonts);
}

bool TVirtualPrinterDriver::AsksForFile(const std::string& Printer) {
    const TVirtualPrinterSpec* found = Find(Printer);
    return found && found->AsksForFile;
}

std::unique_ptr<TPrintJob> TVirtualPrinterDriver::StartDoc(const std::string& Printer, const TDeviceMode& Mode,
                                                           const std::string& Title, const std::string& FileTitle) {
    std::optional<TPageGeometry> g = Geometry(Printer, Mode);
    if (!g) throw EPrinter(SInvalidPrinter);
    // The validity check comes first, so an invalid printer raises SInvalidPrinter rather than
    // this error, and a failed start records no document.
    if (Find(Printer)->FailStartDoc) throw EPrinter("The printer could not start the document");
    TVirtualDocument doc;
    doc.PrinterName = Printer;
    doc.Title = Title;
    doc.FileTitle = FileTitle;
    doc.DeviceMode = Mode;
    doc.Geometry = *g;
    documents_.push_back(std::move(doc));
    // The job is bound to the document just appended, and it carries the spec's output file name.
    return std::make_unique<TVirtualJob>(documents_.back(), active_jobs_, Find(Printer)->OutputFile);
}

TVirtualPrinterOverride::TVirtualPrinterOverride()
    : TVirtualPrinterOverride(TVirtualPrinterDriver::StandardPrinters()) {}

// Raw pointers are taken before each unique_ptr is moved away. The printer takes ownership of the
// driver, and SetPrinter hands back the previous printer so the destructor can restore it.
TVirtualPrinterOverride::TVirtualPrinterOverride(std::vector<TVirtualPrinterSpec> Printers, int DefaultIndex) {
    auto driver = std::make_unique<TVirtualPrinterDriver>(std::move(Printers), DefaultIndex);
    driver_ = driver.get();
    auto printer = std::make_unique<TPrinter>(std::move(driver));
    printer_ = printer.get();
    saved_ = SetPrinter(std::move(printer));
}

TVirtualPrinterOverride::~TVirtualPrinterOverride() { SetPrinter(std::move(saved_)); }

} // namespace trx
