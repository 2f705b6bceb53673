/*
 * Presents a QTableWidget as a grid whose header row and header column count as row 0 and column
 * 0. Every public row or column number is shifted by FixedRows() or FixedCols() before it reaches
 * the table. The fixed row's height and the fixed column's width live in the two
 * FixedExtentHeaders. Sizes go out in twips and come back in, with one pixel of grid line added or
 * taken off. Typed keys and cell double-clicks leave as signals instead of editing.
 */
#include "platform/FlexGrid.h"

#include "core/Twips.h"
#include "platform/KeyAscii.h"

#include <QHeaderView>
#include <QKeyEvent>

// A header as deep as it is told: the fixed row's height, the fixed column's width.
class FixedExtentHeader : public QHeaderView
{
public:
    FixedExtentHeader(Qt::Orientation orientation, QWidget *parent)
        : QHeaderView(orientation, parent)
    {
        // No minimum size keeps the header deeper than its extent.
        setMinimumSize(0, 0);
    }
    void setExtent(int pixels)
    {
        m_extent = pixels;
        // Makes the table read the new sizeHint on its next layout.
        updateGeometry();
    }
    int extent() const { return m_extent; }
    QSize sizeHint() const override
    {
        // Keeps the header's own length and replaces only its depth: the height of a horizontal
        // header, the width of a vertical one.
        QSize size = QHeaderView::sizeHint();
        if (orientation() == Qt::Horizontal)
            size.setHeight(m_extent);
        else
            size.setWidth(m_extent);
        return size;
    }

private:
    int m_extent = 0;
};

FlexGrid::FlexGrid(QWidget *parent)
    : QTableWidget(parent), m_rowHeader(new FixedExtentHeader(Qt::Vertical, this)),
      m_columnHeader(new FixedExtentHeader(Qt::Horizontal, this))
{
    setVerticalHeader(m_rowHeader);
    setHorizontalHeader(m_columnHeader);
    setCornerButtonEnabled(false);
    // Editing is left to whoever handles KeyPress and DblClick.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab is handled in focusNextPrevChild, not by cell navigation.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setShowGrid(true);

    // Nothing is resized by dragging.
    for (QHeaderView *header :
         {static_cast<QHeaderView *>(m_rowHeader), static_cast<QHeaderView *>(m_columnHeader)}) {
        // A minimum of 1 keeps narrow sections from being raised to the style's default minimum.
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
        header->setSectionsClickable(false);
    }
    m_columnHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_rowHeader->setExtent(twipsToPixels(300) + gridLinePixels());
    fitRowsToFont();
}

void FlexGrid::fitRowsToFont()
{
    // Rows as high as the text needs, the header row as high as the others.
    const int pixels = fontMetrics().height() + 3 + gridLinePixels();
    m_rowHeader->setDefaultSectionSize(pixels);
    // Rows already present are set one by one as well as through the default.
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, pixels);
    m_columnHeader->setExtent(pixels);
    // Applies the new header extent to the viewport's margins now.
    updateGeometries();
}

void FlexGrid::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowsToFont();
}

void FlexGrid::setRows(int rows)
{
    const int before = rowCount();
    // The count includes the fixed row: 5 gives 4 table rows, and 1 or less gives none.
    setRowCount(qMax(0, rows - FixedRows()));
    // When the grid shrinks, first is greater than last and no row is labelled.
    labelNewRows(before, rowCount() - 1);
}

void FlexGrid::setCols(int cols)
{
    setColumnCount(qMax(0, cols - FixedCols()));
}

void FlexGrid::labelNewRows(int first, int last)
{
    // Without an item of its own, a row's header shows its number.
    for (int r = first; r <= last; ++r)
        setVerticalHeaderItem(r, new QTableWidgetItem);
}

// Before any cell has been made current, the first scrollable one is.
int FlexGrid::Row() const
{
    // With no current row, currentRow() is -1, which becomes 0, so Row() gives 1.
    return qMax(0, currentRow()) + FixedRows();
}

int FlexGrid::Col() const
{
    return qMax(0, currentColumn()) + FixedCols();
}

void FlexGrid::setRow(int row)
{
    setCurrent(row, Col());
}

void FlexGrid::setCol(int col)
{
    setCurrent(Row(), col);
}

void FlexGrid::setCurrent(int row, int col)
{
    const QModelIndex index = model()->index(row - FixedRows(), col - FixedCols());
    // Cells in the fixed row or column, or beyond the end, map to an invalid index and leave the
    // current cell unchanged; setCurrent(0, 2) asks for index(-1, 1).
    if (!index.isValid())
        return;
    // Only the keys and ShowCell scroll the grid.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    // ClearAndSelect moves the single highlight together with the current cell.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    setAutoScroll(scrolls);
}

QString FlexGrid::Text() const
{
    return TextMatrix(Row(), Col());
}

