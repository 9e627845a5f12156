// The dialog's page-range check: its messages and where the focus goes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/print_settings.h"
#include "engine/run_scope.h"
#include "framework/core/clock.h"
#include "framework/forms/application.h"
#include "framework/forms/form.h"
#include "framework/forms/standard_controls.h"
#include "framework/printing/virtual_printer.h"
#include "support/forms/scripted_ui.h"
#include "ui/page_range_edits.h"

using namespace trx;

namespace {

const char* InvalidPage = "Page number is invalid\rExamples:\r4";
const char* InvalidPageAcross = "Page number is invalid\rExamples:\r4\r1-3\r5-2";
const char* FromAfterTo = "\"From Page#\" must be less than or equal \"To Page#\"";

class PageRangeTest : public ::testing::Test {
protected:
    // clock is declared before clockOverride, so it is fully built when the override takes it
    // here; reordering the two members would hand the override an unbuilt clock.
    PageRangeTest() : clockOverride(clock) {
        ResetApplication();
        ui = std::make_unique<TScriptedUi>();
        // Any step the scripted user cannot carry out becomes a test failure rather than passing
        // unnoticed.
        ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << "scripted user: " << m; };
        form = NewForm<TForm>(Application());
        form->SetName("fmRange");
        form->SetBounds(0, 0, 300, 200);
        from = Edit("edFrom");
        to = Edit("edTo");
        other = Edit("edOther");
        form->Show();
        // Focus starts on a third edit, so a check that moves focus to From or To shows up as a
        // change.
        other->SetFocus();
    }
    ~PageRangeTest() override {
        // The scripted UI is dropped before the application is reset, the reverse of the order
        // used in set-up.
        ui.reset();
        ResetApplication();
    }

    TEdit* Edit(const std::string& Name) {
        // The form owns each edit, so the fixture keeps raw pointers and never deletes them.
        auto* e = new TEdit(form);
        e->SetName(Name);
        e->SetParent(form);
        return e;
    }

    // Each call resets both texts, returns focus to other and clears the recorded calls, so the
    // messages and focus checked afterwards come from this check alone.
    bool Check(const std::string& From, const std::string& To) {
        from->SetText(From);
        to->SetText(To);
        other->SetFocus();
        ui->ClearCalls();
        return ChkPageRange(PS, true, from, to);
    }

    TFakeClock clock;
    TClockOverride clockOverride;
    std::unique_ptr<TScriptedUi> ui;
    TVirtualPrinterOverride printer;
    trx::TRunScope run;
    // Refers into run, which is declared just above and so is built first.
    TPrintSettings& PS = run.PS();
    TForm* form = nullptr;
    TEdit* from = nullptr;
    TEdit* to = nullptr;
    TEdit* other = nullptr;
};

TEST_F(PageRangeTest, GoodRangesPassQuietly) {
    EXPECT_TRUE(Check("1", "5"));
    EXPECT_TRUE(Check("3-2", "3-12"));
    // Dashed values compare with plain ones: 3-9999 as From before 4 passes, while 4 before 3-9999
    // fails below.
    EXPECT_TRUE(Check("3-9999", "4"));
    EXPECT_TRUE(Check("7", "7"));
    EXPECT_TRUE(ui->Calls().empty());
    // Unchecked, anything passes.
    from->SetText("junk");
    EXPECT_TRUE(ChkPageRange(PS, false, from, to));
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(PageRangeTest, InvalidPagesBeepWarnAndFocusTheirEdit) {
    // A PagesAcross of 1 gives the short set of examples and 2 gives the long set.
    PS.PagesAcross = 1;
    EXPECT_FALSE(Check("x", "5"));
    ASSERT_EQ(ui->Messages(), std::vector<std::string>{InvalidPage});
    EXPECT_EQ(ui->CallsOf(TDialogKind::dkBeep).size(), 1u);
    const auto boxes = ui->CallsOf(TDialogKind::dkMessageDlg);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(boxes[0].Buttons, TMsgDlgButtons{TMsgDlgBtn::mbOK});
    EXPECT_TRUE(from->Focused());

    // With pages across the examples show the across form too.
    PS.PagesAcross = 2;
    // Here the bad value is in To, so focus goes to that edit instead of From.
    EXPECT_FALSE(Check("1", "5--3"));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{InvalidPageAcross});
    EXPECT_TRUE(to->Focused());
}

TEST_F(PageRangeTest, FromAfterToWarnsAndFocusesFrom) {
    EXPECT_FALSE(Check("3-12", "3-2"));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{FromAfterTo});
    // An order error warns without the beep that an invalid page gets.
    EXPECT_TRUE(ui->CallsOf(TDialogKind::dkBeep).empty());
    EXPECT_TRUE(from->Focused());
    EXPECT_FALSE(Check("4", "3-9999"));
}

TEST_F(PageRangeTest, AnEditThatCannotTakeTheFocusIsLeftAlone) {
    // A hidden edit cannot take focus: the warning still shows but focus stays on other.
    from->SetVisible(false);
    EXPECT_FALSE(Check("x", "2"));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{InvalidPage});
    EXPECT_TRUE(other->Focused());
}

TEST_F(PageRangeTest, AnEditOnAFormThatIsNotActiveIsLeftAlone) {
    from->SetText("x");
    to->SetText("2");
    // A second form shown after the dialog becomes the active one, so the dialog is no longer in
    // front.
    auto* front = NewForm<TForm>(Application());
    front->Show();
    ui->ClearCalls();
    EXPECT_FALSE(ChkPageRange(PS, true, from, to));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{InvalidPage});
    EXPECT_EQ(Screen()->ActiveForm(), front);
    EXPECT_EQ(form->ActiveControl(), other);
}

} // namespace
