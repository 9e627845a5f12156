// The numeric fields of the options dialog at both ends of their ranges and
// one past, and the numeric settings of the settings file at the limits of
// a 32-bit integer, each through a whole run: a value is refused where it
// is entered, or the report runs; nothing overflows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/file_utils.h"
#include "framework/data/table.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/standard_controls.h"
#include "framework/forms/user_input.h"
#include "storage/settings_fields.h"
#include "support/sqlite_file.h"
#include "tabrix_fixture.h"

namespace trx::test {
namespace {

constexpr int64_t kMaxInt = 2147483647;
constexpr int64_t kMinInt = -kMaxInt - 1;

// A numeric field and its range; an unchecked field's range is that of an
// integer (it takes digits only, so it cannot go below 0).
struct TFieldRange {
    const char* Field;
    int64_t Min;
    int64_t Max;
    bool Checked;
};

class OptionsLimitsTest : public TabrixTest {
protected:
    OptionsLimitsTest()
        : db(dir.File("items.db"),
             "CREATE TABLE items(id INTEGER, name VARCHAR(10), note TEXT);"
             "INSERT INTO items VALUES(1, 'cups', 'tall'), (2, 'jugs', 'wide');") {
        auto* table = new TTable(form);
        table->SetName("tblItems");
        table->SetDatabaseName(db.FileName());
        table->SetTableName("items");
        tbx->SetObjectToPrint(table);
    }
    // The options window waits for its user: Script acts on it, then it
    // closes without saving.
    void InWindow(std::function<void(TfmTBXMain&)> Script) {
        ui->OnModal("", [Script](TCustomForm& f) {
            auto* d = dynamic_cast<TfmTBXMain*>(&f);
            ASSERT_NE(d, nullptr) << "another window waits: " << f.Name();
            Script(*d);
            d->ResetModified();
            d->bbCloseClick(nullptr);
        });
    }
    // Types Text into the field on its page, leaves it and prints: a value
    // out of the field's range is refused with the field's message and
    // nothing is printed; any other value reaches the run.
    void TypeAndPrint(TfmTBXMain& d, const TFieldRange& r, int64_t Value) {
        const std::string text = std::to_string(Value);
        SCOPED_TRACE(std::string(r.Field) + " = " + text);
        auto* field = dynamic_cast<TWinControl*>(d.FindComponent(r.Field));
        ASSERT_NE(field, nullptr);
        const std::string good = field->Text();
        d.SetCtrlFocus(field, true, "");
        if (CanUserReach(field)) {
            UserReplaceText(field, text);
            UserFocus(d.cbxOutputDest);
        } else {
            field->SetText(text);
        }
        DeleteFile(OutName());
        UserClick(d.sbPrint);
        const bool inRange = Value >= r.Min && Value <= r.Max;
        if (r.Checked && !inRange && CanUserReach(field)) {
            EXPECT_NE(d.paMsg->Caption().find(" must be between "), std::string::npos) << d.paMsg->Caption();
            EXPECT_FALSE(FileExists(OutName()));
        }
        d.SetCtrlFocus(field, true, "");
        if (CanUserReach(field)) {
            UserReplaceText(field, good);
            UserFocus(d.cbxOutputDest);
        } else {
            field->SetText(good);
        }
    }
    void Sweep(const std::vector<TFieldRange>& Fields) {
        InWindow([&](TfmTBXMain& d) {
            for (const TFieldRange& r : Fields) {
                std::vector<int64_t> values{r.Min, r.Max, r.Max + 1};
                if (r.Min > 0) values.insert(values.begin(), r.Min - 1);
                for (int64_t v : values) TypeAndPrint(d, r, v);
            }
        });
        tbx->Print();
    }

