// Units of measure of a run: thousandths of an inch, output pixels, screen
// pixels and character cells; unit texts.
#include "engine/run_units.h"

#include "engine/trx_errors.h"
#include "framework/core/format.h"
#include "framework/core/math_util.h"
#include "framework/core/strings.h"

namespace trx {

// Output pixels to thousandths of an inch; with no pixels per inch known yet the result is 0, not
// a division by zero.
int TRunUnits::CnvtPixToThous(int Pix, TXyDir Dir) const {
    if (OutPixPerInch[Dir] == 0) return 0;
    return MulDiv(1000, Pix, OutPixPerInch[Dir]);
}

// Scales by the ratio of the two densities: 48 screen pixels at 96 per inch on a 600 per inch
// output give 300.
int TRunUnits::CnvtScrPixToOutPix(int Pix, TXyDir Dir) const {
    if (ScreenPixPerInch[Dir] == 0) return 0;
    return MulDiv(Pix, OutPixPerInch[Dir], ScreenPixPerInch[Dir]);
}

// A character cell of 0 pixels would divide by zero: the printer set-up
// always measures it before the first conversion to character cells.
static void ChkCharCell(int Cell, const char* Routine) {
    if (Cell <= 0)
        throw eTrxIntError(std::string(InternalErrorPrefix) + "[" + Routine + "] character cell is " +
                           std::to_string(Cell));
}

int TRunUnits::CnvtThousToUnits(int Thous, TUnitsOfMeasure Units, TXyDir Dir, bool AtLeastOne) const {
    if (Units == TUnitsOfMeasure::umPix) {
        // Pixels per inch times the scale per cent, over ten thousand and then ten: 300 per inch
        // at 100 per cent and 500 thousandths give 1500 / 10 = 150 pixels.
        int r = MulDiv(OutPixPerInch[Dir] * ScalePct, Thous, 10000) / 10;
        if (AtLeastOne && r == 0 && Thous > 0) r = 1;
        return r;
    }
    if (Thous <= 0) return 0;
    // Any positive distance is one cell here, without needing a measured cell.
    if (AtLeastOne) return 1;
    ChkCharCell(CharCell[Dir][TUnitsOfMeasure::umPix], "CnvtThousToUnits");
    // Uses the printer's pixels per inch, unscaled: 1000 thousandths at 300 per inch with a
    // 25-pixel cell give 12 cells.
    return MulDiv(Thous, PrinterPixPerInch[Dir], CharCell[Dir][TUnitsOfMeasure::umPix] * 1000);
}

int TRunUnits::CnvtDistToUnits(int Dist, TUnitsOfMeasure Units, TXyDir Dir, bool AtLeastOne) const {
    // A text-unit distance is already in lines or characters.
    if (Units == TUnitsOfMeasure::umTxt) return Dist;
    return CnvtThousToUnits(Dist, Units, Dir, AtLeastOne);
}

int TRunUnits::CnvtPixToUnits(int Pix, TXyDir Dir) const {
    if (CurUnits == TUnitsOfMeasure::umPix) return Pix;
    ChkCharCell(CharCell[Dir][TUnitsOfMeasure::umPix], "CnvtPixToUnits");
    // Integer division drops a partly filled cell.
    return Pix / CharCell[Dir][TUnitsOfMeasure::umPix];
}

std::string TRunUnits::GetUnitText(TXyDir Dir) const {
    if (CurUnits == TUnitsOfMeasure::umPix) return "Pix";
    return Dir == TXyDir::dY ? "Lines" : "Chars";
}

std::string TRunUnits::GetUnitDisplayText(TXyDir Dir) const {
    if (CurUnits == TUnitsOfMeasure::umTxt) return Dir == TXyDir::dY ? " Lines" : " Chars";
    return "\"";
}

std::string TRunUnits::GetUnitDisplayValue(int Value, TXyDir Dir) const {
    if (CurUnits == TUnitsOfMeasure::umTxt) return IntToStr(Value);
    // Inches with two decimals; Trim removes the padding of the seven-wide format.
    return Trim(Format("%7.2f", {CnvtPixToThous(Value, Dir) / 1000.0}));
}

} // namespace trx
