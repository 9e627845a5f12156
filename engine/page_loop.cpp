// The page loop: the header, data rows and footer of each panel, the panels
// of one sheet, the last page, the start of a run, the page range, and the
// pages down and across of a print with the line bookmarks that give every
// page across the same records.
#include <algorithm>
#include <memory>

#include "engine/obj_info.h"
#include "engine/print_settings.h"
#include "engine/report_settings.h"
#include "engine/rpt_styles.h"
#include "engine/run_progress.h"
#include "engine/trx_errors.h"
#include "framework/core/date_time.h"
#include "framework/printing/printer.h"

namespace trx {

namespace {

using P = TRegPlaneNdx;
using L = TRegLineNdx;
using M = TRptMemoNdx;

double PageNum(const TPoint& Page) { return TPageCursor::CnvtPageNumToDouble(Page); }

} // namespace

// The working values that only the page loop keeps from one page, panel or
// row to the next; the rows and the report footer ask through
// TPrintSettings. Each is 0 or false until the loop sets it.
class TPageLoop {
public:
    TRect HdrRect; // PrintRect below the page memos of panel 1, for the sheet's further panels
    int32_t BMLineNdx = 0; // the line bookmark being replayed on a page across
    bool MovingForward = false; // the current page comes after the one before
    bool NoDataRows = false; // the walk found no data row when the run started
    bool RowMayBeCut = false; // no data row is on the page yet: one too tall is cut to the room left
    // The report footer found no room above the memos at the foot of a page
    // of this page row: it goes on the next page row, which holds nothing
    // else (RptFtrOnlyRow: no column titles either).
    bool RptFtrCarried = false;
    bool RptFtrOnlyRow = false;
};

void TPageLoopFree::operator()(TPageLoop* Loop) const { delete Loop; }

std::unique_ptr<TPageLoop, TPageLoopFree> TPrintSettings::NewPageLoop() {
    return std::unique_ptr<TPageLoop, TPageLoopFree>(new TPageLoop);
}

bool TPrintSettings::RowMayBeCut() const { return Loop->RowMayBeCut; }

bool TPrintSettings::RptFtrOnlyRow() const { return Loop->RptFtrOnlyRow; }

void TPrintSettings::CarryRptFtr() { Loop->RptFtrCarried = true; }

// ---- One panel -------------------------------------------------------------

void TPrintSettings::PrintPageHdr() {
    if (CurPanel <= 1) {
        if (Cursor.CurPage.Y == 1) PrintRptHdr();
        PrintRptMemo(M::rmPgTi, false);
        PrintRptMemo(M::rmPgHdr, false);
        Loop->HdrRect = PrintRect;
    } else {
        PrintRect = Loop->HdrRect;
    }
    PrintRect.Bottom -= 1;
    PrintRect.Left = XOffset;
    NoRowYet = true;
    FirstRow = true;
    if (!ObjInfo || !RptStyles) return;
    TObjInfo& oi = *ObjInfo;
    TRptStyles& st = *RptStyles;
    if (!oi.GridLike) return;

    if (OperStatus == TOperStatus::osActive && st.Opt(TStyleOptNdx::soColumnTitles) && !Loop->RptFtrOnlyRow) {
        // The title rows leave the walk through the data as it was.
        const int64_t keepLineNum = LineNum;
        const bool keepEof = oi.Eof;
        const TPoint keepCell = oi.CurCell;
        if (oi.GridWithoutDataSet) oi.CurCell = oi.Start;
        oi.BookmarkFailed = false;
        TPlaneRows& titles = st.PlaneRows[P::plFirst];
        titles.Counter = 0;
        while (titles.Counter < titles.Rows && PrintPrimaryRegs(P::plFirst, -1)) {
            ++titles.Counter;
            oi.GetNextRcd(P::plFirst, false);
        }
        LineNum = keepLineNum;
        oi.Eof = keepEof;
        if (oi.GridWithoutDataSet) oi.CurCell = keepCell;
    }
    // Unshared borders close the title block with a border of its own.
    if (BordersOn && !ShareAdjBordersOn && !NoRowYet) {
        PrintRect.Bottom += 1;
        PrintBorderBottom(P::plLast);
    }
}

bool TPrintSettings::PrintPageData() {
    FirstRow = true;
    Loop->BMLineNdx = -1;
    if (!ObjInfo || !RptStyles) return true;
    TObjInfo& oi = *ObjInfo;
    // With pages across, the first page across of a page row reads the
    // records and bookmarks its lines; the others replay the bookmarks.
    const bool across = PagesAcross >= 2;
    const bool saving = across && (BMLineList->Count() == 0 || Cursor.CurPage.Y != Cursor.PrevPage.Y);
    const bool replaying = across && !saving;
    if (!replaying && (oi.Eof || Loop->NoDataRows)) return true;

    // The first row of the page may be cut to the room there is.
    Loop->RowMayBeCut = true;
    struct TClearCut {
        bool& Flag;
        ~TClearCut() { Flag = false; }
    } clearCut{Loop->RowMayBeCut};

    for (;;) {
        ++Loop->BMLineNdx;
        int height = -1;
        if (replaying) {
            if (!BMLineList->GotoRcdBookMark(Loop->BMLineNdx, height)) return false;
        } else {
            oi.BookmarkFailed = false;
        }
        if (!PrintPrimaryRegs(P::plMiddle, height)) return false;
        Loop->RowMayBeCut = false;
        if (Cursor.CurPage.X == 1 && Oper != TOper::opScanning) ++oi.RcdsDone;
        if (saving) BMLineList->SaveRcdBookmark();

        const bool lastReplayed = replaying && Loop->BMLineNdx >= BMLineList->Count() - 1;
        bool atEnd = false;
        if (!replaying ||
            (lastReplayed && (Loop->MovingForward ? Cursor.CurPage.X == PagesAcross : Cursor.CurPage.X == 1)))
            atEnd = oi.GetNextRcd(P::plMiddle, false);
        if (lastReplayed || atEnd) return true;
        ++RptStyles->PlaneRows[P::plMiddle].Counter;
    }
}

void TPrintSettings::PrintPageFtr() {
    if (ObjInfo && ObjInfo->GridLike && !NoRowYet) PrintBorderBottom(P::plLast);
    PrintRect.Bottom += 1;
    if (CurPanel > 1) return;
    if (IsLastPage(false, 1)) PrintRptFtr();
    PrintRect.Bottom = PageHt - CalcBottomHt(false);
    PrintRptMemo(M::rmPgFtr, false);
    PrintRptMemo(M::rmPgNum, false);
    PrintRptMemo(M::rmCopyright, false);
}

// ---- Pages -----------------------------------------------------------------

bool TPrintSettings::IsLastPage(bool CheckAcross, int Panel) {
    const bool atEnd = ObjInfo && ObjInfo->Eof;
    if (Cursor.CurPage.Y == Cursor.LastPage.Y && (!CheckAcross || Cursor.CurPage.X == Cursor.LastPage.X) &&
        (atEnd || Panel >= PanelsAcross))
        return true;
    if (atEnd && (Cursor.CurPage.X == PagesAcross || !CheckAcross) && !Cursor.LastPageKnown()) {
        // A report footer carried to the next page row makes that row the last.
        if (CheckAcross && !Loop->RptFtrCarried) Cursor.LastPage = Cursor.CurPage;
        return true;
    }
    return false;
}

void TPrintSettings::PrintPage() {
    const bool text = TextQuality();
    if (Cursor.CurPage.Y != Cursor.PrevPage.Y) {
        BMLineList->FreeAllBookmarks();
        Loop->RptFtrOnlyRow = Loop->RptFtrCarried;
        Loop->RptFtrCarried = false;
    }
    Loop->MovingForward = PageNum(Cursor.CurPage) > PageNum(Cursor.PrevPage);

    // A printed page goes on a sheet of its own: the sheet of the page
    // before ends now, so that no empty sheet follows the last page.
    if (Oper == TOper::opPrinting) {
        Output.EndSheet(Cursor.PrevPage.Y);
        if (!text) Output.GraphicPageStarted();
    }

    PrintRect = TRect{};
    TextRect = TRect{};
    PrintRect.Bottom = ReportSettings ? ReportSettings->PageMargin[Units.CurUnits].Top : 0;
    CalcOffSet();
    CalcXLines();
    if (text) TextPage.Clear();

    CurPanel = 1;
    const int keepXOffset = XOffset;
    const TRect keepRect = PrintRect;
    const int advance = PanelAdvance();
    for (;;) {
        PrintPageHdr();
        PrintPageData();
        if (RptStyles) PrintRect.Bottom += RptStyles->MaxLineWid(P::plLast, L::liBorderBottom);
        PrintPageFtr();
        ++CurPanel;
        if (IsLastPage(true, CurPanel - 1) || CurPanel > PanelsAcross) break;
        XOffset += advance;
        PrintRect = keepRect;
    }
    XOffset = keepXOffset;

    if (text) {
        if (Oper == TOper::opPrinting)
            OutputTextPage();
        else if (Oper == TOper::opPreview && PreviewMemo) {
            TStringList lines;
            for (int i = 0; i < TextPage.Count(); ++i) lines.Add(TextPage.Line(i));
            PreviewMemo->Assign(lines);
        }
    }
    Cursor.PrevPage = Cursor.CurPage;
}

// ---- A run -----------------------------------------------------------------

TRunPosition::TRunPosition(TPageCursor& Cursor)
    : cursor_(Cursor), posn_(std::make_unique<TObjPosn>()), page_(Cursor.CurPage) {}

TRunPosition::~TRunPosition() {
    if (ObjInfo) ObjInfo->FreeMemoBuffer();
    // A print that read the scan's recording did not move the dataset: it
    // stands where it stood, and going back there would only cost a query
    // that runs again from its first row to reach it.
    const TObjPosn& posn = *posn_;
    const bool unmoved = ObjInfo && ObjInfo->ReplayingScan && posn.DataSet && posn.Bookmark && posn.DataSet->Active() &&
                         posn.DataSet->GetBookmark() == posn.Bookmark;
    if (!unmoved) posn_->RestorePosn();
    cursor_.CurPage = page_;
}

void TPrintSettings::DefineYPlaneNums() {
    if (!RptStyles || !ObjInfo) return;
    TObjInfo& oi = *ObjInfo;
    TPlaneArray<TPlaneRows>& rows = RptStyles->PlaneRows;
    for (P plane : {P::plFirst, P::plMiddle, P::plLast}) {
        rows[plane].Rows = 0;
        rows[plane].Counter = 0;
    }
    rows[P::plFirst].Rows = oi.FixedRows;
    rows[P::plLast].Rows = oi.TotalRows;
    switch (oi.ObjType) {
    case TObjType::IsStringGrid: rows[P::plMiddle].Rows = oi.Rows - oi.FixedRows - oi.TotalRows; break;
    case TObjType::IsDecGrid: rows[P::plMiddle].Rows = oi.Rows - oi.FixedRows; break;
    default: rows[P::plMiddle].Rows = oi.Rows; break;
    }
}

void TPrintSettings::StampRunDateTime() {
    const TDateTime now = Now();
    std::string dateFmt = "ddddd", timeFmt = "t";
    if (ReportSettings) {
        ReportSettings->RunDateTime = now;
        if (!ReportSettings->MemoDateFormatStr.empty()) dateFmt = ReportSettings->MemoDateFormatStr;
        if (!ReportSettings->MemoTimeFormatStr.empty()) timeFmt = ReportSettings->MemoTimeFormatStr;
    }
    DateText = FormatDateTime(dateFmt, now);
    TimeText = FormatDateTime(timeFmt, now);
}

void TPrintSettings::InitPrintPages() {
    // The memos were measured with the run's date and time; a run that
    // measured none takes them now.
    if (DateText.empty() && TimeText.empty()) StampRunDateTime();
    const TDateTime now = Now();
    Cursor.LastPage = LastPageUnknown;
    Cursor.PrevPage = TPoint{0, 0};
    PagesOutput = 0;
    CurPanel = 0;
    LineNum = FirstLineNum - 1;
    StartTime = now;
    FirstNonBlkColNdx = -1;
    PrevFirstNonBlkColNdx = -1;
    Loop->NoDataRows = false;
    Loop->RptFtrCarried = false;
    Loop->RptFtrOnlyRow = false;
    if (ObjInfo) {
        ObjInfo->RcdsDone = 0;
        ObjInfo->Eof = false;
        LastColNdx = ObjInfo->ColCount() - 1;
    }
    DefineYPlaneNums();
    const bool currentPage = RunPrintWhat() == TPrintWhat::pwCurrentPage;
    if (StartAtFirstRcd || currentPage) {
        if (ObjInfo) Loop->NoDataRows = !ObjInfo->GetFirstRcd();
    } else {
        ++LineNum;
    }
    OperStatus = TOperStatus::osActive;
}

void TPrintSettings::CorrectPageRange() {
    if (Cursor.PageRangeFrom.X < 0) Cursor.PageRangeFrom.X = 0;
    if (Cursor.PageRangeFrom.Y <= 0) Cursor.PageRangeFrom.Y = 1;
    if (Cursor.PageRangeFrom.X > PagesAcross) Cursor.PageRangeFrom.X = PagesAcross;
    if (Cursor.PageRangeTo.X > PagesAcross) Cursor.PageRangeTo.X = PagesAcross;
    if (PageNum(Cursor.PageRangeFrom) > PageNum(Cursor.PageRangeTo) &&
        (Cursor.PageRangeTo.Y != Cursor.PageRangeFrom.Y || Cursor.PageRangeTo.X != 0))
        Cursor.PageRangeTo = Cursor.PageRangeFrom;
}

TPrintWhat TPrintSettings::RunPrintWhat() const {
    if (PageRangeWhat) return *PageRangeWhat;
    return ReportSettings ? ReportSettings->PrintWhat : TPrintWhat::pwAll;
}

void TPrintSettings::SetPageRange(TPrintWhat What, bool FromPreview, const TPoint& From, const TPoint& To) {
    PageRangeWhat = What;
    Cursor.CurPage.Y = 0;
    FirstLineNum = ReportSettings ? ReportSettings->StartingReportLineId : 1;
    switch (What) {
    case TPrintWhat::pwAll:
        Cursor.PageRangeFrom = AllPagesFrom;
        Cursor.PageRangeTo = AllPagesTo;
        StartAtFirstRcd = true;
        break;
    case TPrintWhat::pwCurrentPage:
        Cursor.PageRangeFrom = TPoint{0, 1};
        Cursor.PageRangeTo = TPoint{0, 1};
        StartAtFirstRcd = false;
        break;
    case TPrintWhat::pwTestPage:
        Cursor.PageRangeFrom = TPoint{1, 1};
        Cursor.PageRangeTo = TPoint{1, 1};
        StartAtFirstRcd = true;
        break;
    case TPrintWhat::pwPageRange:
        Cursor.PageRangeFrom = From;
        Cursor.PageRangeTo = To;
        StartAtFirstRcd = true;
        // The preview knows where its pages began: the run starts there
        // instead of walking from the first record.
        if (FromPreview && PreviewPages &&
            (PreviewPages->RestorePagePosition(From, false) || PreviewPages->RestorePagePosition(From, true))) {
            StartAtFirstRcd = false;
            Cursor.CurPage.Y -= 1;
        }
        break;
    default: break;
    }
}

void TPrintSettings::PrintPages() {
    if (!ObjInfo) return;
    TObjInfo& oi = *ObjInfo;
    // A print of every page, one page across, that directly follows a scan
    // of all rows reads the rows the scan recorded, once: the next print
    // reads the records again. The replay ends after the run's position is
    // restored, which asks whether it replayed.
    struct TReplay {
        TObjInfo& Oi;
        ~TReplay() {
            if (!Oi.ReplayingScan) return;
            Oi.ReplayingScan = false;
            Oi.ScannedRows.Discard();
        }
    } replay{oi};
    const TRunPosition keep(Cursor);
    oi.ReplayingScan = RunPrintWhat() == TPrintWhat::pwAll && StartAtFirstRcd && PagesAcross <= 1 &&
                       Cursor.PageRangeFrom.Y <= 1 && oi.PrepareScanReplay();
    InitPrintPages();
    int fromX = std::max(1, Cursor.PageRangeFrom.X);
    const int startCol = oi.GetPageXColNum(fromX);
    const double from = PageNum(Cursor.PageRangeFrom), to = PageNum(Cursor.PageRangeTo);
    const bool all = !ReportSettings || RunPrintWhat() == TPrintWhat::pwAll;
    // A print of every page counts its rows against the row count, and so
    // does a range from the first page to the end of any report while the
    // report's last page is not known. Any other counts its pages down
    // against the range's end, or against the report's last page once the
    // preview has found it and it comes first.
    const int lastPage = PreviewPages ? PreviewPages->LastPageNum() : 0;
    const bool countRows =
        all || (lastPage <= 0 && Cursor.PageRangeFrom.Y <= 1 && Cursor.PageRangeTo.Y >= AllPagesTo.Y);
    const int pageTotal = lastPage > 0 ? std::min(lastPage, Cursor.PageRangeTo.Y) : Cursor.PageRangeTo.Y;
    struct TCountScope {
        bool& Flag;
        ~TCountScope() { Flag = false; }
    } countScope{ProgressCountsPages};
    ProgressCountsPages = !countRows;

    // The first page row is laid out even without a data row: an empty
    // object still prints its memos and column titles.
    for (bool firstRow = true; (firstRow || !oi.Eof || Loop->RptFtrCarried) && OperStatus == TOperStatus::osActive;
         firstRow = false) {
        ++Cursor.CurPage.Y;
        Cursor.CurPage.X = 0;
        CurColNdx = 0;
        do {
            ++Cursor.CurPage.X;
            if (Cursor.CurPage.X > 1) {
                int x = Cursor.CurPage.X;
                CurColNdx = oi.GetPageXColNum(x);
            }
            const double page = PageNum(Cursor.CurPage);
            if (page >= from) {
                if (page > to && (Cursor.PageRangeTo.X != 0 || Cursor.CurPage.Y != Cursor.PageRangeTo.Y)) {
                    oi.Eof = true;
                    Loop->RptFtrCarried = false;
                    break;
                }
                Oper = TOper::opPrinting;
            } else if (Cursor.CurPage.Y == Cursor.PageRangeFrom.Y) {
                Cursor.CurPage.X = fromX;
                CurColNdx = startCol;
                Oper = TOper::opPrinting;
            } else {
                Oper = TOper::opScanning;
            }
            FirstColNdx = CurColNdx;
            PrintPage();
            if (Oper == TOper::opPrinting) {
                ++PagesOutput;
                ++TotalPagesOutput;
            }
            int current = countRows ? oi.RcdsDone : Cursor.CurPage.Y;
            int total = countRows ? oi.Rows : pageTotal;
            UpdateProgressBar(current, total, Cursor.CurPage);
            // Pages before the range are laid out on their first page across only.
            if (Oper == TOper::opScanning) break;
        } while (Cursor.CurPage.X < PagesAcross && OperStatus == TOperStatus::osActive);
        BMLineList->FreeAllBookmarks();
    }
}

} // namespace trx
