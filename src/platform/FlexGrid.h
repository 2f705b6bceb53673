#pragma once

#include <QTableWidget>

class FixedExtentHeader;

// A grid with one fixed header row and one fixed first column, addressed with
// the fixed ones included: rows 0 to Rows() - 1, columns 0 to Cols() - 1. Row 0
// is the table's horizontal header, column 0 its vertical header (always
// empty). Widths and heights are in twips and measure a cell's inside: the
// grid line drawn after a cell is one pixel more, as on the grids the window
// designs were made for, so arithmetic in their terms lands on Qt's cells.
//
// The grid edits nothing itself: a key that types a character is handed on as
// KeyPress (Tab included, which otherwise moves the focus), a double-click on
// a cell as DblClick; the arrow and page keys move the current cell.
class FlexGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit FlexGrid(QWidget *parent = nullptr);

    int FixedRows() const { return 1; }
    int FixedCols() const { return 1; }
    int Rows() const { return rowCount() + FixedRows(); }
    int Cols() const { return columnCount() + FixedCols(); }
    void setRows(int rows);
    void setCols(int cols);

    // The current cell. Setting it does not scroll the grid.
    int Row() const;
    int Col() const;
    void setRow(int row);
    void setCol(int col);
    // The current cell's text.
    QString Text() const;
    void setText(const QString &text);
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    // The first scrollable column and row in view, and how far each is
    // scrolled past the edge: the last page of the grid ends at its edge,
    // which may hide part of the first cells in view.
    int LeftCol() const;
    int TopRow() const;
    int LeftColHidden() const;
    int TopRowHidden() const;
    bool GridLines() const { return showGrid(); }
    // 1: a single fixed line around the grid; 0: none.
    int BorderStyle() const;

    // Inserts a row before row index, or appends one when index is Rows();
    // item holds the texts of its cells from column 0, separated by tabs.
    // The current cell keeps its row and column numbers.
    void AddItem(const QString &item, int index);
    void RemoveItem(int index);
    // Scrolls the cell into view.
    void ShowCell(int row, int col);

Q_SIGNALS:
    void KeyPress(int keyAscii);
    void DblClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitRowsToFont();
    void setCurrent(int row, int col);
    int gridLinePixels() const { return showGrid() ? 1 : 0; }
    void labelNewRows(int first, int last);

    FixedExtentHeader *m_rowHeader;
    FixedExtentHeader *m_columnHeader;
};
