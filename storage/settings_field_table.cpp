// The field table of the settings file: the keys of an operation with their
// defaults, the value text of every key, and the storing of a key's text
// into the settings record, its memos and the style options, each through
// its row of the settings' schema.
#include <span>

#include "engine/trx_errors.h"
#include "storage/file_mgr.h"

namespace trx {

TrsfList::~TrsfList() {
    for (int i = 0; i < Count(); ++i) delete GetObject(i);
}

namespace {

void AssignRowDefaults(const TrsfList& List, TtrxReportSettings& Rs) {
    for (int i = 0; i < List.Count(); ++i) {
        const TrsfData* d = List.Data(i);
        d->Field().Field.Set(Rs, d->Memo, d->DefaultValue, d->DefaultValue);
    }
}

} // namespace

void AddFieldRows(TrsfList& List) {
    const std::span<const TrsfField> rows = TrsfFields();
    auto add = [&](const std::string& Key, std::size_t Row, TRptMemoNdx Memo) {
        const TrsfField& f = rows[Row];
        auto data = std::make_unique<TrsfData>(f.Typ, static_cast<TrsfFld>(Row), Memo, TrsfDefault(f));
        List.AddObject(Key, data.get());
        data.release();
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].Field.PerMemo) add(rows[i].Key, i, TRptMemoNdx::rmRptTi);
    for (int m = 0; m < RptMemoCount; ++m)
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Field.PerMemo)
                add(std::string("Memo,") + RptMemoNames[m] + "," + rows[i].Key, i, static_cast<TRptMemoNdx>(m));
}

void TtrxFileMgr::InitRSFList() {
    if (RSFList) return;
    RSFList = std::make_unique<TrsfList>();
    AddFieldRows(*RSFList);
}

void TtrxFileMgr::UpdateRSFList(const std::string& Key, const std::string& Text) {
    const int i = RSFList ? RSFList->IndexOf(Key) : -1;
    if (i < 0)
        throw ETrxSUError(
            std::string(SetupErrorPrefix) +
            "[TtrxReportSettings.UpdateRSFList] Attempt to update nonexistant ReportSettings Property \"" + Key + "\"");
    RSFList->Data(i)->Value = Text;
}

void TtrxFileMgr::UpdateEntireRSFList() {
    if (!ReportSettings || !RSFList) return;
    for (int i = 0; i < RSFList->Count(); ++i) {
        TrsfData* d = RSFList->Data(i);
        d->Value = d->Field().Field.Get(*ReportSettings, d->Memo, d->DefaultValue);
    }
}

void TtrxFileMgr::AssignStrFldToReportSettings(const TrsfData& Row, const std::string& Value) {
    if (ReportSettings) Row.Field().Field.Set(*ReportSettings, Row.Memo, Value, Row.DefaultValue);
}

void TtrxFileMgr::AssignDefaultsToReportSettings() {
    if (!RSFList || !ReportSettings) return;
    AssignRowDefaults(*RSFList, *ReportSettings);
    if (TRptMemo* m = ReportSettings->RptMemos[Ord(TRptMemoNdx::rmPgNum)].get())
        m->SetText(std::string(1, CR) + "^DL^PC^TR");
}

} // namespace trx
