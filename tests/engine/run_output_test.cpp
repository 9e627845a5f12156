// The run's output handles and flags: the destination the flags name, the
// file opened anew or appended to and closed with its form feed, the text
// page's way to the file or the spooler, and the sheet a printed page is on.
#include <gtest/gtest.h>

#include <string>

#include "engine/run_output.h"
#include "framework/printing/capture_spooler.h"
#include "framework/printing/virtual_printer.h"
#include "support/temp_dir.h"

namespace trx {
namespace {

// A text page of the given lines.
void Fill(TTextPage& Page, std::initializer_list<std::string> Lines) {
    Page.Clear();
    int y = 0;
    for (const std::string& l : Lines)
        Page.PutFldStr(l, true, y++, 0, TAlignment::taLeftJustify, static_cast<int>(l.size()));
}

TEST(RunOutput, ToFileFollowsTheThreeFiles) {
    struct Case {
        bool Printer, Text, RTF, Export, File;
    };
    const Case cases[] = {{true, false, false, false, false},
                          {false, true, false, false, true},
                          {false, false, true, false, true},
                          {false, false, false, true, true},
                          {false, false, false, false, false}};
    TRunOutput out(nullptr);
    for (const Case& c : cases) {
        out.SetDest(c.Printer, c.Text, c.RTF, c.Export);
        EXPECT_EQ(out.ToPrinter(), c.Printer);
        EXPECT_EQ(out.ToFile(), c.File) << c.Text << c.RTF << c.Export;
    }
}

TEST(RunOutput, AFileIsWrittenAnewOrAppendedAndClosedWithItsFormFeed) {
    test::TempDir dir;
    const std::string name = dir.File("report.txt");
    TRunOutput out(nullptr);
    out.SetDest(false, true, false, false);
    TTextPage page;

    ASSERT_EQ(out.OpenFile(name, false), 0);
    Fill(page, {"one"});
    out.WriteTextPage(page, true, 1, 0); // one line: no form feed
    Fill(page, {"two", "2"});
    out.WriteTextPage(page, true, 2, 0);
    out.CloseFile(true);
    EXPECT_EQ(test::ReadAll(name), "one\r\n\ftwo\r\n2\r\n\f\r\n");
    out.CloseFile(true); // closed already: nothing more
    EXPECT_EQ(test::ReadAll(name), "one\r\n\ftwo\r\n2\r\n\f\r\n");

    ASSERT_EQ(out.OpenFile(name, true), 0);
    Fill(page, {"three", "3"});
    out.WriteTextPage(page, false, 1, 0);
    out.CloseFile(false);
    EXPECT_EQ(test::ReadAll(name), "one\r\n\ftwo\r\n2\r\n\f\r\nthree\r\n3\r\n");

    ASSERT_EQ(out.OpenFile(name, false), 0);
    out.CloseFile(false);
    EXPECT_EQ(test::ReadAll(name), "");
    EXPECT_NE(out.OpenFile(dir.File("missing/report.txt"), false), 0);
}

TEST(RunOutput, APrintedPageIsOnTheSheetUntilTheSheetEnds) {
    TVirtualPrinterOverride printer;
    TRunOutput out(&printer.Printer().Canvas());
    TTextPage page;
    Fill(page, {"a", "b"});

    // A file and a graphic page of no printer start no sheet.
    out.SetDest(false, true, false, false);
    out.GraphicPageStarted();
    EXPECT_FALSE(out.SheetStarted());

    out.SetDest(true, false, false, false);
    out.GraphicPageStarted();
    EXPECT_TRUE(out.SheetStarted());
    out.EndSheet(1);
    EXPECT_FALSE(out.SheetStarted());
    out.WriteTextPage(page, true, 1, 10);
    EXPECT_TRUE(out.SheetStarted());
    EXPECT_EQ(page.Line(0), "a"); // no form feed on the printer's canvas
    out.SheetEnded();
    EXPECT_FALSE(out.SheetStarted());
}

TEST(RunOutput, RawTextPagesAreTheSpoolersPagesAndAResetForgetsThem) {
    TSpoolerOverride spooler({"Dots"});
    TRunOutput out(nullptr);
    out.SetDest(true, false, false, false);
    out.SetFastPrinterText(true);
    out.Spool().Open("Dots", "Report");
    TTextPage page;
    Fill(page, {"a", "b"});
    out.WriteTextPage(page, false, 1, 0);
    EXPECT_TRUE(out.SheetStarted());
    out.EndSheet(1);
    Fill(page, {"c", "d"});
    out.WriteTextPage(page, true, 2, 0);
    out.EndSheet(2);
    const TSpoolJob& job = spooler.Spooler().LastJob();
    EXPECT_EQ(job.Pages, (std::vector<std::string>{"a\r\nb\r\n", "\fc\r\nd\r\n"}));

    out.WriteTextPage(page, false, 3, 0);
    out.Reset();
    EXPECT_FALSE(out.SheetStarted());
    EXPECT_FALSE(out.Spool().IsOpen());
}

} // namespace
} // namespace trx
