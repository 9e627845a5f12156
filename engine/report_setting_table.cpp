// The schema of the report settings: the conversion of each field between
// its value and its text, the defaults that depend on the run, the rows, and
// a record's defaults.
#include "engine/report_setting_table.h"

#include <iterator>
#include <type_traits>
#include <utility>

#include "engine/obj_info.h"
#include "engine/report_settings.h"
#include "engine/rpt_styles.h"
#include "engine/setting_texts.h"
#include "engine/shared_routines.h"
#include "framework/core/file_utils.h"
#include "tabrix_config.h"

namespace trx {

namespace {

using Rec = TtrxReportSettings;
using U = TUnitsOfMeasure;
using So = TStyleOptNdx;

// ---- Conversions: a field's value as text, and a text stored into it ----
// A text that does not convert takes the row's default text.

struct BoolCnv {
    static std::string Text(bool V) { return V ? "1" : "0"; }
    static void Store(bool& F, const std::string& T, const std::string& D) {
        F = TSettingTexts::CnvtStrToBoolDflt(T, D);
    }
};

struct IntCnv {
    static std::string Text(int32_t V) { return IntToStr(V); }
    static void Store(int32_t& F, const std::string& T, const std::string& D) {
        F = TSettingTexts::CnvtStrToIntDflt(T, D);
    }
};

// An enumeration (or a byte) stored as its ordinal: a stored value out of
// range takes the default's value, and 0 when that is out of range too.
template <int N>
struct Ordinal {
    static constexpr int Count = N;
    template <class E>
    static std::string Text(E V) {
        return IntToStr(static_cast<int>(V));
    }
    template <class E>
    static void Store(E& F, const std::string& T, const std::string& D) {
        int v = TSettingTexts::CnvtStrToIntDflt(T, D);
        if (v < 0 || v >= Count) v = TSettingTexts::CnvtStrToIntDflt(D, "0");
        F = static_cast<E>(v >= 0 && v < Count ? v : 0);
    }
};

struct PointCnv {
    static std::string Text(const TPoint& V) { return IntToStr(V.X) + "," + IntToStr(V.Y); }
    static void Store(TPoint& F, const std::string& T, const std::string& D) {
        F = TSettingTexts::CnvtStrToPointDflt(T, D);
    }
};

struct RectCnv {
    static std::string Text(const TRect& V) { return TSettingTexts::CnvtRectToStr(V); }
    static void Store(TRect& F, const std::string& T, const std::string& D) {
        F = TSettingTexts::CnvtStrToRectDflt(T, D);
    }
};

struct DateCnv {
    static std::string Text(TDateTime V) { return DateTimeToStr(V); }
    static void Store(TDateTime& F, const std::string& T, const std::string& D) {
        F = TSettingTexts::CnvtStrToDateDflt(T, D);
    }
};

// Texts as they stand; a length-prefixed text is cut when it is assigned.
struct AsIs {
    static std::string Text(const std::string& V) { return V; }
    template <class S>
    static void Store(S& F, const std::string& T, const std::string&) {
        F = T;
    }
};

// Texts where an empty text takes the default.
struct TextDflt {
    static std::string Text(const std::string& V) { return V; }
    template <class S>
    static void Store(S& F, const std::string& T, const std::string& D) {
        F = TSettingTexts::CnvtStrToStrDflt(T, D);
    }
};

// The conversion of a field whose row names none, by the field's type;
// texts and enumerations always name theirs.
template <class V>
auto NaturalCnvOf() {
    if constexpr (std::is_same_v<V, bool>) return BoolCnv{};
    if constexpr (std::is_same_v<V, int32_t>) return IntCnv{};
    if constexpr (std::is_same_v<V, TPoint>) return PointCnv{};
    if constexpr (std::is_same_v<V, TRect>) return RectCnv{};
    if constexpr (std::is_same_v<V, TDateTime>) return DateCnv{};
}
template <class V>
using NaturalCnv = decltype(NaturalCnvOf<V>());

template <auto Member>
struct MemberOf;
template <class C, class V, V C::*Member>
struct MemberOf<Member> {
    using Type = V;
};
template <auto Member>
using MemberType = typename MemberOf<Member>::Type;
// The type of one member of a per-unit triple.
template <auto Member>
using UnitMemberType = std::remove_cvref_t<decltype(std::declval<MemberType<Member>&>()[U::umTxt])>;

// ---- Places: where a field lives ------------------------------------------
// Of gives a pointer to the field in a record (const or not), or nullptr
// when the field's owner does not exist.

template <auto Member>
struct InRecord {
    static constexpr bool PerMemo = false;
    template <class R>
    static auto* Of(R& Rs, TRptMemoNdx) {
        return &(Rs.*Member);
    }
};

template <auto Member, U Unit>
struct InUnit {
    static constexpr bool PerMemo = false;
    template <class R>
    static auto* Of(R& Rs, TRptMemoNdx) {
        return &(Rs.*Member)[Unit];
    }
};

template <auto Member>
struct InMemo {
    static constexpr bool PerMemo = true;
    template <class R>
    static auto* Of(R& Rs, TRptMemoNdx Memo) {
        using M = std::conditional_t<std::is_const_v<R>, const TRptMemo, TRptMemo>;
        M* m = Rs.RptMemos[static_cast<std::size_t>(Ord(Memo))].get();
        return m ? &(m->*Member) : nullptr;
    }
};

template <So Opt>
struct InStyles {
    static constexpr bool PerMemo = false;
    static constexpr bool StyleOpt = true;
    template <class R>
    static bool* Of(R&, TRptMemoNdx) {
        return RptStyles ? &RptStyles->StyleOpts[Opt].Value : nullptr;
    }
};

template <class Place>
constexpr bool IsStyleOpt = requires {
    Place::StyleOpt;
};
template <class Cnv>
constexpr bool IsOrdinal = requires {
    Cnv::Count;
};

template <class Place, class Cnv>
constexpr TrsfAccess Access() {
    static_assert(!std::is_void_v<Cnv>, "a text or an enumeration names its conversion");
    return {
        .Get = [](const Rec& Rs, TRptMemoNdx Memo, const std::string& Default) -> std::string {
            const auto* f = Place::Of(Rs, Memo);
            return f ? Cnv::Text(*f) : Default;
        },
        .Set =
            [](Rec& Rs, TRptMemoNdx Memo, const std::string& Text, const std::string& Default) {
                if (auto* f = Place::Of(Rs, Memo)) Cnv::Store(*f, Text, Default);
            },
        .PerMemo = Place::PerMemo,
        .StyleOpt = IsStyleOpt<Place>,
        .Ordinal = IsOrdinal<Cnv>,
    };
}

// The field columns of the rows.
template <auto Member, class Cnv = NaturalCnv<MemberType<Member>>>
constexpr TrsfAccess Field() {
    return Access<InRecord<Member>, Cnv>();
}
template <auto Member, U Unit, class Cnv = NaturalCnv<UnitMemberType<Member>>>
constexpr TrsfAccess UnitField() {
    return Access<InUnit<Member, Unit>, Cnv>();
}
template <auto Member, class Cnv = NaturalCnv<MemberType<Member>>>
constexpr TrsfAccess MemoField() {
    return Access<InMemo<Member>, Cnv>();
}
template <So Opt>
constexpr TrsfAccess StyleOpt() {
    return Access<InStyles<Opt>, BoolCnv>();
}

// ---- Defaults that depend on the run ----------------------------------------

bool IsObjDecisionGrid() {
#if TRX_USE_DEC_GRID
    return ObjInfo != nullptr && ObjInfo->ObjType == TObjType::IsDecGrid;
#else
    return false;
#endif
}

std::string CountNumRcdsDflt() { return BoolCnv::Text(!(ObjInfo && ObjInfo->IsDatasetSQLBased())); }
std::string CreateDateDflt() { return DateTimeToStr(Now()); }
std::string OutputFileDflt() { return FixFilePath(GetCurrentDir(), true) + "Rpt.Txt"; }
std::string LineNumbersDflt() { return BoolCnv::Text(!IsObjDecisionGrid()); }
std::string GrpBrkLinesDflt() { return BoolCnv::Text(IsObjDecisionGrid()); }

// ---- The table --------------------------------------------------------------

constexpr TrsfFldTyp I = TrsfFldTyp::rsftInteger;
constexpr TrsfFldTyp B = TrsfFldTyp::rsftBoolean;
constexpr TrsfFldTyp S = TrsfFldTyp::rsftString;
constexpr TrsfFldTyp D = TrsfFldTyp::rsftDateTime;
constexpr TrsfFldTyp R = TrsfFldTyp::rsftRect;
constexpr TrsfFldTyp P = TrsfFldTyp::rsftPoint;

constexpr TrsfField FieldRows[] = {
#define TRX_SETTING(Name, ...) {.Key = #Name, __VA_ARGS__},
#include "engine/report_setting_rows.h"
#undef TRX_SETTING
};
static_assert(std::size(FieldRows) <= 256, "TrsfFld is one byte");

} // namespace

std::span<const TrsfField> TrsfFields() { return FieldRows; }

std::string TrsfDefault(const TrsfField& Row) { return Row.RunDefault ? Row.RunDefault() : Row.Default; }

void AssignFieldDefaults(TtrxReportSettings& Rs, bool Styles) {
    for (const TrsfField& row : FieldRows) {
        if (row.Field.StyleOpt && !Styles) continue;
        const std::string dflt = TrsfDefault(row);
        const int memos = row.Field.PerMemo ? RptMemoCount : 1;
        for (int m = 0; m < memos; ++m) row.Field.Set(Rs, static_cast<TRptMemoNdx>(m), dflt, dflt);
    }
}

} // namespace trx
