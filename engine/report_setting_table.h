// The schema of the report settings: one row per setting, with its key, its
// type, the field it is held in with that field's conversion, its default
// text and the range the options dialog holds it to. The rows stand in
// report_setting_rows.h; a new record's defaults, the settings file's
// loading and saving and the dialog's range checks all go by them.
//
// The schema lives beside the record, not with the settings file, because
// the record is made from it: a record made anywhere, with or without the
// settings file, starts from the same defaults.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/report_types.h"

namespace trx {

class TtrxReportSettings;

// The type column of the table; conversions go by the row's field, not by it.
enum class TrsfFldTyp : uint8_t { rsftInteger, rsftBoolean, rsftReal, rsftString, rsftDateTime, rsftRect, rsftPoint };

// One value per row of the table, rsf + key, in table order. The value of
// a memo property is shared by its eight keys.
enum class TrsfFld : uint8_t {
#define TRX_SETTING(Name, ...) rsf##Name,
#include "engine/report_setting_rows.h"
#undef TRX_SETTING
};

// A row's field together with its conversion: the two functions that the
// table's templates make for it.
struct TrsfAccess {
    // The field's value as text; Default when the field's owner (the memo,
    // RptStyles) does not exist.
    std::string (*Get)(const TtrxReportSettings& Rs, TRptMemoNdx Memo, const std::string& Default) = nullptr;
    // Stores Text into the field, Default standing in for a text that does
    // not convert; nothing when the field's owner does not exist.
    void (*Set)(TtrxReportSettings& Rs, TRptMemoNdx Memo, const std::string& Text,
                const std::string& Default) = nullptr;
    // A property of a memo: the row stands for one key per memo.
    bool PerMemo = false;
    // An on-flag of a style option: held by RptStyles, not by the record.
    bool StyleOpt = false;
    // An enumeration held as its ordinal, which a list of choices shows as
    // its item index.
    bool Ordinal = false;
};

// The values the options dialog accepts for a setting, and the name and
// units its message gives them: "<Label> must be between <Min> and <Max>
// <Units>". A Max below Min means no upper bound.
struct TrsfRange {
    // Empty: the setting has no range.
    const char* Label = "";
    int32_t Min = 0;
    int32_t Max = 0;
    const char* Units = "";

    bool Exists() const { return *Label != '\0'; }
};

// One setting: a row of the table.
//
// Every column has a default member initializer, so that a row names only
// the columns it fills. No column names a control of the options dialog:
// the dialog's controls name their settings by key in its layout, and its
// rows (ui/screen_fields.h) move a value between the control and the record
// through this row's Field.Get and Field.Set, in the same text that the
// settings file holds.
struct TrsfField {
    const char* Key = "";
    TrsfFldTyp Typ = TrsfFldTyp::rsftString;
    TrsfAccess Field;
    const char* Default = "";
    // A default that depends on the run (the object to print, the clock,
    // the current directory), computed when the table is built; it takes
    // the place of Default.
    std::string (*RunDefault)() = nullptr;
    // The range of the value; a rectangle's four sides, Left, Top, Right,
    // Bottom, have one each, any other value only the first. A setting held
    // per unit has a row, and a range, for each unit.
    std::array<TrsfRange, 4> Range{};
};

// The rows, indexed by TrsfFld.
std::span<const TrsfField> TrsfFields();
inline const TrsfField& TrsfRow(TrsfFld Fld) { return TrsfFields()[static_cast<std::size_t>(Fld)]; }

// A row's default text: its run default when it has one.
std::string TrsfDefault(const TrsfField& Row);

// Every setting of the table at its default: the fields of Rs and the
// properties of its memos and, with Styles when RptStyles exists, the
// on-flags of its style options. The memo texts stay as they are.
void AssignFieldDefaults(TtrxReportSettings& Rs, bool Styles = true);

} // namespace trx
