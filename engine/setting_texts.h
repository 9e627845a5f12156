// The text of a setting's value, as the settings file and the record's
// defaults hold it, read back into the value. Reading never fails: a text
// that does not convert takes the default text, and a default that does
// not convert gives 0.
#pragma once

#include <string>

#include "engine/report_types.h"
#include "framework/core/date_time.h"
#include "framework/core/types.h"

namespace trx {

// The conversions as a class of static functions, so that the settings-file
// manager, which reads with them, offers them under its own name.
struct TRX_API TSettingTexts {
    static TRptMemoNdx CnvtStrToRptMemoNdx(const std::string& Name);
    static std::string CnvtRectToStr(const TRect& Rect);
    static int CnvtStrToIntDflt(const std::string& Text, const std::string& Default);
    static std::string CnvtStrToStrDflt(const std::string& Text, const std::string& Default);
    static bool CnvtStrToBoolDflt(const std::string& Text, const std::string& Default);
    static TRect CnvtStrToRectDflt(const std::string& Text, const std::string& Default);
    static TPoint CnvtStrToPointDflt(const std::string& Text, const std::string& Default);
    static TDateTime CnvtStrToDateDflt(const std::string& Text, const std::string& Default);
};

} // namespace trx