    SqliteFile db;
};

// A table whose records are estimated, not counted.
TEST_F(OptionsLimitsTest, RecordEstimateAtTheTopOfItsRangePrints) {
    Store({"DisplayReportOptionsWin=1", "CountNumRcds=0", "soLineNumbers=1"});
    InWindow([&](TfmTBXMain& d) {
        d.SetCtrlFocus(d.edRcdEstimate, true, "");
        UserReplaceText(d.edRcdEstimate, "2147483647");
        UserFocus(d.cbxOutputDest);
        UserClick(d.sbPrint);
    });
    tbx->Print();
    EXPECT_NE(ReadAll(OutName()).find("jugs"), std::string::npos);
}

TEST_F(OptionsLimitsTest, EveryNumericFieldOfATextFileAtBothEndsOfItsRange) {
    Store({"DisplayReportOptionsWin=1", "CountNumRcds=0", "soLineNumbers=1", "soHorizontalLines=1"});
    Sweep({
        {"edRcdEstimate", 9, kMaxInt, true},       {"edStartingReportLineId", 0, kMaxInt, false},
        {"edLinesPerPage", 10, 99, true},          {"edTxtCharsPageWid", 10, 9999, true},
        {"edInterPanelGap", 0, 10, true},          {"edPanelsAcrossPage", 1, 10, true},
        {"edHorizLineFreq", 0, 255, true},         {"edNodeIndentation", 1, 10, true},
        {"edMaxStringColWid", 3, 999, true},       {"edMaxMemoColWid", 3, 999, true},
        {"edMaxStringLines", 0, kMaxInt, false},   {"edMaxMemoLines", 0, kMaxInt, false},
        {"edMaxRowsToSnugfit", 0, kMaxInt, false}, {"edPageMarginTop", 0, 100, true},
        {"edPageMarginBottom", 0, 100, true},      {"edPageMarginLeft", 0, 100, true},
        {"edPageMarginRight", 0, 100, true},       {"edCellMarginTop", 0, 10, true},
        {"edCellMarginBottom", 0, 10, true},       {"edCellMarginLeft", 0, 25, true},
        {"edCellMarginRight", 0, 25, true},        {"edTextFontSize", 2, 72, true},
        {"edReplFontSize", 0, kMaxInt, false},     {"edMemoXPosPer", 0, 90, true},
        {"edMemoWidPer", 10, 100, true},           {"edMemoSpacesAbove", 0, 10, true},
        {"edMemoSpacesBelow", 0, 10, true},        {"edPageRangeFrom", 0, kMaxInt, false},
        {"edPageRangeTo", 0, kMaxInt, false},
    });
}

TEST_F(OptionsLimitsTest, EveryNumericFieldOfAPrinterReportAtBothEndsOfItsRange) {
    Store({"DisplayReportOptionsWin=1", "OutputDest=0", "CountNumRcds=0"});
    Sweep({
        {"edVertHtAdjPer", 50, 200, true},
        {"edSmallestFontSize", 0, kMaxInt, false},
        {"edLargestFontSize", 0, kMaxInt, false},
        {"edTextFontSize", 2, 72, true},
        {"edLinesPerPage", 10, 99, true},
    });
}

TEST_F(OptionsLimitsTest, EveryNumericFieldOfAnExportAtBothEndsOfItsRange) {
    Store({"DisplayReportOptionsWin=1", "OutputDest=3", "CountNumRcds=0"});
    Sweep({
        {"cmbExportFieldDelim", 0, 255, true},
        {"cmbExportQuote", 0, 255, true},
        {"edExportMaxStrLng", 0, kMaxInt, false},
        {"edExportMaxMemoLng", 0, kMaxInt, false},
    });
}

// Every numeric setting, each part of a rectangle or a point, stored at
// the limits of an integer and one past: the report prints at once, or
// the window opens and prints.
TEST_F(OptionsLimitsTest, EveryNumericSettingAtTheIntegerLimitsRuns) {
    TrsfList rows;
    AddFieldRows(rows);
    std::vector<std::string> lines;
    for (int i = 0; i < rows.Count(); ++i) {
        const TrsfFldTyp typ = rows.Data(i)->FldTyp;
        const std::string key = rows.Get(i);
        const int parts = typ == TrsfFldTyp::rsftInteger ? 1
                          : typ == TrsfFldTyp::rsftRect  ? 4
                          : typ == TrsfFldTyp::rsftPoint ? 2
                                                         : 0;
        for (const std::string& v : {std::to_string(kMinInt), std::to_string(kMaxInt), std::string("2147483648")}) {
            std::string value;
            for (int p = 0; p < parts; ++p) value += (p ? "," : "") + v;
            if (parts) lines.push_back(key + "=" + value);
        }
    }
    ASSERT_GT(lines.size(), 150u);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        for (const char* window : {"DisplayReportOptionsWin=0", "DisplayReportOptionsWin=1"}) {
            Store({"CountNumRcds=0", window, line});
            DeleteFile(OutName());
            InWindow([&](TfmTBXMain& d) { UserClick(d.sbPrint); });
            tbx->Print();
            EXPECT_EQ(ReportSettings, nullptr);
            // Refreshed for the next case, whether or not the window opened.
            ui->OnFailure = nullptr;
            ui.reset();
            ui = std::make_unique<TScriptedUi>();
            ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << "scripted user: " << m; };
        }
    }
}

} // namespace
} // namespace trx::test
