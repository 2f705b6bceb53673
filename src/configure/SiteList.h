#pragma once

#include "core/AppError.h"
#include "core/ConfigRecord.h"
#include "core/SettingsHeader.h"

#include <QList>
#include <QString>

#include <optional>

// The site list as the configuration screen reads and saves it: one row a
// record, rows 1 to 199, the three texts of each undecoded nowhere else.
namespace SiteList {

// One row of the screen's grid, columns 1 to 3.
struct Row
{
    QString description;
    QString siteAddress;
    QString imageFile;
};

// What the screen's load found: the rows read, in record order, and the first
// failure with the record it came from, to be reported once. A field that
// cannot be decoded reads as empty and the records after it are still read;
// a file that cannot be opened or read gives no rows.
struct Loaded
{
    QList<Row> rows;
    std::optional<AppError> failure;
};
Loaded Read(const QString &path);

// The record every record of a save starts from: the settings header, and
// zero bytes everywhere else, bytReserved1, abytReserved5 and abytReserved6
// included.
ConfigRecord SaveBuffer(const SettingsHeader &header);

// The text of a cell that config.dat cannot store (a character outside its
// code page); row and column are the grid's.
struct UnstorableCell : AppError
{
    UnstorableCell(int cellRow, int cellColumn, const AppError &cause)
        : AppError(cause), row(cellRow), column(cellColumn)
    {
    }
    int row;
    int column;
};

// The records a save writes, record n from row n: the texts cut to their
// fields, and a site with a description but no picture given the next stock
// picture, menu1.gif to menu6.gif and round again. Throws UnstorableCell for
// the first cell that cannot be stored, before anything is written.
QList<ConfigRecord> RecordsToSave(const QList<Row> &rows, const ConfigRecord &buffer,
                                  const QString &programFolder);

} // namespace SiteList
