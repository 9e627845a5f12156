// The application: exceptions, hints, timers, Delay and the message loop.
#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form.h"
#include "framework/forms/standard_controls.h"
#include "framework/forms/user_input.h"
#include "support/temp_dir.h"

namespace trx::testing {
namespace {

class ApplicationTest : public FormsTest {};

// Runs f and, if it throws anything, hands the exception to the application with no sender, the
// way an event loop would. An exception that HandleException passes back out also escapes Raise,
// and the EScriptFailure check relies on that.
void Raise(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        // The call is made inside the catch block so HandleException can still reach the exception
        // in flight. It receives only a null sender, not the exception object.
        Application()->HandleException(nullptr);
    }
}

TEST_F(ApplicationTest, HandleExceptionShowsTheMessageAndStaysSilentForAbort) {
    // The title is set first so the title of the exception dialog can be checked against it.
    Application()->Title = "Tabrix Demo";
    Raise([] { throw Exception("Tabrix! Setup Error: Cannot Load Tabrix! Styles"); });
    // Abort raises a silent exception. Five throws therefore yield only four messages in the
    // expected list.
    Raise([] { Abort(); });
    Raise([] { throw EConvertError("Is this a number?"); });
    Raise([] { throw Exception("Ends with a period."); });
    Raise([] { throw std::runtime_error("plain failure"); });
    // Each message gets a trailing period unless it already ends with one. A std::runtime_error's
    // text is shown just like the framework's own exceptions.
    EXPECT_EQ(ui->Messages(),
              (std::vector<std::string>{"Tabrix! Setup Error: Cannot Load Tabrix! Styles.", "Is this a number?.",
                                        "Ends with a period.", "plain failure."}));
    EXPECT_EQ(ui->CallsOf(TDialogKind::dkException).front().Title, "Tabrix Demo");
    // EScriptFailure is not shown in a dialog but rethrown, so a failing UI script still reaches
    // gtest.
    EXPECT_THROW(Raise([] { throw EScriptFailure("no answer"); }), EScriptFailure);

    std::string seen;
    // Once OnException is set it receives the exception instead of the dialog: the message count
    // stays at four.
    Application()->OnException = [&](TObject*, Exception& e) { seen = e.Message; };
    Raise([] { throw EInvalidOperation("handled elsewhere"); });
    EXPECT_EQ(seen, "handled elsewhere");
    EXPECT_EQ(ui->Messages().size(), 4u);
}

TEST_F(ApplicationTest, ExceptionsOfUserActionsGoToTheApplication) {
    TForm* f = NewForm<TForm>(Application());
    auto* bu = new TButton(f);
    bu->SetParent(f);
    bu->OnClick = [](TObject*) { throw Exception("Tabrix! Setup Error: Report Password Violation"); };
    f->Show();
    // The throwing OnClick runs during a simulated click. The application catches it and shows it,
    // so UserClick itself returns normally.
    EXPECT_NO_THROW(UserClick(bu));
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"Tabrix! Setup Error: Report Password Violation."}));
    EXPECT_FALSE(Application()->ExeName().empty());
}

TEST_F(ApplicationTest, HoverShowsTheLongHintAndOnHintFiresOnChange) {
    TForm* f = NewForm<TForm>(Application());
    auto* pa = new TPanel(f);
    pa->SetParent(f);
    // The text before the bar is the short hint and the text after it is the long one.
    // Application()->Hint() holds the long part.
    pa->SetHint("Printable Area|Printable area on the page");
    auto* lb = new TLabel(f);
    lb->SetParent(pa);
    auto* ed = new TEdit(f);
    ed->SetParent(f);
    ed->SetHint("Output Destination");
    int hints = 0;
    Application()->OnHint = [&](TObject*) { ++hints; };
    UserHover(lb); // no hint of its own: its parent's
    EXPECT_EQ(Application()->Hint(), "Printable area on the page");
    // The panel's hint equals the one just shown for its label, so OnHint does not fire again: two
    // hovers, still one call.
    UserHover(pa);
    EXPECT_EQ(hints, 1);
    // A hint without a bar is used whole as the long hint, and the new text fires OnHint a second
    // time.
    UserHover(ed);
    EXPECT_EQ(Application()->Hint(), "Output Destination");
    EXPECT_EQ(hints, 2);
    EXPECT_EQ(GetShortHint("Exit|Exit without printing the report"), "Exit");
    // An empty short part still yields everything after the bar.
    EXPECT_EQ(GetLongHint("|Use Space or Dbl-Click to toggle option"), "Use Space or Dbl-Click to toggle option");
}

