// The page-range fields of a window, as the run state's check of them
// (TPrintSettings::ChkPageRange, page_range.cpp) reads them: the engine
// knows no edit, the window that shows the fields implements this.
#pragma once

#include <string>

namespace trx {

class TPageRangeFields {
public:
    virtual ~TPageRangeFields() = default;
    virtual std::string FromText() const = 0;
    virtual std::string ToText() const = 0;
    // Gives the From field (From true) or the To field the focus when it can
    // take it; a field that cannot is left as it is.
    virtual void FocusField(bool From) = 0;
};

} // namespace trx
