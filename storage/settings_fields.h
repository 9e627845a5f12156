// The field table of the report-settings file: one key per setting, and
// eight per property of a memo, in writing order, each with its default
// text and the value an operation writes. The keys are made from the
// settings' schema (engine/report_setting_table.h), whose rows carry the
// type, the field with its conversion and the default.
#pragma once

#include <string>

#include "engine/report_setting_table.h"
#include "engine/report_types.h"
#include "framework/core/stringlist.h"

namespace trx {

// One key of the field table as an operation holds it.
class TrsfData : public TObject {
public:
    TrsfData(TrsfFldTyp AFldTyp, TrsfFld AFld, TRptMemoNdx AMemo, std::string ADefaultValue)
        : FldTyp(AFldTyp), Fld(AFld), Memo(AMemo), DefaultValue(std::move(ADefaultValue)) {}

    const TrsfField& Field() const { return TrsfFields()[Ord(Fld)]; }

    TrsfFldTyp FldTyp;
    TrsfFld Fld;
    TRptMemoNdx Memo; // the memo of a memo property's key
    std::string DefaultValue;
    std::string Value; // empty until the current settings are filled in
};

// The field table: each string is a key, its object the key's row. Look-up
// is case-insensitive; the list owns its rows.
class TrsfList : public TStringList {
public:
    TrsfList() = default;
    ~TrsfList() override;
    TrsfList(const TrsfList&) = delete;
    TrsfList& operator=(const TrsfList&) = delete;

    TrsfData* Data(int Index) const { return static_cast<TrsfData*>(GetObject(Index)); }
};

// Appends a row for every key of the table, in writing order, with its
// default text: the report's own settings, then the memo properties memo by
// memo.
void AddFieldRows(TrsfList& List);

} // namespace trx
