#pragma once

#include "configure/FilePicker.h"

class FlexGrid;
class QLabel;

// The picture picker of the configuration screen: drives, folders and the GIF
// and JPEG files of the open folder, with a preview of the highlighted one. A
// double-click on a file chooses it, OK chooses the highlighted file and
// closes; whenever the picker closes with a choice (selectedImage()), the
// choice goes into the Image file name column of the grid's current row.
// Show it with exec(); it unloads itself.
class frmBrowseImage : public FilePickerDialog
{
    Q_OBJECT

public:
    frmBrowseImage(FlexGrid &grid, QWidget *parent = nullptr);

    QLabel *lblPreview;
    QLabel *imgPreview;

    void Form_Load();
    void filList_Click();
    void filList_DblClick();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void Form_QueryUnload();

    // The picture chosen during this showing; empty for none.
    QString selectedImage() const { return m_selected; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Esc is not bound to Cancel.
    void reject() override {}

private:
    QString chosenPath() const;

    FlexGrid &m_grid;
    QString m_selected;
};
