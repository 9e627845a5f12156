/*
 * Checks the free conversion helpers the options dialog relies on: finding a combo item by its
 * text, choosing an item by first letter, mapping stored values to combo items and back, reading
 * trimmed integers, and shortening a path to fit a pixel width. The fixture loads four fixed
 * captions into the column title alignment combo, so every expected index below refers to that
 * order. Each test calls a helper and compares its result with values traced from the inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "options_dialog_fixture.h"

namespace trx::test {
namespace {

class OptionsConversionsTest : public OptionsDialogTest {
protected:
    // The captions go in as Left, Right, Center, Ragged (indexes 0 to 3), so both "Right Justify"
    // and "Ragged" start with R, and the letter cases below depend on that order.
    OptionsConversionsTest() {
        TStringList items;
        for (const char* s : {"Left Justify", "Right Justify", "Center Justify", "Ragged"}) items.Add(s);
        combo = dlg->cbxColTitleAlignment;
        combo->SetItems(items);
    }
    TComboBox* combo = nullptr;
};

// A case-insensitive match gives index 1. "Middle" matches nothing, so the default 2 comes back.
// With the last argument false the typed text is left alone; with true the default item's caption
// replaces it. Empty text with a default of -1 gives -1.
TEST_F(OptionsConversionsTest, GetComboItemNdxFindsTheTextInAnyCaseOrGivesTheDefault) {
    combo->SetText("right JUSTIFY");
    EXPECT_EQ(GetComboItemNdx(combo, 0, true), 1);
    combo->SetText("Middle");
    EXPECT_EQ(GetComboItemNdx(combo, 2, false), 2);
    EXPECT_EQ(combo->Text(), "Middle");
    EXPECT_EQ(GetComboItemNdx(combo, 2, true), 2);
    EXPECT_EQ(combo->Text(), "Center Justify");
    combo->SetText("");
    EXPECT_EQ(GetComboItemNdx(combo, -1, false), -1);
}

TEST_F(OptionsConversionsTest, SetComboBoxTextPicksByFirstLetter) {
    struct TCase {
        std::string Letter;
        std::string Default;
        int Item;
    };
    const TCase cases[] = {
        {"R", "L", 1}, // the first item starting with R
        {"r", "L", 0}, // the letter is compared as given: no item starts with "r" upper-cased... but the default
        {"X", "c", 2}, // the default, upper-cased
        {"X", "r", 3}, // the last item that starts with the default's letter
        {"", "L", 0}, // no letter: the default
        {"X", "Z", -1}, // neither: no item
        {"X", "", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Letter + "/" + c.Default);
        // The selection is reset to 1 before each case, so a result of 0, 2, 3 or -1 shows that
        // the call moved it rather than leaving the previous case's choice.
        combo->SetItemIndex(1);
        dlg->SetComboBoxText(combo, c.Letter, c.Default);
        EXPECT_EQ(combo->ItemIndex(), c.Item);
    }
}

// An exact value match selects its item: "," is item 1 and a tab selects the item captioned "Tab".
// A value with no exact match, such as "TAB", is written into the combo as text and leaves no item
// selected.
TEST_F(OptionsConversionsTest, ValueTablesSelectTheirItemOrShowTheValue) {
    TComboBox* delim = dlg->cmbExportFieldDelim;
    const std::span<const TChoice> choices = ExportDelimChoices;
    SetComboFromValue(",", delim, choices);
    EXPECT_EQ(delim->ItemIndex(), 1);
    SetComboFromValue("\t", delim, choices);
    EXPECT_EQ(delim->Text(), "Tab");
    SetComboFromValue("TAB", delim, choices); // values compare exactly
    EXPECT_EQ(delim->Text(), "TAB");
    EXPECT_EQ(delim->ItemIndex(), -1);
    // Only the entries that have an item count.
    SetComboFromValue(",", delim, choices.first(1));
    // With only the first table entry passed, "," finds no entry and is shown as typed.
    EXPECT_EQ(delim->Text(), ",");

    // ChoiceValue maps an item's text back to its stored value, and text that names no choice,
    // such as "124", passes through unchanged.
    EXPECT_EQ(ChoiceValue("comma", choices), ",");
    EXPECT_EQ(ChoiceValue("124", choices), "124");
}

// Surrounding spaces are trimmed and a sign is accepted. Empty or blank text, or any non-digit,
// gives 0. The largest 32-bit value is read intact.
TEST_F(OptionsConversionsTest, TrimStrToIntReadsTrimmedDecimalsElseZero) {
    const std::pair<std::string, int> cases[] = {
        {" 12 ", 12}, {"-5", -5}, {"", 0}, {"1x", 0}, {"x", 0}, {"  ", 0}, {"2147483647", 2147483647}};
    for (const auto& [text, value] : cases) EXPECT_EQ(TrimStrToInt(text), value) << '"' << text << '"';
}

// At exactly the path's own width the path is kept. One pixel less replaces the second level,
// "Reports", with "...". Below the width of that form, "Year" goes too, leaving the first folder
// and the file name as the shortest form.
TEST_F(OptionsConversionsTest, FitPathToWidDropsTheSecondLevelFirst) {
    TCanvas& canvas = dlg->Canvas();
    const std::string path = "/Program Files/Reports/Year/Sales.txt";
    const std::string longer = "/Program Files/.../Year/Sales.txt";
    const std::string shortest = "/Program Files/.../Sales.txt";
    EXPECT_EQ(FitPathToWid(path, canvas, canvas.TextWidth(path)), path);
    EXPECT_EQ(FitPathToWid(path, canvas, canvas.TextWidth(path) - 1), longer);
    EXPECT_EQ(FitPathToWid(path, canvas, canvas.TextWidth(longer)), longer);
    EXPECT_EQ(FitPathToWid(path, canvas, canvas.TextWidth(longer) - 1), shortest);
    // Nothing fits: the shortest form all the same.
    EXPECT_EQ(FitPathToWid(path, canvas, 1), shortest);
}

// Even at one pixel, the fitted text is never more characters than the input, including short
// paths like "/a/b.txt" where inserting "..." would only lengthen them.
TEST_F(OptionsConversionsTest, FitPathToWidNeverReturnsALongerText) {
    TCanvas& canvas = dlg->Canvas();
    for (const std::string path : {"/a/b.txt", "/tmp/x/Report.txt", "Report.txt", "/r.txt", "/ab/cd/e.txt"}) {
        const std::string fitted = FitPathToWid(path, canvas, 1);
        EXPECT_LE(fitted.size(), path.size()) << path;
    }
}

} // namespace
} // namespace trx::test