void FlexGrid::setText(const QString &text)
{
    setTextMatrix(Row(), Col(), text);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    // Row 0 reads the horizontal header's items. Cells without an item read as empty.
    const QTableWidgetItem *cell = row < FixedRows() ? horizontalHeaderItem(col - FixedCols())
                                                     : item(row - FixedRows(), col - FixedCols());
    return cell ? cell->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (col < FixedCols())
        return; // the fixed column stays empty
    if (row < FixedRows()) {
        // Each write to the header row replaces that column's header item.
        setHorizontalHeaderItem(col - FixedCols(), new QTableWidgetItem(text));
        return;
    }
    // An existing item is reused, so only its text changes.
    if (QTableWidgetItem *cell = item(row - FixedRows(), col - FixedCols()))
        cell->setText(text);
    else
        setItem(row - FixedRows(), col - FixedCols(), new QTableWidgetItem(text));
}

int FlexGrid::ColWidth(int col) const
{
    // Column 0's width is the vertical header's extent.
    const int pixels = col < FixedCols() ? m_rowHeader->extent() : columnWidth(col - FixedCols());
    // The grid line is taken off before converting, the reverse of setColWidth.
    return pixelsToTwips(pixels - gridLinePixels());
}

void FlexGrid::setColWidth(int col, int twips)
{
    const int pixels = twipsToPixels(twips) + gridLinePixels();
    if (col < FixedCols()) {
        m_rowHeader->setExtent(pixels);
        // Without this, the new header width would not reach the viewport's margins.
        updateGeometries();
    } else {
        setColumnWidth(col - FixedCols(), pixels);
    }
}

int FlexGrid::RowHeight(int row) const
{
    // Row 0's height is the horizontal header's extent.
    const int pixels = row < FixedRows() ? m_columnHeader->extent() : rowHeight(row - FixedRows());
    return pixelsToTwips(pixels - gridLinePixels());
}

int FlexGrid::LeftCol() const
{
    // columnAt(0) is -1 when there are no columns, which gives LeftCol() 1.
    return qMax(0, columnAt(0)) + FixedCols();
}

int FlexGrid::TopRow() const
{
    return qMax(0, rowAt(0)) + FixedRows();
}

int FlexGrid::LeftColHidden() const
{
    const QHeaderView *header = horizontalHeader();
    // With a scroll offset of 130 pixels and the left column starting at 120, 10 pixels of it are
    // hidden, returned in twips.
    return pixelsToTwips(header->offset() - header->sectionPosition(LeftCol() - FixedCols()));
}

int FlexGrid::TopRowHidden() const
{
    const QHeaderView *header = verticalHeader();
    return pixelsToTwips(header->offset() - header->sectionPosition(TopRow() - FixedRows()));
}

int FlexGrid::BorderStyle() const
{
    return frameShape() != QFrame::NoFrame && frameWidth() == 1 ? 1 : 0;
}

void FlexGrid::AddItem(const QString &item, int index)
{
    const int row = Row();
    const int col = Col();
    // An index of 0 or 1 inserts before the first table row, and anything past the end appends.
    // With 3 table rows, index Rows() = 4 gives at = 3.
    const int at = qBound(0, index - FixedRows(), rowCount());
    insertRow(at);
    labelNewRows(at, at);
    const QStringList cells = item.split(u'\t');
    // Text 0 belongs to the fixed column and is skipped, and texts beyond Cols() are dropped.
    // "x\ta\tb" with Cols() = 3 puts "a" in column 1 and "b" in column 2.
    for (int c = FixedCols(); c < cells.size() && c < Cols(); ++c)
        setTextMatrix(at + FixedRows(), c, cells[c]);
    setCurrent(row, col);
}

void FlexGrid::RemoveItem(int index)
{
    const int row = Row();
    const int col = Col();
    removeRow(index - FixedRows());
    // The current row is clamped to the last row. Once no table rows are left, that is the fixed
    // row, and setCurrent does nothing.
    setCurrent(qMin(row, Rows() - 1), col);
}

void FlexGrid::ShowCell(int row, int col)
{
    scrollTo(model()->index(row - FixedRows(), col - FixedCols()));
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    const int k = keyAscii(*event);
    // Keys that type nothing, such as the arrows and page keys, get the table's own handling and
    // move the current cell.
    if (k == 0) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    // Typed keys are consumed, so they start no keyboard search.
    event->accept();
    emit KeyPress(k);
}

bool FlexGrid::focusNextPrevChild(bool next)
{
    if (next && hasFocus()) {
        // 9 is keyAscii's code for Tab. The focus stays put, while Shift+Tab (next false) still
        // moves it backwards.
        emit KeyPress(9);
        return true;
    }
    return QTableWidget::focusNextPrevChild(next);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double-click outside any cell gets the default handling.
    if (indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        emit DblClick();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}
