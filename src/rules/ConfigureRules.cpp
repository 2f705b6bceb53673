#include "rules/ConfigureRules.h"

#include <QtMath>

namespace ConfigureRules {

Cell NextCell(Cell current)
{
    if (current.col < ImageFileColumn)
        return {current.row, current.col + 1};
    return {qMin(current.row + 1, LastRow), DescriptionColumn};
}

QPoint EditorTopLeft(const GridMeasures &grid)
{
    const int lineX = grid.gridLines ? grid.pixelX : 0;
    const int lineY = grid.gridLines ? grid.pixelY : 0;
    int x = grid.left;
    int y = grid.top;
    if (grid.fixedSingleBorder) {
        x += grid.pixelX;
        y += grid.pixelY;
    }
    for (int i = 0; i < grid.fixedCols; ++i)
        x += grid.colWidths.value(i) + lineX;
    for (int i = 0; i < grid.fixedRows; ++i)
        y += grid.rowHeights.value(i) + lineY;
    x -= grid.leftColHidden;
    y -= grid.topRowHidden;
    for (int i = grid.leftCol; i < grid.current.col; ++i)
        x += grid.colWidths.value(i) + lineX;
    for (int i = grid.topRow; i < grid.current.row; ++i)
        y += grid.rowHeights.value(i) + lineY;
    return {x + grid.pixelX, y + grid.pixelY};
}

QSize EditorSize(const GridMeasures &grid)
{
    return {grid.colWidths.value(grid.current.col) - 2 * grid.pixelX,
            grid.rowHeights.value(grid.current.row) - 2 * grid.pixelY};
}

ScreenLayout ResizeScreen(int outerWidth, int outerHeight, int gridWidth)
{
    ScreenLayout layout;
    if (outerHeight - 1850 >= 0)
        layout.gridHeight = outerHeight - 1850;
    if (outerWidth - 500 >= 0)
        layout.gridWidth = outerWidth - 500;
    const int width = layout.gridWidth.value_or(gridWidth);
    // A third of a whole number of twips is never a half: plain rounding.
    const int third = qRound(width / 3.0);
    layout.colWidths = {300, third, third, third};
    return layout;
}

QString ChosenImagePath(const QString &folder, const QString &fileName)
{
    // A root folder, which the list gives with its separator, gets a second
    // one, except the root of the file system: a path that begins with two
    // separators may name something else.
    if (folder == u"/")
        return folder + fileName;
    return folder + u'/' + fileName;
}

QString ChosenConfigPath(const QString &folder, const QString &fileName)
{
    if (folder.endsWith(u'/'))
        return folder + fileName;
    return folder + u'/' + fileName;
}

} // namespace ConfigureRules
