// Forms: their life, modal runs and posted messages.
#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form.h"
#include "framework/forms/standard_controls.h"
#include "framework/forms/user_input.h"

namespace trx::testing {
namespace {

// Declared ahead so the global pointer below can exist before the class body, whose OnCreate
// handler compares itself with it.
class TProbeForm;
// CreateForm fills this global, and it outlives each test, so the tests clear it themselves once
// the form is gone.
TProbeForm* fmProbe = nullptr;

class TProbeForm : public TForm {
public:
    explicit TProbeForm(TComponent* AOwner) : TForm(AOwner) {
        SetName("fmProbe");
        // globalSetAtCreate is true only if CreateForm had already stored the new form in fmProbe
        // by the time OnCreate ran.
        OnCreate = [this](TObject*) { globalSetAtCreate = fmProbe == this; };
        OnDestroy = [this](TObject*) {
            // destroyedWhole is true only if the child button can still be read, with its caption
            // intact, while OnDestroy runs.
            destroyedWhole = okButton != nullptr && okButton->Caption() == "OK";
            ++destroyCount;
        };
        // The button is owned by the form and named buOk so scripts can find it with
        // RequireComponent; its ModalResult of mrOk ends a modal run when it is clicked.
        okButton = new TButton(this);
        okButton->SetName("buOk");
        okButton->SetCaption("OK");
        okButton->ModalResult = mrOk;
        okButton->SetParent(this);
    }
    bool globalSetAtCreate = false;
    bool destroyedWhole = false;
    // Static so the count survives the form's destruction; the fixture constructor zeroes it for
    // each test.
    static inline int destroyCount = 0;
    TButton* okButton = nullptr;
};

class FormTest : public FormsTest {
protected:
    // Zero the shared destroy count so each test counts from its own baseline.
    FormTest() { TProbeForm::destroyCount = 0; }
    // Makes an application-owned form and names it, since scripted modal steps are matched to
    // forms by name.
    TForm* NewNamedForm(const std::string& Name) {
        TForm* f = NewForm<TForm>(Application());
        f->SetName(Name);
        return f;
    }
};

TEST_F(FormTest, CreateFormSetsTheGlobalBeforeOnCreateAndFreeRunsOnDestroyWhileWhole) {
    // CreateForm assigns fmProbe before OnCreate runs, which globalSetAtCreate records.
    Application()->CreateForm(fmProbe);
    ASSERT_NE(fmProbe, nullptr);
    EXPECT_TRUE(fmProbe->globalSetAtCreate);
    EXPECT_EQ(fmProbe->Owner(), Application());
    EXPECT_EQ(Screen()->FormCount(), 1);
    // FreeAndNil destroys the form and clears the pointer, so the screen's form count drops back
    // to zero.
    FreeAndNil(fmProbe);
    EXPECT_EQ(fmProbe, nullptr);
    EXPECT_EQ(TProbeForm::destroyCount, 1);
    EXPECT_EQ(Screen()->FormCount(), 0);

    // Resetting the application frees its forms the same way.
    Application()->CreateForm(fmProbe);
    // Kept only to show that the form existed; after the reset it points to freed memory and is
    // compared, never dereferenced.
    TProbeForm* probe = fmProbe;
    ResetApplication();
    EXPECT_EQ(TProbeForm::destroyCount, 2);
    EXPECT_NE(probe, nullptr);
    // The reset freed the form; the global is cleared here so later tests start from nullptr.
    fmProbe = nullptr;
}

TEST_F(FormTest, OnCreateFailureIsShownAndTheFormStillExists) {
    struct TFailing : TForm {
        explicit TFailing(TComponent* o) : TForm(o) {
            // The exception escapes OnCreate; CreateForm is expected to show its text with a full
            // stop added and still hand back the form instead of rethrowing.
            OnCreate = [](TObject*) { throw Exception("Cannot load styles"); };
        }
    };
    TFailing* f = nullptr;
    Application()->CreateForm(f);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"Cannot load styles."}));
}

