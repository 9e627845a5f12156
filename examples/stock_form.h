// The example's window: the bundled sample's stock list in a database grid,
// a summary by kind of product in a string grid on a second tab, and a Print
// button that hands the grid on the shown tab to its report component (one
// component a grid, each with its own report identifier).
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/data/data_source.h"
#include "framework/data/query.h"
#include "framework/data/table.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form.h"
#include "framework/forms/standard_controls.h"
#include "framework/grids/db_grid.h"
#include "framework/grids/string_grid.h"
#include "ui/tabrix.h"

namespace stock_example {

using namespace trx;

// The window: the two grids on their tabs over the Print and Close buttons.
class TfmStock : public TForm {
public:
    TfmStock(TComponent* AOwner, const std::string& Database, const std::string& DataDir) : TForm(AOwner) {
        SetName("fmStock");
        SetCaption("Stock list - Tabrix! example");
        SetBorderStyle(TFormBorderStyle::bsSingle);
        SetPosition(TPosition::poScreenCenter);
        SetClientWidth(760);
        SetClientHeight(500);

        tblProducts = new TTable(this);
        tblProducts->SetName("tblProducts");
        tblProducts->SetDatabaseName(Database);
        tblProducts->SetTableName("products");
        dsProducts = new TDataSource(this);
        dsProducts->SetName("dsProducts");
        dsProducts->SetDataSet(tblProducts);

        tcViews = new TTabControl(this);
        tcViews->SetName("tcViews");
        tcViews->SetParent(this);
        tcViews->SetBounds(8, 8, 744, 444);
        tcViews->Tabs().Add("Stock list");
        tcViews->Tabs().Add("Stock by kind");
        tcViews->OnChange = [this](TObject*) { ShowView(); };

        dbgProducts = new TDBGrid(this);
        dbgProducts->SetName("dbgProducts");
        dbgProducts->SetParent(tcViews);
        dbgProducts->SetBounds(4, 28, 736, 412);
        dbgProducts->ReadOnly = true;
        dbgProducts->SetDefaultRowHeight(18);
        dbgProducts->SetColWidths(0, 12);
        dbgProducts->SetDataSource(dsProducts);

        sgKinds = new TStringGrid(this);
        sgKinds->SetName("sgKinds");
        sgKinds->SetParent(tcViews);
        sgKinds->SetBounds(4, 28, 736, 412);
        sgKinds->SetDefaultRowHeight(18);

        laResult = new TLabel(this);
        laResult->SetName("laResult");
        laResult->SetParent(this);
        laResult->SetBounds(8, 468, 560, 16);
        buPrint = new TButton(this);
        buPrint->SetName("buPrint");
        buPrint->SetParent(this);
        buPrint->SetBounds(592, 462, 75, 25);
        buPrint->SetCaption("&Print...");
        buPrint->OnClick = [this](TObject*) { PrintView(); };
        buClose = new TButton(this);
        buClose->SetName("buClose");
        buClose->SetParent(this);
        buClose->SetBounds(677, 462, 75, 25);
        buClose->SetCaption("&Close");
        buClose->OnClick = [this](TObject*) { Close(); };

        // One report a grid, each with its settings in the data directory.
        TrxStock = MakeReport("TrxStock", "Stock window (001.001)", "Stock list", dbgProducts, DataDir);
        TrxKinds = MakeReport("TrxKinds", "Stock kinds (001.002)", "Stock by kind", sgKinds, DataDir);

        tblProducts->Open();
        FillKinds(Database);
        ShowView();
    }

    TTable* tblProducts;
    TDataSource* dsProducts;
    TTabControl* tcViews;
    TDBGrid* dbgProducts;
    TStringGrid* sgKinds;
    TLabel* laResult;
    TButton* buPrint;
    TButton* buClose;
    TTrxTabrix* TrxStock;
    TTrxTabrix* TrxKinds;

private:
    // The result of TTrxTabrix::Print in words.
    static const char* Outcome(int Result) {
        switch (Result) {
        case 0: return "not printed";
        case 1: return "completed";
        case 2: return "cancelled";
        default: return "aborted";
        }
    }

    TTrxTabrix* MakeReport(const std::string& Name, const std::string& Id, const std::string& Title, TComponent* Grid,
                           const std::string& DataDir) {
        auto* tabrix = new TTrxTabrix(this);
        tabrix->SetName(Name);
        // Empty: the program's own data directory (see stock_window.cpp).
        tabrix->FileMgr->DataDir = DataDir;
        tabrix->DialogTitle = Title;
        tabrix->SetObjectToPrint(Grid);
        // As a form's streaming sets it: no settings-file operation.
        tabrix->BeginLoading();
        tabrix->SetReportId(Id);
        tabrix->Loaded();
        return tabrix;
    }

    // The products counted by kind, the part of the name before its comma.
    void FillKinds(const std::string& Database) {
        TQuery query(nullptr);
        query.SetDatabaseName(Database);
        query.SQL.Add("SELECT substr(name, 1, instr(name, ',') - 1) AS kind, count(*) AS products,");
        query.SQL.Add("       min(price) AS lowest, max(price) AS highest");
        query.SQL.Add("FROM products GROUP BY kind ORDER BY kind");
        query.Open();
        sgKinds->SetColCount(4);
        sgKinds->SetRowCount(std::max(2, query.RecordCount() + 1));
        sgKinds->SetFixedCols(0);
        sgKinds->SetFixedRows(1);
        const char* titles[] = {"Kind", "Products", "Lowest price", "Highest price"};
        const int widths[] = {220, 90, 110, 110};
        for (int c = 0; c < 4; ++c) {
            sgKinds->SetCells(c, 0, titles[c]);
            sgKinds->SetColWidths(c, widths[c]);
        }
        for (int row = 1; !query.Eof(); ++row, query.Next())
            for (int c = 0; c < 4; ++c) sgKinds->SetCells(c, row, query.Fields(c)->DisplayText());
    }

    void ShowView() {
        const bool stock = tcViews->TabIndex() == 0;
        dbgProducts->SetVisible(stock);
        sgKinds->SetVisible(!stock);
    }

    void PrintView() {
        TTrxTabrix* tabrix = tcViews->TabIndex() == 0 ? TrxStock : TrxKinds;
        const int result = tabrix->Print();
        const std::string said =
            tabrix->DialogTitle + ": " + Outcome(result) + " (" + std::to_string(tabrix->PagesPrinted) + " pages)";
        laResult->SetCaption(said);
        std::printf("%s\n", said.c_str());
        std::fflush(stdout);
    }
};

} // namespace stock_example
