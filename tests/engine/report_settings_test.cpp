/*
 * Checks the report settings record and its memos. It covers the clamping of memo position and
 * buffer length, the defaults a fresh record holds and the schema ranges those defaults must fall
 * in, and the string fields that keep a fixed number of characters. It also pins the enum ordinals
 * the settings file relies on, the conversions between memo and region indexes, the
 * thousandths-to-pixel arithmetic on each axis, and the snapshot size codes. The GlobalSettings
 * tests write and read an INI file in a directory set up by TWindowsDirOverride. Only ShowHint and
 * the grid and tree line-draw tables pass through that file, each table row stored under its own
 * key.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/print_settings.h"
#include "engine/report_setting_table.h"
#include "engine/report_settings.h"
#include "engine/run_scope.h"
#include "engine/setting_texts.h"
#include "engine/shared_routines.h"
#include "engine/trx_errors.h"
#include "framework/core/ini_file.h"
#include "framework/core/stringlist.h"
#include "framework/printing/virtual_printer.h"
#include "support/temp_dir.h"
#include "support/windows_dir.h"

using namespace trx;

// Validate pulls XPosPer back so that position plus width stays within 100, turning 95 + 30 into
// 70 + 30; a negative position is raised to 0 and a width over 100 is cut to 100.
TEST(RptMemo, ValidateKeepsTheMemoWithinTheWidth) {
    TRptMemo m;
    m.XPosPer = 95;
    m.WidPer = 30;
    m.Validate();
    EXPECT_EQ(m.XPosPer, 70);
    EXPECT_EQ(m.WidPer, 30);
    m.XPosPer = -5;
    m.WidPer = 150;
    m.Validate();
    EXPECT_EQ(m.XPosPer, 0);
    EXPECT_EQ(m.WidPer, 100);
}

// BufLen includes the closing NUL: AllocMemoBuf(4) leaves room for three characters with Buf[3]
// zeroed, and the ten-character text set below gives 11.
TEST(RptMemo, BufferCountsTheTerminatingNul) {
    TRptMemo m;
    EXPECT_EQ(m.BufLen, 0);
    EXPECT_EQ(m.Buf, nullptr);
    m.AllocMemoBuf(4);
    EXPECT_EQ(m.BufLen, 4);
    EXPECT_EQ(m.Buf[3], '\0');
    m.SetText("\r^DL^PC^TR");
    EXPECT_EQ(m.BufLen, 11);
    EXPECT_EQ(m.Text(), "\r^DL^PC^TR");
    // FreeMemoBuf brings BufLen back to 0, and Text() then yields an empty string.
    m.FreeMemoBuf();
    EXPECT_EQ(m.BufLen, 0);
    EXPECT_EQ(m.Text(), "");
}

// A record made without the settings file holds a report it can print:
// every setting at its default, the memos without text, the line-drawing
// tables; the style options are RptStyles' and stay out of it.
TEST(ReportSettings, NewRecordHoldsTheDefaultsAndItsMemos) {
    TtrxReportSettings rs;
    // The constructor allocates every memo slot, each starting without a buffer, visible and in
    // Arial.
    for (const auto& m : rs.RptMemos) {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->BufLen, 0);
        EXPECT_TRUE(m->Visible);
        EXPECT_EQ(m->FontName, "Arial");
    }
    EXPECT_EQ(rs.LinesPerpage, 60);
    EXPECT_EQ(rs.TxtCharsPageWid, 80);
    EXPECT_EQ(rs.PageMargin[TUnitsOfMeasure::umThous], (TRect{250, 250, 250, 250}));
    EXPECT_EQ(rs.ExportFieldDelim.str(), "\t");
    EXPECT_EQ(rs.OutputQuality, 1);
    EXPECT_EQ(rs.GridLineDrawChrs, TtrxReportSettings::DefaultGridLineDrawChrs());
    EXPECT_TRUE(rs.ReportId.empty());
}

// The options dialog takes a setting's default: each range of the schema
// holds its row's default, side by side for a rectangle. The widest columns
// are held to 3..999 in either unit, so their thousandths, which only a
// graphic quality shows and the printer set-up refuses, are left out.
TEST(ReportSettings, EveryRangeHoldsItsDefault) {
    // Counts the ranges checked, so the final check fails if the schema offers none and the loop
    // passed without testing anything.
    int ranges = 0;
    for (const TrsfField& row : TrsfFields()) {
        const std::string key = row.Key;
        if (key == "MaxStringColWidThous" || key == "MaxMemoColWidThous") continue;
        // Every row's default is parsed as a rectangle, but only rectangle rows use the four
        // sides; other rows read the same text as one integer below.
        const TRect r = TSettingTexts::CnvtStrToRectDflt(row.Default, "");
        const int sides[4] = {r.Left, r.Top, r.Right, r.Bottom};
        for (int side = 0; side < 4; ++side) {
            const TrsfRange& range = row.Range[static_cast<std::size_t>(side)];
            // A row may define a range for only some sides, and sides without one are not counted.
            if (!range.Exists()) continue;
            ++ranges;
            bool error = false;
            const int value = row.Typ == TrsfFldTyp::rsftRect ? sides[side] : CnvtStrToInt(row.Default, error);
            if (error) continue; // a delimiter's default is the character, its range the code's
            EXPECT_GE(value, range.Min) << key << " " << side;
            // A Max below Min means the range has no upper limit, so only the lower bound is
            // checked.
            if (range.Max >= range.Min) {
                EXPECT_LE(value, range.Max) << key << " " << side;
            }
        }
    }
    EXPECT_GT(ranges, 0);
}

// Each assignment keeps only as many characters as the field holds: 30 for ReportId, 8 for
// UserName, 3 for ExportFieldDelim and 2 for SnapShotSize.
TEST(ReportSettings, ShortStringsAreCutWhenAssigned) {
    TtrxReportSettings rs;
    rs.ReportId = std::string(40, 'r');
    rs.UserName = "ABCDEFGHIJ";
    rs.ExportFieldDelim = "1234";
    rs.SnapShotSize = "CTX";
    EXPECT_EQ(rs.ReportId.Length(), 30);
    EXPECT_EQ(rs.UserName.str(), "ABCDEFGH");
    EXPECT_EQ(rs.ExportFieldDelim.str(), "123");
    EXPECT_EQ(rs.SnapShotSize.str(), "CT");
}

// A buffer of length 1 holds only the NUL, which counts as no memo; a true second argument also
// requires the memo to be Visible.
TEST(ReportSettings, RptMemoExistsNeedsTextBeyondTheNul) {
    TtrxReportSettings rs;
    auto& m = rs.Memo(TRptMemoNdx::rmPgNum);
    EXPECT_FALSE(rs.RptMemoExists(TRptMemoNdx::rmPgNum, false));
    m.AllocMemoBuf(1);
    EXPECT_FALSE(rs.RptMemoExists(TRptMemoNdx::rmPgNum, false));
    m.SetText("x");
    EXPECT_TRUE(rs.RptMemoExists(TRptMemoNdx::rmPgNum, false));
    m.Visible = false;
    EXPECT_FALSE(rs.RptMemoExists(TRptMemoNdx::rmPgNum, true));
    m.Visible = true;
    EXPECT_TRUE(rs.RptMemoExists(TRptMemoNdx::rmPgNum, true));
}

// An export file counts as text whatever the quality, and a window snapshot to the printer is not
// text even at quality 0; for pwAll, qualities 0 and 1 are text and 2 is not.
TEST(ReportSettings, OutputQualityIsText) {
    TtrxReportSettings rs;
    rs.OutputDest = TOutputDest::odExportFile;
    rs.PrintWhat = TPrintWhat::pwWindowSnapShot;
    rs.OutputQuality = 5;
    EXPECT_TRUE(rs.OutputQualityIsText());
    rs.OutputDest = TOutputDest::odPrinter;
    rs.OutputQuality = 0;
    EXPECT_FALSE(rs.OutputQualityIsText());
    rs.PrintWhat = TPrintWhat::pwAll;
    EXPECT_TRUE(rs.OutputQualityIsText());
    rs.OutputQuality = 1;
    EXPECT_TRUE(rs.OutputQualityIsText());
    rs.OutputQuality = 2;
    EXPECT_FALSE(rs.OutputQualityIsText());
}

// With both fit flags off, sizes outside the smallest-to-largest range come back unchanged; with
// both on, 4 is raised to 6 and 30 lowered to 20.
TEST(ReportSettings, ValidateFontSizeOnlyWhenShrinkingOrExpanding) {
    TtrxReportSettings rs;
    rs.SmallestFontSize = 6;
    rs.LargestFontSize = 20;
    rs.ShrinkToPage = false;
    rs.ExpandToPage = false;
    EXPECT_EQ(rs.ValidateFontSize(4), 4);
    EXPECT_EQ(rs.ValidateFontSize(30), 30);
    rs.ShrinkToPage = true;
    rs.ExpandToPage = true;
    EXPECT_EQ(rs.ValidateFontSize(4), 6);
    EXPECT_EQ(rs.ValidateFontSize(30), 20);
    EXPECT_EQ(rs.ValidateFontSize(12), 12);
}

TEST(ReportSettings, MemoRegionMappingBothWays) {
    const std::pair<TRptMemoNdx, TRegNdx> table[] = {
        {TRptMemoNdx::rmRptTi, TRegNdx::rgRptTiMem},   {TRptMemoNdx::rmRptHdr, TRegNdx::rgRptHdrMem},
        {TRptMemoNdx::rmPgTi, TRegNdx::rgPgTiMem},     {TRptMemoNdx::rmPgHdr, TRegNdx::rgPgHdrMem},
        {TRptMemoNdx::rmPgFtr, TRegNdx::rgPgFtrMem},   {TRptMemoNdx::rmPgNum, TRegNdx::rgPgNumMem},
        {TRptMemoNdx::rmRptFtr, TRegNdx::rgRptFtrMem}, {TRptMemoNdx::rmCopyright, TRegNdx::rgCopyrightMem},
    };
    for (const auto& [memo, reg] : table) {
        EXPECT_EQ(TtrxReportSettings::CnvtRptMemoNdxToRegNdx(memo), reg);
        EXPECT_EQ(TtrxReportSettings::CnvtRegNdxToRptMemoNdx(reg), memo);
    }
    // rgCells, ordinal 9, has no memo, and the error message carries the region's ordinal.
    try {
        TtrxReportSettings::CnvtRegNdxToRptMemoNdx(TRegNdx::rgCells);
        FAIL();
    } catch (const eTrxIntError& e) {
        EXPECT_EQ(e.Message, "Tabrix! Internal Error: [CnvTRegNdxToRptMemoNdx] RegNdx:9 is invalid");
    }
    // Every other region has no memo.
    int memoRegions = 0;
    // Walks every region: each one either round-trips through a memo or throws naming its own
    // ordinal, and exactly RptMemoCount of them must round-trip.
    for (int r = 0; r < RegNdxCount; ++r) {
        try {
            const TRptMemoNdx memo = TtrxReportSettings::CnvtRegNdxToRptMemoNdx(static_cast<TRegNdx>(r));
            EXPECT_EQ(Ord(TtrxReportSettings::CnvtRptMemoNdxToRegNdx(memo)), r);
            ++memoRegions;
        } catch (const eTrxIntError& e) {
            EXPECT_EQ(e.Message,
                      "Tabrix! Internal Error: [CnvTRegNdxToRptMemoNdx] RegNdx:" + std::to_string(r) + " is invalid");
        }
    }
    EXPECT_EQ(memoRegions, RptMemoCount);
    try {
        // Ordinal 8 is one past rmCopyright, the last memo, so it is rejected with its number in
        // the message.
        TtrxReportSettings::CnvtRptMemoNdxToRegNdx(static_cast<TRptMemoNdx>(8));
        FAIL();
    } catch (const eTrxIntError& e) {
        EXPECT_EQ(e.Message, "Tabrix! Internal Error: [CnvTRptMemoNdxToRegNdx] RptMemoNdx:8 is invalid");
    }
}

TEST(ReportSettings, EnumerationsKeepTheirStoredOrdinalsInOneByte) {
    // The settings file stores these ordinals.
    static_assert(sizeof(TPrintWhat) == 1 && sizeof(TOutputDest) == 1 && sizeof(TPrinterOrient) == 1 &&
                  sizeof(TSnugfit) == 1 && sizeof(TIfOutputFileExists) == 1 && sizeof(TRegNdx) == 1 &&
                  sizeof(TRptMemoNdx) == 1 && sizeof(TUnitsOfMeasure) == 1 && sizeof(TLineDraw) == 1);
    // Pinned ordinals: renumbering any of these enumerators would change how saved settings are
    // read back.
    EXPECT_EQ(Ord(TPrintWhat::pwWindowSnapShot), 5);
    EXPECT_EQ(Ord(TPrintWhat::pwPageRange), 6);
    EXPECT_EQ(Ord(TOutputDest::odExportFile), 2);
    EXPECT_EQ(Ord(TOutputDest::odRTFFile), 3);
    EXPECT_EQ(Ord(TOutputQuality::oqIBMLineDraw), 1);
    EXPECT_EQ(Ord(TIfOutputFileExists::oeAskUser), 2);
    EXPECT_EQ(Ord(TPrinterOrient::poDefaultOrient), 2);
    EXPECT_EQ(Ord(TSnugfit::osNoRows), 2);
    EXPECT_EQ(Ord(TUnitsOfMeasure::umThous), 2);
    EXPECT_EQ(Ord(TRptMemoNdx::rmPgNum), 5);
    EXPECT_EQ(Ord(TRptMemoNdx::rmCopyright), 7);
    EXPECT_STREQ(RptMemoNames[Ord(TRptMemoNdx::rmCopyright)], "Copyright");
    EXPECT_EQ(Ord(TRegNdx::rgCopyrightMem), 16);
    EXPECT_EQ(Ord(TRegNdx::rgRptFtrMem), 17);
    EXPECT_EQ(Ord(TLDGridV::vldBlank), 7);
    EXPECT_EQ(Ord(TTDChrs::tchUnexpanded), 4);
}

TEST(ReportSettings, PixelMeasurementsFollowEachAxis) {
    TVirtualPrinterOverride printer;
    TRunScope run;
    TRunUnits units;
    // Giving each axis its own resolution shows which values follow X (left, right and widths, at
    // 300 per inch) and which follow Y (top and bottom, at 600 per inch).
    units.OutPixPerInch[TXyDir::dX] = 300;
    units.OutPixPerInch[TXyDir::dY] = 600;
    units.ScalePct = 100;
    TtrxReportSettings& rs = run.RS();
    const auto pix = TUnitsOfMeasure::umPix, txt = TUnitsOfMeasure::umTxt, thous = TUnitsOfMeasure::umThous;
    rs.PageMargin[thous] = TRect{500, 250, 1000, 100};
    rs.PageMargin[txt] = TRect{3, 3, 3, 3};
    rs.CellMargin[thous] = TRect{100, 100, 0, 50};
    rs.MaxMemoColWid[thous] = 2000;
    rs.MaxStringColWid[thous] = 3000;
    rs.InterPanelGap[thous] = 1; // 0.3 pixels: no minimum of one
    rs.CalcPixMeasurements(units);
    // Each pixel value is thousandths times pixels per inch over 1000: left 500 gives 150 and
    // right 1000 gives 300 at 300 per inch, while top 250 gives 150 and bottom 100 gives 60 at 600
    // per inch.
    EXPECT_EQ(rs.PageMargin[pix], (TRect{150, 150, 300, 60}));
    // Margins held in text units are left untouched by the pixel calculation.
    EXPECT_EQ(rs.PageMargin[txt], (TRect{3, 3, 3, 3}));
    EXPECT_EQ(rs.CellMargin[pix], (TRect{30, 60, 0, 30}));
    EXPECT_EQ(rs.MaxMemoColWid[pix], 600);
    EXPECT_EQ(rs.MaxStringColWid[pix], 900);
    EXPECT_EQ(rs.InterPanelGap[pix], 0);

    TRptMemo& memo = rs.Memo(TRptMemoNdx::rmRptFtr);
    memo.MarginThous = TRect{1000, 1000, 1, 0};
    memo.CalcPixMemoMargins(units);
    // Memo margins convert the same way; the single thousandth on the right is 0.3 pixels and
    // truncates to 0.
    EXPECT_EQ(memo.MarginPix, (TRect{300, 600, 0, 0}));
}

TEST(ReportSettings, FormatNonZeroPageNum) {
    // The second member is printed first; a non-zero first member is appended after a dash, and a
    // zero one is left out.
    EXPECT_EQ(TtrxReportSettings::FormatNonZeroPageNum({0, 7}), "7");
    EXPECT_EQ(TtrxReportSettings::FormatNonZeroPageNum({2, 7}), "7-2");
}

TEST(ReportSettings, SnapShotTextsRoundTrip) {
    const char* codes[] = {"CP", "CS", "CT", "MP", "MS", "MT"};
    for (const char* code : codes) {
        const std::string text = TtrxReportSettings::CnvtSnapShotSizeAbrev(code);
        EXPECT_EQ(TtrxReportSettings::CnvtSnapShotSizeText(text), code) << text;
    }
    EXPECT_EQ(TtrxReportSettings::CnvtSnapShotSizeAbrev("CT"), "Current Window Size with Print To Fit");
    EXPECT_EQ(TtrxReportSettings::CnvtSnapShotSizeAbrev("MP"), "Maximize Window with Proportional Scale");
    // An empty or unknown code falls back to the current-window, print-to-fit text.
    EXPECT_EQ(TtrxReportSettings::CnvtSnapShotSizeAbrev(""), "Current WIndow Size with Print to Fit");
    EXPECT_EQ(TtrxReportSettings::CnvtSnapShotSizeAbrev("X"), "Current WIndow Size with Print to Fit");
}

TEST(ReportSettings, SnapShotCodeOfEmptyWordsAddsNothing) {
    // The code is the initial of the first word plus the initial of the second word from the
    // right, so Current Window Size with Print To Fit gives C and T; a single word supplies only
    // its own initial.
    EXPECT_EQ(TtrxReportSettings::CnvtSnapShotSizeText(""), "");
    EXPECT_EQ(TtrxReportSettings::CnvtSnapShotSizeText("Maximize"), "M");
    // A doubled blank makes an empty second word from the right.
    EXPECT_EQ(TtrxReportSettings::CnvtSnapShotSizeText("Current  Fit"), "C");
}

TEST(GlobalSettings, LoadWithoutFileGivesTheBuiltInTables) {
    test::TWindowsDirOverride dir;
    TtrxReportSettings rs;
    rs.LoadGlobalSettings();
    EXPECT_TRUE(rs.ShowHint);
    // GridChr looks up the table by line-draw kind, horizontal row and vertical column; these are
    // the built-in entries that hold when no file exists.
    EXPECT_EQ(rs.GridChr(TLineDraw::ldIBM, TLDGridH::hldTop, TLDGridV::vldLeft), '\xDA');
    EXPECT_EQ(rs.GridChr(TLineDraw::ldIBM, TLDGridH::hldHLine, TLDGridV::vldVHLine), '\xC5');
    EXPECT_EQ(rs.GridChr(TLineDraw::ldASCII, TLDGridH::hldHLine, TLDGridV::vldVHLine), '+');
    EXPECT_EQ(rs.TreeChr(TLineDraw::ldIBM, TTDChrs::tchUnexpanded), '\xFE');
    EXPECT_EQ(rs.TreeChr(TLineDraw::ldASCII, TTDChrs::tchChild), '+');
}

TEST(GlobalSettings, SaveAndLoadRoundTripWithCp437Bytes) {
    test::TWindowsDirOverride dir;
    {
        TtrxReportSettings rs;
        rs.LoadGlobalSettings();
        rs.ShowHint = false;
        // Index 1 of the first dimension is the IBM kind, as the key read below shows; its row 2
        // is replaced with eight characters, the last of them a blank.
        rs.GridLineDrawChrs[1][2] = {'\xCC', '\xCD', '\xBA', '\xCC', '\xCD', '\xCE', '\xB9', ' '};
        rs.SaveGlobalSettings();
    }
    TIniFile ini("Tabrix.Ini");
    EXPECT_EQ(ini.ReadString("Default", "Show Hint", ""), "0");
    // Only the first seven bytes are compared, and the bytes above 127 must be written through
    // unchanged.
    EXPECT_EQ(ini.ReadString("Default", "Report-Grid IBM LineDraw2", "").substr(0, 7), "\xCC\xCD\xBA\xCC\xCD\xCE\xB9");
    // Rows left unchanged are still written, here with the built-in ASCII characters.
    EXPECT_EQ(ini.ReadString("Default", "Report-Grid ASCII LineDraw0", ""), "+-----+");

    TtrxReportSettings rs;
    rs.LoadGlobalSettings();
    EXPECT_FALSE(rs.ShowHint);
    // After the reload, only row 2 differs from the built-in table: column 5 gives the saved byte
    // and column 7 the saved blank, while row 0 keeps its built-in value.
    EXPECT_EQ(rs.GridChr(TLineDraw::ldIBM, TLDGridH::hldHLine, TLDGridV::vldVHLine), '\xCE');
    EXPECT_EQ(rs.GridChr(TLineDraw::ldIBM, TLDGridH::hldHLine, TLDGridV::vldBlank), ' ');
    EXPECT_EQ(rs.GridChr(TLineDraw::ldIBM, TLDGridH::hldTop, TLDGridV::vldLeft), '\xDA');
}

// Saving writes ShowHint first, then the IBM and ASCII tree rows, then the four grid rows of each
// kind, IBM before ASCII.
TEST(GlobalSettings, SaveWritesTheKeysInItsOrder) {
    test::TWindowsDirOverride dir;
    TtrxReportSettings rs;
    rs.LoadGlobalSettings();
    rs.SaveGlobalSettings();
    TIniFile ini("Tabrix.Ini");
    TStringList keys;
    ini.ReadSection("Default", keys);
    EXPECT_EQ(keys.CommaText(),
              "\"Show Hint\",\"Report-Tree IBM LineDraw\",\"Report-Tree ASCII LineDraw\","
              "\"Report-Grid IBM LineDraw0\",\"Report-Grid IBM LineDraw1\",\"Report-Grid IBM LineDraw2\","
              "\"Report-Grid IBM LineDraw3\",\"Report-Grid ASCII LineDraw0\",\"Report-Grid ASCII LineDraw1\","
              "\"Report-Grid ASCII LineDraw2\",\"Report-Grid ASCII LineDraw3\"");
    EXPECT_EQ(ini.ReadString("Default", "Show Hint", ""), "1");
    EXPECT_EQ(ini.ReadString("Default", "Report-Tree IBM LineDraw", ""), "\xC4\xB3\xC0\xC3\xFE");
}

TEST(GlobalSettings, AFailedWriteReachesTheCaller) {
    test::TWindowsDirOverride dir;
    // A file where the directory should be: nothing can be written there.
    { TIniFile(dir.File("x.ini")).WriteString("S", "K", "v"); }
    // Pointing TRX_WINDOWS_DIR at a regular file leaves no directory to write the settings into.
    setenv("TRX_WINDOWS_DIR", dir.File("x.ini").c_str(), 1);
    TtrxReportSettings rs;
    // Loading from that path does not throw and keeps the defaults; only the save reports the
    // failure, as EIniFileException.
    rs.LoadGlobalSettings();
    EXPECT_TRUE(rs.ShowHint);
    EXPECT_THROW(rs.SaveGlobalSettings(), EIniFileException);
}

// Values read from the file are fitted to the table widths: grid rows to 8 characters, padded with
// blanks when short, and tree rows to 5; index 0 of the first dimension is the ASCII kind.
TEST(GlobalSettings, ShortValuesArePaddedAndLongOnesCut) {
    test::TWindowsDirOverride dir;
    {
        TIniFile ini("Tabrix.Ini");
        ini.WriteString("Default", "Report-Grid ASCII LineDraw1", "ab");
        ini.WriteString("Default", "Report-Grid ASCII LineDraw3", "0123456789");
        ini.WriteString("Default", "Report-Tree ASCII LineDraw", "abcdefg");
    }
    TtrxReportSettings rs;
    rs.LoadGlobalSettings();
    const auto& row1 = rs.GridLineDrawChrs[0][1];
    EXPECT_EQ(std::string(row1.begin(), row1.end()), "ab      ");
    const auto& row3 = rs.GridLineDrawChrs[0][3];
    EXPECT_EQ(std::string(row3.begin(), row3.end()), "01234567");
    const auto& tree = rs.TreeLineDrawChrs[0];
    EXPECT_EQ(std::string(tree.begin(), tree.end()), "abcde");
}