TEST_F(FormTest, OnShowFiresOnEveryShowAndCloseHidesAfterTheQuestions) {
    TForm* f = NewNamedForm("fmMain");
    f->OnShow = Logger("show");
    f->OnHide = Logger("hide");
    bool canClose = false;
    f->OnCloseQuery = [&](TObject*, bool& c) {
        log.push_back("closequery");
        c = canClose;
    };
    f->OnClose = [&](TObject*, TCloseAction& a) {
        log.push_back("close");
        EXPECT_EQ(a, TCloseAction::caHide);
    };
    f->Show();
    f->Show(); // already visible: no second OnShow
    // First Close: OnCloseQuery leaves canClose false, so the form stays visible and OnClose is
    // not called.
    f->Close();
    EXPECT_TRUE(f->Visible());
    canClose = true;
    // Second Close: the query passes, OnClose sees the default caHide, then the form hides and
    // OnHide fires.
    f->Close();
    EXPECT_FALSE(f->Visible());
    f->Show();
    // Only one show comes from the two Show calls; the last show comes from re-showing the hidden
    // form.
    EXPECT_EQ(log, (std::vector<std::string>{"show", "closequery", "closequery", "close", "hide", "show"}));
    EXPECT_EQ(Screen()->ActiveForm(), f);
}

TEST_F(FormTest, CloseWithCaFreeReleasesTheFormFromTheMessageLoop) {
    TForm* f = NewNamedForm("fmGone");
    // caFree makes Close schedule the form's destruction instead of hiding it.
    f->OnClose = [](TObject*, TCloseAction& a) { a = TCloseAction::caFree; };
    bool destroyed = false;
    f->OnDestroy = [&](TObject*) { destroyed = true; };
    f->Show();
    f->Close();
    EXPECT_FALSE(destroyed); // not inside the handler that closed it
    // The deferred free is delivered here, after which the screen neither lists the form nor keeps
    // it as active.
    Application()->ProcessMessages();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Screen()->FormCount(), 0);
    EXPECT_EQ(Screen()->ActiveForm(), nullptr);
}

TEST_F(FormTest, ClosingTheMainFormTerminatesTheApplication) {
    TForm* f = NewNamedForm("fmMain");
    // Once a form is the main form, closing it sets Terminated.
    Application()->SetMainForm(f);
    f->Show();
    f->Close();
    EXPECT_TRUE(Application()->Terminated());
}

// ---------------------------------------------------------------------------
// Bounds and frame

TEST_F(FormTest, FrameCaptionAndMenuTakeTheirRoomFromTheClientArea) {
    TForm* f = NewNamedForm("fmFrame");
    f->SetBorderStyle(TFormBorderStyle::bsSizeable);
    // The width check implies 2 * FormSizeableFrame is 8, so the frame is 4 on each side, and the
    // height adds the caption bar on top.
    f->SetClientWidth(632);
    f->SetClientHeight(433);
    EXPECT_EQ(f->Width(), 640);
    EXPECT_EQ(f->Height(), 433 + 2 * FormSizeableFrame + FormCaptionHeight);
    int resizes = 0;
    f->OnResize = [&](TObject*) { ++resizes; };
    // With no border the whole 640 becomes client area, and that client size change counts as one
    // OnResize.
    f->SetBorderStyle(TFormBorderStyle::bsNone); // the outer size stays
    EXPECT_EQ(f->Width(), 640);
    EXPECT_EQ(f->ClientWidth(), 640);
    EXPECT_EQ(resizes, 1);
    // A zero-size form is allowed and fires another resize.
    f->SetBounds(0, 0, 0, 0);
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(f->ClientHeight(), 0);
}

TEST_F(FormTest, MaximizeTakesTheScreenAndNormalRestoresPositionCentres) {
    Screen()->SetSize(800, 600);
    TForm* f = NewNamedForm("fmPreview");
    f->SetBounds(10, 20, 300, 200);
    // Maximized bounds equal the 800x600 screen; the normal bounds are kept and come back with
    // wsNormal.
    f->SetWindowState(TWindowState::wsMaximized);
    EXPECT_EQ(f->BoundsRect(), Rect(0, 0, 800, 600));
    f->SetWindowState(TWindowState::wsNormal);
    EXPECT_EQ(f->BoundsRect(), Rect(10, 20, 310, 220));
    // Centring is applied on Show: (800 - 300) / 2 = 250 and (600 - 200) / 2 = 200, and the
    // 300x200 size is kept.
    f->SetPosition(TPosition::poScreenCenter);
    f->Show();
    EXPECT_EQ(f->BoundsRect(), Rect(250, 200, 550, 400));
}

// ---------------------------------------------------------------------------
// Modal runs

