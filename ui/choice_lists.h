// The choice lists of the options dialog's combo boxes that stand for a
// stored value: each item's name beside the value stored for it, once for
// the items laid out, the transfer and the checks.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace trx {

struct TChoice {
    const char* Name;
    const char* Value;
};

// The export's field delimiter and quote; a text typed instead of a name
// is stored as it stands.
inline constexpr TChoice ExportDelimChoices[] = {{"Tab", "\t"}, {"Comma", ","}};
inline constexpr TChoice ExportQuoteChoices[] = {{"Double Quote", "\""}, {"Single Quote", "'"}};

// The names, as a combo box's items.
inline std::vector<std::string> ChoiceNames(std::span<const TChoice> Choices) {
    std::vector<std::string> names;
    for (const TChoice& c : Choices) names.emplace_back(c.Name);
    return names;
}

} // namespace trx
