// A report's settings stored beforehand in a data directory, as the test
// programs that print without a window need them: shared by the programs
// that work the examples' windows and the console program of the library's
// tests (which is built without Qt).
#pragma once

#include <functional>
#include <string>

#include "engine/report_settings.h"
#include "engine/rpt_styles.h"
#include "engine/run_scope.h"
#include "storage/file_mgr.h"

namespace trx::example {

// Stores a report's section in the settings file of DataDir: the defaults
// of a new report changed by Change. A section left by an earlier run goes
// first, so every store starts from the defaults. False when the settings
// file's lock was not obtained.
inline bool StoreSettings(const std::string& DataDir, const TtrxReportId& ReportId,
                          const std::function<void(TtrxReportSettings&, TRptStyles&)>& Change) {
    TRunScope run;
    TtrxFileMgr files;
    files.DataDir = DataDir;
    files.ReportSettings = &run.RS();
    TtrxUserName user("");
    TtrxReportId id = ReportId;
    if (!files.DeleteReportSettings(user, id) || !files.LoadReportSettings(user, id)) return false;
    Change(run.RS(), run.Styles());
    return files.SaveReportSettings(user, id, true);
}

} // namespace trx::example