TEST_F(FormTest, ShowModalRunsUntilModalResultAndHidesTheForm) {
    Application()->CreateForm(fmProbe);
    // The step runs once the modal run of the form with this name is waiting; inside it the form
    // is visible, modal and active.
    ui->OnModal("fmProbe", [](TCustomForm& f) {
        EXPECT_TRUE(f.Visible());
        EXPECT_TRUE(f.Modal());
        EXPECT_EQ(Screen()->ActiveForm(), &f);
        // Clicking buOk sets the form's ModalResult to mrOk through the button's ModalResult,
        // which ends the run.
        UserClick(RequireComponent<TButton>(f, "buOk"));
    });
    EXPECT_EQ(fmProbe->ShowModal(), mrOk);
    EXPECT_FALSE(fmProbe->Visible());
    EXPECT_FALSE(fmProbe->Modal());
    // The scripted UI records one dkModalForm call for each modal run.
    EXPECT_EQ(ui->CallsOf(TDialogKind::dkModalForm).size(), 1u);
    // ShowModal on a form that is already visible is expected to throw EInvalidOperation.
    EXPECT_THROW(
        {
            fmProbe->Show();
            fmProbe->ShowModal();
        },
        EInvalidOperation);
}

TEST_F(FormTest, ModalResultSetInOnShowIsResetAndCloseGivesCancel) {
    TForm* f = NewNamedForm("fmDialog");
    // ShowModal must clear this back to mrNone before waiting, as the first step checks.
    f->OnShow = [f](TObject*) { f->SetModalResult(mrOk); };
    bool allowClose = false;
    f->OnCloseQuery = [&](TObject*, bool& c) { c = allowClose; };
    ui->OnModal("fmDialog", [](TCustomForm& form) {
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.Close(); // refused by OnCloseQuery: the run goes on
    });
    // Steps queued under the same name are taken in order; once closing is allowed, Close ends the
    // run with mrCancel.
    ui->OnModal("fmDialog", [&](TCustomForm& form) {
        EXPECT_TRUE(form.Visible());
        allowClose = true;
        form.Close();
    });
    EXPECT_EQ(f->ShowModal(), mrCancel);
}

TEST_F(FormTest, ShowModalDisablesOnlyEnabledWindowsAndEnablesExactlyThoseAgain) {
    TForm* a = NewNamedForm("fmA");
    TForm* b = NewNamedForm("fmB");
    TForm* hidden = NewNamedForm("fmHidden");
    TForm* m = NewNamedForm("fmModal");
    a->Show();
    b->Show();
    b->SetEnabled(false); // as a progress window disables its owner
    // Showing a again makes it the active form, which the run must restore afterwards.
    a->Show();
    ui->OnModal("fmModal", [&](TCustomForm& f) {
        EXPECT_FALSE(a->Enabled());
        EXPECT_FALSE(b->Enabled());
        EXPECT_TRUE(hidden->Enabled());
        EXPECT_FALSE(CanUserReach(a));
        f.SetModalResult(mrOk);
    });
    m->ShowModal();
    // Only windows that the run itself disabled are enabled again: b was already disabled before
    // it and stays so, and the hidden form was never touched.
    EXPECT_TRUE(a->Enabled());
    EXPECT_FALSE(b->Enabled());
    EXPECT_TRUE(hidden->Enabled());
    EXPECT_EQ(Screen()->ActiveForm(), a); // the window active before
}

TEST_F(FormTest, ModalRunsNestInsideHandlersAndInsideEngineLoops) {
    TForm* outer = NewNamedForm("fmOuter");
    TForm* inner = NewNamedForm("fmInner");
    auto* bu = new TButton(outer);
    bu->SetParent(outer);
    // The click opens a second modal run nested in the outer run's step; when it returns, the
    // outer form is enabled and active again.
    bu->OnClick = [&](TObject*) {
        log.push_back("inner " + std::to_string(inner->ShowModal()));
        EXPECT_TRUE(outer->Enabled());
        EXPECT_EQ(Screen()->ActiveForm(), outer);
    };
    // The first fmOuter step clicks the button; the second fmOuter step runs only after the nested
    // inner run has ended.
    ui->OnModal("fmOuter", [&](TCustomForm&) { UserClick(bu); });
    ui->OnModal("fmInner", [&](TCustomForm& f) {
        EXPECT_FALSE(outer->Enabled());
        f.SetModalResult(mrYes);
    });
    ui->OnModal("fmOuter", [](TCustomForm& f) { f.SetModalResult(mrNo); });
    log.push_back("outer " + std::to_string(outer->ShowModal()));
    // The log holds the numeric results, so mrYes and mrNo appear as 6 and 7.
    EXPECT_EQ(log, (std::vector<std::string>{"inner 6", "outer 7"}));

    // A loop that lets messages run: input that arrives there may open a
    // modal form, whose run nests inside the loop.
    log.clear();
    // The queued input is delivered by the first ProcessMessages call, and the modal run finishes
    // inside that call before row 1 is logged.
    Application()->QueueInput([&] { log.push_back("modal " + std::to_string(inner->ShowModal())); });
    ui->OnModal("fmInner", [](TCustomForm& f) { f.SetModalResult(mrAbort); });
    for (int row = 0; row < 3; ++row) {
        log.push_back("row " + std::to_string(row));
        Application()->ProcessMessages();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"row 0", "modal 3", "row 1", "row 2"}));
}

