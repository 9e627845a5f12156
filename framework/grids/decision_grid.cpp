/*
 * Keeps the texts of a cross-tabulation grid in one flat row-major vector. Callers address cells
 * with negative coordinates for headers, and Offset shifts them to zero-based storage by the
 * header counts. Inside bounds every access. SetDimensions must come first: it resizes and empties
 * the storage. Cells then reads, giving empty text outside the grid, and SetCells writes, raising
 * outside it.
 */
#include "framework/grids/decision_grid.h"
#include "tabrix_config.h"

#if TRX_USE_DEC_GRID

#include <algorithm>

namespace trx {

TDecisionGrid::TDecisionGrid(TComponent* AOwner) : TCustomControl(AOwner) { color_ = clWindow; }

void TDecisionGrid::SetDimensions(int RowHeaderCols, int ColHeaderRows, int DataCols, int DataRows) {
    headerCols_ = std::max(RowHeaderCols, 0);
    headerRows_ = std::max(ColHeaderRows, 0);
    dataCols_ = std::max(DataCols, 0);
    dataRows_ = std::max(DataRows, 0);
    // Only header and data cells are stored; the label column is not. For 2 row headers, 1 column
    // header and 3 x 4 data cells this is (2 + 3) * (1 + 4) = 25 strings.
    cells_.assign(static_cast<std::size_t>(headerCols_ + dataCols_) * static_cast<std::size_t>(RowCount()),
                  std::string());
    Invalidate();
}

bool TDecisionGrid::Inside(int ACol, int ARow) const {
    // The lower bounds are negative, so header cells pass and the label column (-H - 1) fails.
    return ACol >= -headerCols_ && ACol < dataCols_ && ARow >= -headerRows_ && ARow < dataRows_;
}

std::size_t TDecisionGrid::Offset(int ACol, int ARow) const {
    // With 2 row headers and 1 column header, (-2, -1) maps to 0 and data origin (0, 0) maps to 1
    // * 5 + 2 = 7.
    return static_cast<std::size_t>(ARow + headerRows_) * static_cast<std::size_t>(headerCols_ + dataCols_) +
           static_cast<std::size_t>(ACol + headerCols_);
}

std::string TDecisionGrid::Cells(int ACol, int ARow) const {
    return Inside(ACol, ARow) ? cells_[Offset(ACol, ARow)] : std::string();
}

void TDecisionGrid::SetCells(int ACol, int ARow, const std::string& Value) {
    if (!Inside(ACol, ARow)) throw EInvalidOperation("Grid index out of range");
    cells_[Offset(ACol, ARow)] = Value;
    Invalidate();
}

} // namespace trx

#endif // TRX_USE_DEC_GRID
