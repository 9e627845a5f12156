// The report component on its own: the object it picks on a form, the
// objects it takes, losing an object that goes, its user name and report
// identifier against the settings file, and the setup errors of Print.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/trx_errors.h"
#include "framework/core/file_utils.h"
#include "framework/data/mem_dataset.h"
#include "framework/data/query.h"
#include "framework/data/table.h"
#include "framework/grids/db_grid.h"
#include "framework/grids/decision_grid.h"
#include "framework/grids/outline.h"
#include "framework/grids/tree_view.h"
#include "tabrix_config.h"
#include "tabrix_fixture.h"

namespace trx::test {
namespace {

// ---- The object picked on a form -----------------------------------------------

class TabrixPickTest : public FormRoutinesTest {
protected:
    // Releases the scripted user before resetting the application.
    ~TabrixPickTest() override {
        ui.reset();
        ResetApplication();
    }
    // Makes the test's form on the first call and returns that same form afterwards, so tests that
    // never call it create no shared form.
    TForm* Form() {
        if (!form) form = NewForm<TForm>(Application());
        return form;
    }
    TForm* form = nullptr;
};

// Each case builds a fresh form, adds its components in order, and constructs the report component
// last, so the pick is made from what is already on the form. The cases show the ranking: a
// database grid beats a string grid, a query beats a table, a table beats a plain dataset, unnamed
// components are passed over, tree views and outlines are never picked, and the first of equals
// wins.
TEST_F(TabrixPickTest, TheMostPrintableNamedComponentWinsAndTheFirstOfEquals) {
    using Maker = std::function<TComponent*(TComponent*)>;
    const Maker stringGrid = [](TComponent* o) { return new TStringGrid(o); };
    const Maker dbGrid = [](TComponent* o) { return new TDBGrid(o); };
    const Maker treeView = [](TComponent* o) { return new TTreeView(o); };
    const Maker outline = [](TComponent* o) { return new TOutline(o); };
    const Maker table = [](TComponent* o) { return new TTable(o); };
    const Maker query = [](TComponent* o) { return new TQuery(o); };
    const Maker dataSet = [](TComponent* o) { return new TMemDataSet(o); };
    struct Case {
        const char* what;
        std::vector<std::pair<Maker, std::string>> components; // in component order; "" leaves it unnamed
        std::string picked; // "" for none
    };
    std::vector<Case> cases{
        {"a database grid after a string grid", {{stringGrid, "sg"}, {dbGrid, "dbg"}}, "dbg"},
        {"two string grids", {{stringGrid, "sg1"}, {stringGrid, "sg2"}}, "sg1"},
        {"an unnamed database grid", {{stringGrid, "sg"}, {dbGrid, ""}}, "sg"},
        {"only a tree view and an outline", {{treeView, "tv"}, {outline, "ol"}}, ""},
        {"datasets", {{dataSet, "ds"}, {table, "tbl"}, {query, "qry"}}, "qry"},
        {"a table before a dataset", {{table, "tbl"}, {dataSet, "ds"}}, "tbl"},
        {"nothing printable", {}, ""},
    };
#if TRX_USE_DEC_GRID
    // Only when decision grids are built in: a decision grid outranks both a database grid before
    // it and a string grid after it.
    const Maker decisionGrid = [](TComponent* o) { return new TDecisionGrid(o); };
    cases.push_back({"a decision grid among grids", {{dbGrid, "dbg"}, {decisionGrid, "dg"}, {stringGrid, "sg"}}, "dg"});
#endif
    for (const Case& c : cases) {
        auto* f = NewForm<TForm>(Application());
        // SetName is called even with an empty name, which is how the unnamed case is made.
        for (const auto& [make, name] : c.components) make(f)->SetName(name);
        auto* t = new TTrxTabrix(f);
        // The name is read only when something was picked, so a case expecting "" matches a null
        // pick.
        EXPECT_EQ(t->ObjectToPrint() ? t->ObjectToPrint()->Name() : std::string(), c.picked) << c.what;
        f->Free();
    }
}

// A string grid owned by a bare component is not considered, because only a form's components are
// scanned; with no owner at all there is nothing to scan.
TEST_F(TabrixPickTest, AComponentOwnedByAnythingButAFormPicksNothing) {
    TComponent module(nullptr);
    (new TStringGrid(&module))->SetName("sg");
    TTrxTabrix t(&module);
    EXPECT_EQ(t.ObjectToPrint(), nullptr);
    TTrxTabrix orphan(nullptr);
    EXPECT_EQ(orphan.ObjectToPrint(), nullptr);
}

// ---- Objects taken and lost --------------------------------------------------------

TEST_F(TabrixPickTest, OnlyPrintableObjectsAreTakenAndTheRefusalNamesTheObject) {
    TForm* f = Form();
    f->SetName("fmMain");
    auto* sg = new TStringGrid(f);
    sg->SetName("sgItems");
    auto* tv = new TTreeView(f);
    tv->SetName("tvNodes");
    auto* ol = new TOutline(f);
    ol->SetName("olNodes");
    auto* t = new TTrxTabrix(f);
    // The string grid is the only printable one of the three, so it is the default pick.
    ASSERT_EQ(t->ObjectToPrint(), sg);

    // Each refusal throws a setup error that names the object as "Owner.Name" and leaves the
    // earlier pick in place.
    for (TComponent* refused : std::vector<TComponent*>{tv, ol}) {
        try {
            t->SetObjectToPrint(refused);
            ADD_FAILURE() << "no error";
        } catch (const ETrxSUError& e) {
            EXPECT_EQ(e.Message,
                      "Tabrix! Setup Error: The TtrxTabrix.ObjectToPrint property is set to a component "
                      "(\"fmMain." +
                          refused->Name() + "\") that cannot be printed by Tabrix!");
        }
        EXPECT_EQ(t->ObjectToPrint(), sg);
    }
    // An object without an owner is named with an empty owner name.
    TTreeView loose(nullptr);
    // Without an owner, the owner part of the name in the message is empty, giving ".tvLoose".
    loose.SetName("tvLoose");
    try {
        t->SetObjectToPrint(&loose);
        ADD_FAILURE() << "no error";
    } catch (const ETrxSUError& e) {
        EXPECT_EQ(e.Message,
                  "Tabrix! Setup Error: The TtrxTabrix.ObjectToPrint property is set to a component "
                  "(\".tvLoose\") that cannot be printed by Tabrix!");
    }
    // nullptr is accepted without an error and clears the pick.
    t->SetObjectToPrint(nullptr);
    EXPECT_EQ(t->ObjectToPrint(), nullptr);
}

TEST_F(TabrixPickTest, AnObjectThatGoesIsNoLongerTheObjectToPrint) {
    TForm* f = Form();
    auto* sg = new TStringGrid(f);
    sg->SetName("sgItems");
    auto* t = new TTrxTabrix(f);
    ASSERT_EQ(t->ObjectToPrint(), sg);
    // Taking the grid off its form makes the component drop it at once, before the grid is
    // deleted, so the later delete leaves nothing pointing at it.
    f->RemoveComponent(sg); // taken off its form: the picked object is dropped
    EXPECT_EQ(t->ObjectToPrint(), nullptr);
    delete sg;

    // An object on a data module, and the default pick, are watched
    // wherever they live; an object given up is watched no longer.
    auto module = std::make_unique<TComponent>(nullptr);
    auto* onModule = new TMemDataSet(module.get());
    auto* other = new TMemDataSet(nullptr);
    // onModule is given and then replaced by other. Freeing the module then frees onModule, and
    // the component still holds other.
    t->SetObjectToPrint(onModule);
    t->SetObjectToPrint(other);
    module.reset();
    EXPECT_EQ(t->ObjectToPrint(), other);
    // A loose dataset becomes the pick, so deleting the earlier pick, other, leaves it in place;
    // deleting the current pick then clears it.
    t->SetObjectToPrint(onModule = new TMemDataSet(nullptr));
    delete other;
    EXPECT_EQ(t->ObjectToPrint(), onModule);
    delete onModule;
    EXPECT_EQ(t->ObjectToPrint(), nullptr);

    // Two components hold the same grid, t2 by its own pick and t by assignment; deleting the grid
    // must clear both.
    auto* second = NewForm<TForm>(Application());
    auto* picked = new TStringGrid(second);
    picked->SetName("sgPicked");
    auto* t2 = new TTrxTabrix(second);
    ASSERT_EQ(t2->ObjectToPrint(), picked);
    t->SetObjectToPrint(picked);
    delete picked;
    EXPECT_EQ(t->ObjectToPrint(), nullptr);
    EXPECT_EQ(t2->ObjectToPrint(), nullptr);
}

// ---- User name and report identifier -------------------------------------------------

TEST_F(TabrixTest, AUserNameIsCutToEightCharactersBeforeItIsStripped) {
    // Between BeginLoading and Loaded the setters behave as the form's streaming does: they store
    // values without touching the settings file, as the last check confirms.
    tbx->BeginLoading();
    tbx->SetUserName("ab-d ef12345");
    tbx->SetReportId("Sales (002.002)");
    tbx->Loaded();
    // The name is cut first and stripped afterwards: "ab-d ef12345" is cut to "ab-d ef1", and
    // dropping '-' and the space leaves "abdef1".
    EXPECT_EQ(tbx->UserName().str(), "abdef1");
    EXPECT_EQ(tbx->GetReportId().str(), "Sales (002.002)");
    EXPECT_FALSE(FileExists(SettingsFile())); // set while loading: no file operation
}

TEST_F(TabrixTest, ChangesOutsideLoadingRenameTheStoredSection) {
    WriteAll(SettingsFile(), "[Items (001.001)]\r\nPanelsAcrossPage=2\r\n");
    // Setting the identifier it already has leaves the file byte for byte unchanged.
    tbx->SetReportId(kReportId); // the same identifier: nothing
    EXPECT_EQ(ReadAll(SettingsFile()), "[Items (001.001)]\r\nPanelsAcrossPage=2\r\n");
    // Outside loading, a new user name renames the section from [Items (001.001)] to [ann:Items
    // (001.001)].
    tbx->SetUserName("ann");
    EXPECT_EQ(tbx->UserName().str(), "ann");
    EXPECT_NE(ReadAll(SettingsFile()).find("[ann:Items (001.001)]"), std::string::npos);
    // A new identifier keeps the user and renames the section again. The settings file adds a
    // suffix, so only the first seven characters, "Totals ", are known in advance.
    tbx->SetReportId("Totals");
    EXPECT_EQ(tbx->UserName().str(), "ann");
    // Completed with a suffix by the settings file.
    ASSERT_EQ(tbx->GetReportId().str().substr(0, 7), "Totals ");
    EXPECT_NE(ReadAll(SettingsFile()).find("[ann:" + tbx->GetReportId().str() + "]"), std::string::npos);
    // The old section must be gone, not copied.
    EXPECT_EQ(ReadAll(SettingsFile()).find("Items (001.001)"), std::string::npos);
}

TEST_F(TabrixTest, ReadingAnEmptyIdentifierReservesOneUnderTheUser) {
    // Made with an empty identifier: on Loaded the component reserves one under its user, which
    // leaves a bare section header with no keys in the file.
    TTrxTabrix* t = NewComponent("TrxTabrix2", "");
    t->BeginLoading();
    t->SetUserName("bob");
    t->Loaded();
    const std::string id = t->GetReportId().str();
    // The reserved identifier must fit the identifier's maximum length and pass the file manager's
    // syntax check.
    ASSERT_TRUE(TtrxReportId::MaxLength >= static_cast<int>(id.size()));
    TtrxReportId check = id;
    EXPECT_TRUE(TtrxFileMgr::ValidateReportIdSyntax(check, false)) << id;
    EXPECT_EQ(t->UserName().str(), "bob");
    // A second read returns the same identifier and reserves nothing more.
    EXPECT_EQ(t->GetReportId().str(), id); // a second read reserves nothing more
    EXPECT_EQ(ReadAll(SettingsFile()), "[bob:" + id + "]\r\n");

    // Nothing is reserved without auto-save.
    TTrxTabrix* w = NewComponent("TrxTabrix3", "");
    // With auto-save off an empty identifier stays empty, and the file is not written.
    w->AllowAutoSave = false;
    EXPECT_EQ(w->GetReportId().str(), "");
    EXPECT_EQ(ReadAll(SettingsFile()), "[bob:" + id + "]\r\n");
}

TEST_F(TabrixTest, DeletingAndRenamingGoThroughTheComponentsNames) {
    WriteAll(SettingsFile(), "[Items (001.001)]\r\nPanelsAcrossPage=2\r\n[Other (003.003)]\r\nPanelsAcrossPage=3\r\n");
    // Renames [Other (003.003)] to [eve:Moved (004.004)]; the component takes over the new user
    // and identifier, so its later delete targets that section.
    EXPECT_TRUE(tbx->RenameReportSettings("", "Other (003.003)", "eve", "Moved (004.004)"));
    EXPECT_EQ(tbx->UserName().str(), "eve");
    EXPECT_EQ(tbx->GetReportId().str(), "Moved (004.004)");
    tbx->AllowAutoSave = false;
    // With auto-save off the delete refuses, returns false and keeps the section.
    EXPECT_FALSE(tbx->DeleteReportSettings());
    EXPECT_NE(ReadAll(SettingsFile()).find("[eve:Moved (004.004)]"), std::string::npos);
    tbx->AllowAutoSave = true;
    // With auto-save on only the renamed section goes; [Items (001.001)] stays as written.
    EXPECT_TRUE(tbx->DeleteReportSettings());
    EXPECT_EQ(ReadAll(SettingsFile()), "[Items (001.001)]\r\nPanelsAcrossPage=2\r\n");
}

// Loading and saving both need a running Print; each throws an internal error, and the settings
// file keeps its bytes.
TEST_F(TabrixTest, OutsideARunLoadingFailsAndSavingKeepsTheSection) {
    WriteAll(SettingsFile(), "[Items (001.001)]\r\nPanelsAcrossPage=2\r\n");
    try {
        tbx->LoadReportSettings();
        ADD_FAILURE() << "no error";
    } catch (const eTrxIntError& e) {
        EXPECT_EQ(e.Message,
                  "Tabrix! Internal Error: Attempt to load report settings before running TtrxTabrix.Print method");
    }
    EXPECT_THROW(tbx->SaveReportSettings(), eTrxIntError);
    EXPECT_EQ(ReadAll(SettingsFile()), "[Items (001.001)]\r\nPanelsAcrossPage=2\r\n");
}

// ---- Setup errors of Print ------------------------------------------------------------

TEST_F(TabrixTest, PrintRefusesWhatCannotRunBeforeAnythingStarts) {
    // Each refusal must come before the run shows anything: no main report form, only the
    // fixture's form on screen, and no dialog shown to the scripted user.
    auto expectError = [&](const std::string& Text) {
        try {
            tbx->Print();
            ADD_FAILURE() << "no error for " << Text;
        } catch (const ETrxSUError& e) {
            EXPECT_EQ(e.Message, Text);
        }
        EXPECT_EQ(fmTBXMain, nullptr);
        EXPECT_EQ(Screen()->FormCount(), 1);
        EXPECT_TRUE(ui->Calls().empty());
    };
    // The missing object is the first thing checked, ahead of the identifier.
    tbx->SetObjectToPrint(nullptr);
    expectError("Tabrix! Setup Error: TrxTabrix1.ObjectToPrint not assigned. Report cannot continue");
    tbx->SetObjectToPrint(grid);
    // An identifier of spaces only counts as blank. The component is swapped into tbx so the
    // helper prints it, and the message carries its own name, TrxTabrix2.
    TTrxTabrix* blank = NewComponent("TrxTabrix2", "   ");
    std::swap(tbx, blank);
    expectError("Tabrix! Setup Error: TrxTabrix2.ReportId is blank. Report cannot continue");
    std::swap(tbx, blank);
    // Without its file manager the component counts as not created properly.
    tbx->FileMgr.reset();
    expectError("Tabrix! Setup Error: TtrxTabrix component could not be created properly");
}

} // namespace
} // namespace trx::test
