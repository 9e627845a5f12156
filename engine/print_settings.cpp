// The run state: its construction, its unit of measure and pixel densities
// as the settings and the printer give them, the printer look-up by name,
// and the current page's number as the memos print it.
#include "engine/print_settings.h"

#include "engine/obj_info.h"
#include "engine/report_settings.h"
#include "framework/core/strings.h"
#include "framework/printing/printer.h"

namespace trx {

TPrintSettings* PrintSettings = nullptr;

TPrintSettings::TPrintSettings()
    : Output(&Printer()->Canvas()),
      BMLineList(std::make_unique<TBMLineList>()),
      StartAtFirstRcd(true),
      Loop(NewPageLoop()) {}

TPrintSettings::~TPrintSettings() { BMLineList.reset(); }

int TPrintSettings::GetPageWidPix() const { return Printer()->PageWidth(); }
int TPrintSettings::GetPageHeightPix() const { return Printer()->PageHeight(); }

void TPrintSettings::SetUnits() { Units.CurUnits = TextQuality() ? TUnitsOfMeasure::umTxt : TUnitsOfMeasure::umPix; }

void TPrintSettings::CalcPixPerInch() {
    if (!RecalcPixPerInch) return;
    Units.ScreenPixPerInch[TXyDir::dX] = ScreenPixelsPerInch();
    Units.ScreenPixPerInch[TXyDir::dY] = ScreenPixelsPerInch();
    Units.PrinterPixPerInch[TXyDir::dX] = Printer()->PixelsPerInchX();
    Units.PrinterPixPerInch[TXyDir::dY] = Printer()->PixelsPerInchY();
    Units.OutPixPerInch = Units.PrinterPixPerInch;
}

int TPrintSettings::GetPrinterNdx(const std::string& Name) {
    const TStrings& printers = Printer()->Printers();
    int ndx = printers.IndexOf(Name);
    if (ndx < 0 && !Trim(Name).empty()) {
        for (int i = 0; i < printers.Count(); ++i) {
            if (printers.Get(i).compare(0, Name.size(), Name) == 0) return i;
        }
    }
    return ndx;
}

void TPrintSettings::SetPrinterName(const std::string& Name) { Printer()->SetPrinterIndex(GetPrinterNdx(Name)); }

std::string TPrintSettings::FormattedPageNum() const {
    // The label is text of its own: a "%" in it is printed as it stands.
    std::string label = ReportSettings ? ReportSettings->MemoPageFormatStr : std::string();
    if (!label.empty()) label += ' ';
    if (PagesAcross < 2) return label + IntToStr(Cursor.CurPage.Y);
    return label + IntToStr(Cursor.CurPage.Y) + "-" + IntToStr(Cursor.CurPage.X);
}

} // namespace trx
