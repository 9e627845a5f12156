/*
 * Writes a form description as text and compares that text with a golden file. DumpLayout writes
 * one line for the form and one line for each control, using the helpers for quoting, sizes and
 * name=value pairs. ExpectGolden either rewrites the golden file or reports the first line that
 * differs.
 */
#include "support/layout_dump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace trx::test {
namespace {

// A quote or backslash gets a backslash before it, so a"b becomes "a\"b".
std::string Quoted(const std::string& S) {
    std::string q = "\"";
    for (const char c : S) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

// Splits on '\n' only, so a '\r' stays at the end of its line; a final newline adds no empty line.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> lines;
    std::istringstream in(Text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// A negative size means none was set: -1 gives "default", while 0 gives "0".
std::string Size(int Value) { return Value < 0 ? std::string("default") : std::to_string(Value); }

// A property's value as written; quoted when it holds a blank or a quote
// or is empty.
std::string Value(const std::string& S) {
    // A backslash also forces quoting, so C:\x is written as "C:\\x".
    return S.empty() || S.find_first_of(" \"\\") != std::string::npos ? Quoted(S) : S;
}

// Each pair starts with a blank and keeps the list's own order.
void Pairs(std::ostringstream& Out, const TPropList& List) {
    for (const auto& [name, value] : List) Out << " " << name << "=" << Value(value);
}

} // namespace

std::string DumpLayout(const TFormDesc& Desc) {
    std::ostringstream out;
    out << "form " << Desc.Name;
    if (!Desc.Caption.empty()) out << " caption " << Quoted(Desc.Caption);
    // A form at 0, 0 shows no position.
    if (Desc.Left != 0 || Desc.Top != 0) out << " at " << Desc.Left << ", " << Desc.Top;
    out << " client " << Size(Desc.ClientWidth) << ", " << Size(Desc.ClientHeight);
    Pairs(out, Desc.Props);
    Pairs(out, Desc.Events);
    out << "\n";
    for (const TControlDesc& c : Desc.Controls) {
        out << c.Kind << " " << c.Name;
        if (!c.Parent.empty()) out << " in " << c.Parent;
        // Placement is written if either coordinate is nonzero or either size is set (0 or more).
        // A control at 0, 0 with both sizes negative has no "at" part.
        if (c.Left != 0 || c.Top != 0 || c.Width >= 0 || c.Height >= 0)
            out << " at " << c.Left << ", " << c.Top << ", " << Size(c.Width) << ", " << Size(c.Height);
        if (!c.Caption.empty()) out << " caption " << Quoted(c.Caption);
        if (!c.Hint.empty()) out << " hint " << Quoted(c.Hint);
        if (!c.Items.empty()) {
            out << " items [";
            for (std::size_t i = 0; i < c.Items.size(); ++i) out << (i ? ", " : "") << Quoted(c.Items[i]);
            out << "]";
        }
        Pairs(out, c.Props);
        Pairs(out, c.Events);
        if (!c.Setting.empty()) out << " setting " << c.Setting;
        out << "\n";
    }
    return out.str();
}

void ExpectGolden(const std::filesystem::path& Golden, const std::string& Text) {
    const char* update = std::getenv("TRX_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites the file, and the check then passes without comparing
    // anything.
    if (update && std::string(update) == "1") {
        // Binary mode keeps the line endings byte for byte.
        std::ofstream(Golden, std::ios::binary) << Text;
        return;
    }
    std::ifstream in(Golden, std::ios::binary);
    // A missing golden file fails the test here and returns.
    ASSERT_TRUE(in) << "no golden file " << Golden << " (TRX_UPDATE_GOLDEN=1 writes it)";
    std::ostringstream expected;
    expected << in.rdbuf();
    if (Text == expected.str()) return;
    // The first line that differs; the whole change shows as the diff of
    // the file once rewritten.
    const std::vector<std::string> is = Lines(Text), was = Lines(expected.str());
    std::size_t i = 0;
    while (i < is.size() && i < was.size() && is[i] == was[i]) ++i;
    auto at = [i](const std::vector<std::string>& L) { return i < L.size() ? L[i] : std::string("(the end)"); };
    ADD_FAILURE() << "the layout differs from " << Golden << " at line " << i + 1 << ":\n  now:    " << at(is)
                  << "\n  golden: " << at(was)
                  << "\n(TRX_UPDATE_GOLDEN=1 rewrites the file after a deliberate change; its diff shows the change)";
}

} // namespace trx::test