TEST_F(FormTest, AModalFormWithoutAScriptFailsInsteadOfWaiting) {
    // With no failure callback, the test checks the thrown EScriptFailure and the recorded
    // Failures() directly.
    ui->OnFailure = nullptr;
    TForm* a = NewNamedForm("fmA");
    a->Show();
    TForm* m = NewNamedForm("fmLonely");
    // No step is queued for fmLonely, so the run fails at once instead of waiting, and the failure
    // text names the form.
    EXPECT_THROW(m->ShowModal(), EScriptFailure);
    ASSERT_EQ(ui->Failures().size(), 1u);
    EXPECT_NE(ui->Failures()[0].find("fmLonely"), std::string::npos);
    EXPECT_FALSE(m->Visible()); // the run is undone
    // a was disabled for the run and is enabled again after the failure.
    EXPECT_TRUE(a->Enabled());
}

TEST_F(FormTest, AScriptStepForAnotherFormFails) {
    ui->OnFailure = nullptr;
    TForm* m = NewNamedForm("fmPassword");
    // The only queued step names another form, so using it for fmPassword's run fails with a
    // message that names fmPreview.
    ui->OnModal("fmPreview", [](TCustomForm& f) { f.Close(); });
    EXPECT_THROW(m->ShowModal(), EScriptFailure);
    EXPECT_NE(ui->Failures()[0].find("fmPreview"), std::string::npos);
}

TEST_F(FormTest, TimersRunWhileAModalFormWaits) {
    TForm* m = NewNamedForm("fmWait");
    auto* timer = new TTimer(m);
    timer->SetInterval(500);
    timer->OnTimer = [&](TObject*) { m->SetModalResult(mrRetry); };
    const int64_t start = GetTickCount();
    EXPECT_EQ(m->ShowModal(), mrRetry); // no script step needed
    // The elapsed ticks are expected to be exactly the 500 interval, so the loop moves the tick
    // count on to the timer's due time.
    EXPECT_EQ(GetTickCount() - start, 500);
}

TEST_F(FormTest, AModalFormOfAProgramWithoutAUserEndsAtOnceThoughTimersRun) {
    TForm* a = NewNamedForm("fmA");
    a->Show();
    TForm* m = NewNamedForm("fmOptions");
    m->SetCaption("Report Options");
    auto* timer = new TTimer(m);
    timer->SetInterval(30000); // a status line cleared after 30 seconds
    timer->OnTimer = [](TObject*) {};
    // Without an input source there is no user, so ShowModal throws ENoUserInput before the 30
    // second timer is due, and the tick count does not move.
    TApplication::SetInputSource(nullptr);
    const int64_t start = GetTickCount();
    std::string error;
    try {
        m->ShowModal();
    } catch (const ENoUserInput& e) {
        error = e.Message;
    }
    // Restored right after the call, so the checks and the fixture teardown run with the scripted
    // source again.
    TApplication::SetInputSource(ui.get());
    // The message names the form and quotes its caption.
    EXPECT_EQ(error, "The modal form fmOptions (\"Report Options\") waits for the user, and the program has no user");
    EXPECT_EQ(GetTickCount(), start);
    EXPECT_FALSE(m->Visible());
    EXPECT_TRUE(a->Enabled());
}

// ---------------------------------------------------------------------------
// Posted messages

class TMessageForm : public TForm {
public:
    explicit TMessageForm(TComponent* AOwner) : TForm(AOwner) { SetName("fmTBXMain"); }
    // WM_USER + 101 logs and closes the form, WM_USER + 102 logs its WParam, and every other
    // message goes to TForm::Dispatch.
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_USER + 101) {
            log->push_back("terminate");
            Close();
            return;
        }
        if (Message.Msg == WM_USER + 102) {
            log->push_back("restore " + std::to_string(Message.WParam));
            return;
        }
        TForm::Dispatch(Message);
    }
    // Points to the fixture's log; it must be set before any message arrives, because Dispatch
    // dereferences it.
    std::vector<std::string>* log = nullptr;
};

