/*
 * Converts between config.dat records and the configuration screen's rows. Read opens the file
 * once, takes records 1 up to ConfigFile::SiteRecordLimit and decodes the three texts of each
 * through decoded(), which keeps only the first failure and lets reading go on. Saving runs the
 * other way: SaveBuffer gives the template record carrying the settings header, and RecordsToSave
 * copies it for each row and sets the texts through encoded(), which turns a failure into an
 * UnstorableCell naming the grid cell.
 */
#include "configure/SiteList.h"

#include "core/ConfigFile.h"
#include "core/basBrowser.h"
#include "rules/ConfigureRules.h"

namespace {

// Blank as the file's texts count it: nothing but spaces.
bool isBlank(const QString &text)
{
    for (const QChar c : text) {
        if (c != u' ')
            return false;
    }
    return true;
}

// Decodes one field; a failure is noted (the first one only) and gives the empty text.
template <class Decode>
QString decoded(int record, Decode &&decode, std::optional<AppError> &failure)
{
    try {
        return decode();
    } catch (const AppError &e) {
        if (!failure) {
            failure = e;
            // The record number counts from 1, as n does in Read: a failure in the third record
            // read is reported as record 3.
            failure->description += QStringLiteral(" (record %1)").arg(record);
        }
        return QString();
    }
}

// Encodes one field; text the list cannot store is refused with its cell.
template <class Encode> void encoded(int row, int column, Encode &&encode)
{
    try {
        encode();
    } catch (const AppError &e) {
        throw SiteList::UnstorableCell(row, column, e);
    }
}

} // namespace

namespace SiteList {

Loaded Read(const QString &path)
{
    Loaded loaded;
    try {
        // The whole list in one read under one lock: as one writer left it.
        ConfigFile::Handle file(path, ConfigFile::Access::Read);
        const QList<ConfigRecord> records = file.readRange(1, ConfigFile::SiteRecordLimit);
        // Closed before any decoding: the records are already in memory.
        file.close();
        int n = 0;
        for (const ConfigRecord &record : records) {
            ++n;
            Row row;
            row.description = decoded(
                n, [&] { return record.description(); }, loaded.failure);
            row.siteAddress = decoded(
                n, [&] { return record.siteAddress(); }, loaded.failure);
            row.imageFile = decoded(
                n, [&] { return record.imageFile(); }, loaded.failure);
            loaded.rows.append(row);
        }
    } catch (const AppError &e) {
        // An open or read failure leaves rows empty, since no row is appended before readRange has
        // returned.
        if (!loaded.failure)
            loaded.failure = e;
    }
    return loaded;
}

ConfigRecord SaveBuffer(const SettingsHeader &header)
{
    ConfigRecord buffer;
    header.write(buffer);
    return buffer;
}

QList<ConfigRecord> RecordsToSave(const QList<Row> &rows, const ConfigRecord &buffer,
                                  const QString &programFolder)
{
    using namespace ConfigureRules;
    QList<ConfigRecord> records;
    // The stock pictures handed out so far in this save; NextMenuImage steps it on from 0 each
    // time a row needs one.
    int stockPicture = 0;
    // Rows beyond LastRow are not saved; fewer rows give fewer records.
    const int count = qMin(int(rows.size()), LastRow);
    for (int r = 1; r <= count; ++r) {
        const Row &row = rows[r - 1];
        ConfigRecord record = buffer;
        encoded(r, DescriptionColumn, [&] { record.setDescription(row.description); });
        encoded(r, SiteAddressColumn, [&] { record.setSiteAddress(row.siteAddress); });
        // Only a row with a description gets a stock picture, so a blank row stays wholly blank; a
        // text of spaces counts as blank.
        if (isBlank(row.imageFile) && !isBlank(row.description)) {
            stockPicture = basBrowser::NextMenuImage(stockPicture);
            encoded(r, ImageFileColumn, [&] {
                record.setImageFile(basBrowser::StockPicturePath(programFolder, stockPicture));
            });
        } else {
            encoded(r, ImageFileColumn, [&] { record.setImageFile(row.imageFile); });
        }
        records.append(record);
    }
    return records;
}

} // namespace SiteList