TEST_F(ApplicationTest, DelayProcessesMessagesAndTimersOnTheFakeClock) {
    TForm* f = NewForm<TForm>(Application());
    int messages = 0;
    f->SetMessageHandler(WM_USER + 1, [&](TMessage&) { ++messages; });
    auto* timer = new TTimer(f);
    timer->SetInterval(100);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    // The message is posted before Delay so that Delay's message processing dispatches it exactly
    // once.
    PostMessage(f, WM_USER + 1);
    const int64_t start = GetTickCount();
    // On the fake clock, Delay(1000) moves GetTickCount forward by 1000 to 1010 while dispatching
    // messages and timers. The 100 ms timer therefore fires 1000 / 100 = 10 times.
    Delay(1000);
    EXPECT_GE(GetTickCount() - start, 1000);
    EXPECT_LE(GetTickCount() - start, 1010);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(ticks, 10);

    timer->SetEnabled(false);
    // A disabled timer does not fire during the delay.
    Delay(500);
    EXPECT_EQ(ticks, 10);
    timer->SetEnabled(true); // the interval starts anew
    // After re-enabling, 99 ms is one short of the 100 ms interval, so no tick happens; the next
    // millisecond makes tick 11.
    clock.Advance(99);
    // The timer only sees the advanced clock when messages are processed.
    Application()->ProcessMessages();
    EXPECT_EQ(ticks, 10);
    clock.Advance(1);
    Application()->ProcessMessages();
    EXPECT_EQ(ticks, 11);

    // An OnTimer that throws is handled by the application like any other event. Its message is
    // shown and ProcessMessages returns normally.
    timer->OnTimer = [](TObject*) { throw Exception("timer failed"); };
    clock.Advance(100);
    Application()->ProcessMessages();
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"timer failed."}));
    // An interval of 0 leaves the timer not running.
    timer->SetInterval(0);
    EXPECT_FALSE(timer->Running());
}

TEST_F(ApplicationTest, HelpIsTheDocumentTheApplicationNamesOpenedAtTheContext) {
    test::TempDir tmp;
    // An HTML document and an old .HLP file are placed in the same directory as the program path,
    // so both bare and full names can be tried.
    test::WriteAll(tmp.File("Payroll help.html"), "<html></html>");
    test::WriteAll(tmp.File("KV_USER.HLP"), "old help");
    const std::string program = tmp.File("Payroll");
    struct Case {
        std::string HelpFile;
        int Context;
        std::string Url; // empty: no help to show
    };
    const Case cases[] = {
        {"", 200, ""},
        {"KV_USER.HLP", 200, ""}, // no engine reads the old help files, even one that is there
        {tmp.File("KV_USER.HLP"), 200, ""},
        {"missing.html", 200, ""},
        {"https://example.org/help.html", 204, "https://example.org/help.html#204"},
        {"https://example.org/help.html#top", 204, "https://example.org/help.html#top"},
        {"Payroll help.html", 999, "file://" + tmp.Path() + "/Payroll%20help.html#999"},
        {tmp.File("Payroll help.html"), 0, "file://" + tmp.Path() + "/Payroll%20help.html"},
    };
    // Streaming the HelpFile names the failing case in the gtest output.
    for (const Case& c : cases) EXPECT_EQ(HelpLocation(c.HelpFile, c.Context, program), c.Url) << c.HelpFile;

    // Help is asked of OnHelp first, then the document is opened.
    Application()->SetExeName(program);
    std::vector<std::string> opened;
    // The opener is replaced so that help URLs are recorded, not launched. The previous opener is
    // kept for restoring.
    const TUrlOpener before = SetUrlOpener([&](const std::string& Url) {
        opened.push_back(Url);
        return true;
    });
    Application()->HelpFile = "KV_USER.HLP";
    EXPECT_FALSE(Application()->HelpAvailable());
    EXPECT_FALSE(Application()->HelpContext(221));
    Application()->HelpFile = "Payroll help.html";
    EXPECT_TRUE(Application()->HelpAvailable());
    EXPECT_TRUE(Application()->HelpContext(221));
    // For 899, callHelp is false, so the document is not opened. HelpContext still reports success
    // because OnHelp returns true for HELP_CONTEXT. Only 221 and 204 reach the opener.
    Application()->OnHelp = [](uint16_t command, int64_t data, bool& callHelp) {
        callHelp = data != 899;
        return command == HELP_CONTEXT;
    };
    EXPECT_TRUE(Application()->HelpContext(899));
    EXPECT_TRUE(Application()->HelpContext(204));
    const std::string file = "file://" + tmp.Path() + "/Payroll%20help.html";
    EXPECT_EQ(opened, (std::vector<std::string>{file + "#221", file + "#204"}));
    // An application that answers help itself always has some.
    Application()->HelpFile = "";
    EXPECT_TRUE(Application()->HelpAvailable());
    // The opener and exe name are restored so that later tests start from the fixture's state.
    SetUrlOpener(before);
    Application()->SetExeName("");
}