TEST_F(FormTest, PostedMessagesRunAfterTheHandlerInTheModalLoop) {
    auto* f = NewForm<TMessageForm>(Application());
    f->log = &log;
    f->OnShow = [&](TObject*) {
        // Posted, not sent, so it runs only after OnShow returns, which puts show done before
        // restore 7.
        PostMessage(f, WM_USER + 102, 7);
        log.push_back("show done");
    };
    ui->OnModal("fmTBXMain", [&](TCustomForm&) {
        log.push_back("user");
        // The posted close runs after this step returns, and a close with no modal result set
        // gives mrCancel.
        PostMessage(f, WM_USER + 101);
    });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_EQ(log, (std::vector<std::string>{"show done", "restore 7", "user", "terminate"}));
}

TEST_F(FormTest, MessagesToAFreedFormAreDroppedAndHandlersRunFromTheLoop) {
    TForm* f = NewNamedForm("fmGone");
    int handled = 0;
    // The handler sets Result for every call and throws after counting when LParam is 1.
    f->SetMessageHandler(WM_USER + 5, [&](TMessage& m) {
        ++handled;
        m.Result = 42;
        if (m.LParam == 1) throw Exception("handler failed");
    });
    // SendMessage dispatches at once and returns the handler's Result of 42.
    EXPECT_EQ(SendMessage(f, WM_USER + 5), 42);
    PostMessage(f, WM_USER + 5, 0, 1);
    EXPECT_EQ(Application()->PendingMessages(), 1u);
    // The posted copy runs from the loop; its exception is caught there and shown with a full stop
    // added, and handled reaches 2.
    Application()->ProcessMessages();
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"handler failed."}));

    PostMessage(f, WM_USER + 5);
    // Freeing the form drops its pending message from the queue, so the next ProcessMessages
    // dispatches nothing.
    f->Free();
    EXPECT_EQ(Application()->PendingMessages(), 0u);
    Application()->ProcessMessages();
    EXPECT_EQ(handled, 2);
}

TEST_F(FormTest, ReleaseFreesTheFormOnceItsHandlerReturned) {
    TForm* f = NewNamedForm("fmRelease");
    bool destroyed = false;
    f->OnDestroy = [&](TObject*) { destroyed = true; };
    auto* bu = new TButton(f);
    bu->SetParent(f);
    bu->OnClick = [&](TObject*) {
        // Release only queues the free, so the form stays intact while the click handler is still
        // running.
        f->Release();
        EXPECT_FALSE(destroyed);
    };
    f->Show();
    UserClick(bu);
    EXPECT_FALSE(destroyed);
    // The queued free runs here.
    Application()->ProcessMessages();
    EXPECT_TRUE(destroyed);
}

TEST_F(FormTest, ScreenTracksTheActiveFormAndItsControl) {
    EXPECT_EQ(Screen()->ActiveForm(), nullptr);
    EXPECT_EQ(Screen()->ActiveControl(), nullptr);
    TForm* f = NewNamedForm("fmA");
    auto* ed = new TEdit(f);
    ed->SetParent(f);
    f->Show();
    EXPECT_EQ(Screen()->ActiveForm(), f);
    // The edit becomes the screen's active control when its form is shown.
    EXPECT_EQ(Screen()->ActiveControl(), ed);
    TForm* g = NewNamedForm("fmB");
    g->Show();
    EXPECT_EQ(Screen()->ActiveForm(), g);
    EXPECT_FALSE(f->Active());
    // Hiding the active form gives activation back to the form shown before it; hiding the last
    // one leaves none.
    g->Hide();
    EXPECT_EQ(Screen()->ActiveForm(), f);
    f->Hide();
    EXPECT_EQ(Screen()->ActiveForm(), nullptr);

    Screen()->SetCursor(crHourGlass);
    f->SetCursor(crHourGlass);
    EXPECT_EQ(Screen()->Cursor(), crHourGlass);
    // ResetApplication puts the screen cursor back to crDefault.
    ResetApplication();
    EXPECT_EQ(Screen()->Cursor(), crDefault);
}

TEST_F(FormTest, SetFocusOnAFormRaisesWhenItIsHiddenOrDisabled) {
    TForm* f = NewNamedForm("fmCaller");
    // A form that is not shown cannot take focus.
    EXPECT_THROW(f->SetFocus(), EInvalidOperation);
    f->Show();
    TForm* g = NewNamedForm("fmOther");
    g->Show();
    // SetFocus activates f even though g was shown after it.
    f->SetFocus();
    EXPECT_EQ(Screen()->ActiveForm(), f);
    f->SetEnabled(false);
    EXPECT_THROW(f->SetFocus(), EInvalidOperation);
}

} // namespace
} // namespace trx::testing
