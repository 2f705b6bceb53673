#pragma once

#include "core/ConfigFile.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

// The rules of the configuration screen and its pickers that need no window:
// the next cell, where the in-place editor goes, the screen's layout and the
// paths the pickers build.
namespace ConfigureRules {

// Cells of the site grid: row 0 and column 0 are the fixed ones; rows 1 to 199
// are the list's records, columns 1 to 3 a site's description, address and picture.
constexpr int DescriptionColumn = 1;
constexpr int SiteAddressColumn = 2;
constexpr int ImageFileColumn = 3;
constexpr int LastRow = ConfigFile::SiteRecordLimit;

struct Cell
{
    int row = 1;
    int col = 1;
};

// Tab on the grid and Enter in the editor: the next column of the same row, or
// column 1 of the next row; on the last row only the column goes back to 1.
Cell NextCell(Cell current);

// What placing the editor needs to know of the grid, all in one unit (the
// screen uses twips); pixelX and pixelY are one pixel in that unit. Widths
// and heights are a cell's inside: a grid line, when drawn, is one pixel more.
struct GridMeasures
{
    int left = 0;
    int top = 0;
    bool fixedSingleBorder = false;
    bool gridLines = false;
    QList<int> colWidths;  // by column, fixed ones included
    QList<int> rowHeights; // by row, up to the current one at least
    int fixedCols = 1;
    int fixedRows = 1;
    int leftCol = 1; // first visible scrollable column
    int topRow = 1;  // first visible scrollable row
    // How far the first visible column and row are scrolled past the edge:
    // none on a grid that scrolls by whole cells, part of a cell where the
    // last page of a grid is made to end at its edge.
    int leftColHidden = 0;
    int topRowHidden = 0;
    Cell current;
    int pixelX = 15;
    int pixelY = 15;
};

// Where the editor's top-left corner goes: one pixel inside the current cell,
// counted from the grid's corner past its border, the fixed cells and the
// visible cells before it.
QPoint EditorTopLeft(const GridMeasures &grid);
// The editor's size: the current cell's less one pixel on each side.
QSize EditorSize(const GridMeasures &grid);

// The grid of the resized screen, in twips; a size that would be negative is
// not applied and stays as it was.
struct ScreenLayout
{
    std::optional<int> gridWidth;
    std::optional<int> gridHeight;
    // Column 0 and the three text columns, a third of the grid's width each.
    std::array<int, 4> colWidths{};
};
// outerWidth and outerHeight are the window's, frame included; gridWidth is the
// grid's width now, which the columns follow when it cannot change.
ScreenLayout ResizeScreen(int outerWidth, int outerHeight, int gridWidth);

// The picture chosen in the image picker: the folder as the directory list
// gives it, a separator and the file's name.
QString ChosenImagePath(const QString &folder, const QString &fileName);
// The file chosen in the configuration-file picker: a separator only where
// the folder does not end in one.
QString ChosenConfigPath(const QString &folder, const QString &fileName);

} // namespace ConfigureRules