TEST_F(ApplicationTest, ProcessMessagesIsReentrant) {
    TForm* f = NewForm<TForm>(Application());
    // The handler posts a second message and runs ProcessMessages from inside itself, nesting one
    // loop in another.
    f->SetMessageHandler(WM_USER + 1, [&](TMessage&) {
        log.push_back("first");
        PostMessage(f, WM_USER + 2);
        Application()->ProcessMessages(); // as a long loop does
        log.push_back("first done");
    });
    f->SetMessageHandler(WM_USER + 2, [&](TMessage&) { log.push_back("second"); });
    PostMessage(f, WM_USER + 1);
    // No handler exists for this message, so dispatching it adds nothing to the log.
    PostMessage(f, WM_USER + 3);
    Application()->QueueInput([&] { log.push_back("input"); });
    Application()->ProcessMessages();
    // The nested loop runs the queued input before the second message. Only after that does the
    // outer handler resume with "first done".
    EXPECT_EQ(log, (std::vector<std::string>{"first", "input", "second", "first done"}));
}

TEST_F(ApplicationTest, ProcessMessagesFirstTakesTheInputThatHasComeWithoutWaiting) {
    // A source with input waiting: it queues it when polled and never waits.
    struct TPolledSource : TInputSource {
        // The local struct cannot capture the test's log, so a pointer is set after construction.
        std::vector<std::string>* Log = nullptr;
        int Polls = 0;
        // Fails the test if called, which proves ProcessMessages polls rather than blocks.
        bool WaitForInput(TCustomForm*, int64_t) override {
            ADD_FAILURE() << "ProcessMessages waited";
            return false;
        }
        // Each poll queues one "key" input, so the count of polls shows how often ProcessMessages
        // asked.
        void PollInput() override {
            ++Polls;
            Application()->QueueInput([this] { Log->push_back("key"); });
        }
    } source;
    source.Log = &log;
    TInputSource* previous = TApplication::InputSource();
    TApplication::SetInputSource(&source);
    // Input already queued runs before the input found by polling.
    Application()->QueueInput([&] { log.push_back("earlier"); });
    Application()->ProcessMessages();
    // The previous source is restored before the local source goes out of scope, so the
    // application is never left pointing at a destroyed object.
    TApplication::SetInputSource(previous);
    EXPECT_EQ(source.Polls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"earlier", "key"}));
}

TEST_F(ApplicationTest, RunShowsTheMainFormUntilItCloses) {
    TForm* f = NewForm<TForm>(Application());
    f->SetName("fmMain");
    ui->OnModal("", [](TCustomForm&) {}); // the main loop waits once
    // The queued close ends Run without the scripted modal wait being used.
    Application()->QueueInput([f] { f->Close(); });
    // Dialog calls recorded so far are dropped before Run.
    ui->ClearCalls();
    Application()->Run(f);
    EXPECT_TRUE(Application()->Terminated());
    EXPECT_EQ(Application()->MainForm(), f);
    EXPECT_EQ(ui->PendingSteps(), 1u); // closed by the queued input, no wait needed
    TScriptedUi* u = ui.get();
    // With OnFailure cleared, VerifyAllStepsUsed is checked only for its false result: the
    // scripted wait is still pending.
    u->OnFailure = nullptr;
    EXPECT_FALSE(u->VerifyAllStepsUsed());
}

} // namespace
} // namespace trx::testing
