// The raw spooler of fast printer text: what each refusal says, and that
// closing ends exactly what was started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/raw_spool.h"
#include "engine/trx_errors.h"
#include "framework/printing/capture_spooler.h"

namespace trx {
namespace {

using C = TSpoolCall;

// Pairs the spooler call to make fail with the message text expected after the common error
// prefix.
struct Refusal {
    C Call;
    const char* Message;
};

TEST(RawSpool, EachRefusalNamesItsCallAndPage) {
    const std::string spooler = "Tabrix! Printing Error: Print Spooler Error **\r";
    // Each run refuses during page 7, so every page-level message should end with "Page:7".
    const Refusal refusals[] = {
        {C::scOpenPrinter, "Unable to get printer for spooling (WinSpool.OpenPrinter)"},
        {C::scStartDocPrinter, "Using Fast Printer Text. Unable to start document printing (StartDocPrinter)"},
        {C::scStartPagePrinter, "Unable to start a page (StartPagePrinter). Page:7"},
        {C::scWritePrinter, "\rError writing to print spooler. Page:7"},
        {C::scEndPagePrinter, "Unable to end the page (EndPagePrinter). Page:7"},
    };
    for (const Refusal& r : refusals) {
        // A fresh override for each refusal, so failures and open counts from one run don't carry
        // into the next.
        TSpoolerOverride override({"Dots"});
        override.Spooler().FailAt(r.Call, 1);
        TRawSpool spool;
        std::string message;
        try {
            spool.Open("Dots", "Report");
            spool.StartPage(7);
            spool.WriteLine("line\r\n", 7);
            spool.EndPage(7);
        } catch (const ETrxPrtError& e) {
            message = e.Message;
        }
        // The write refusal starts with its own "\r" and gets only the short prefix, without
        // "Print Spooler Error **\r".
        const std::string expected =
            r.Call == C::scWritePrinter ? std::string("Tabrix! Printing Error: ") + r.Message : spooler + r.Message;
        // Streaming the call's number shows which refusal failed.
        EXPECT_EQ(message, expected) << static_cast<int>(r.Call);
        // A refused document leaves no printer open; a refused line ends its page.
        if (r.Call == C::scStartDocPrinter) {
            EXPECT_EQ(override.Spooler().OpenCount(), 0);
        }
        if (r.Call == C::scWritePrinter) {
            // One page end means the page was still ended after the failed write.
            EXPECT_EQ(override.Spooler().LastJob().PageEnds.size(), 1u);
        }
    }
}

// Close passes failures to its callback instead of throwing, so both end failures are reported in
// order and the printer still ends up closed.
TEST(RawSpool, ClosingEndsWhatWasStartedAndTellsEveryFailure) {
    TSpoolerOverride override({"Dots"});
    TCaptureSpooler& sp = override.Spooler();
    TRawSpool spool;
    spool.Open("Dots", "Report");
    spool.StartPage(1);
    sp.FailAt(C::scEndPagePrinter, 1);
    sp.FailAt(C::scEndDocPrinter, 1);
    std::vector<std::string> failures;
    spool.Close([&](const std::string& Message) { failures.push_back(Message); });
    const std::string spooler = "Tabrix! Printing Error: Print Spooler Error **\r";
    // Messages from Close carry no page number, unlike the StartPagePrinter and EndPagePrinter
    // refusals.
    EXPECT_EQ(failures, (std::vector<std::string>{spooler + "Unable to end the page (EndPagePrinter)",
                                                  spooler + "Unable to end document printing (EndDocPrinter)"}));
    EXPECT_EQ(sp.OpenCount(), 0);
    EXPECT_FALSE(spool.IsOpen());
    EXPECT_FALSE(spool.DocStarted());

    // Without a page started, no page is ended.
    sp.ResetCounts();
    // Reopens the same spool object after Close, with the counts reset from zero.
    spool.Open("Dots", "Report");
    // Any reported failure fails the test.
    spool.Close([&](const std::string& Message) { ADD_FAILURE() << Message; });
    EXPECT_EQ(sp.CallCount(C::scEndPagePrinter), 0);
    EXPECT_EQ(sp.CallCount(C::scEndDocPrinter), 1);
}

} // namespace
} // namespace trx
