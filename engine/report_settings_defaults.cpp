// A new settings record: its eight memos, every setting at the default of its
// row of the schema, and the built-in line-drawing tables. Apart from the
// record's other methods because it is the one that needs the schema, whose
// rows name the record's fields.
#include "engine/report_setting_table.h"
#include "engine/report_settings.h"

namespace trx {

TtrxReportSettings::TtrxReportSettings() {
    for (auto& m : RptMemos) m = std::make_unique<TRptMemo>();
    // The style options are RptStyles', not the record's: a record made
    // while a run's styles are loaded leaves them as they are.
    AssignFieldDefaults(*this, false);
    GridLineDrawChrs = DefaultGridLineDrawChrs();
    TreeLineDrawChrs = DefaultTreeLineDrawChrs();
}

} // namespace trx
