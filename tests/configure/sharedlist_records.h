#pragma once

// The records that tst_sharedlist's programs write into one config.dat, and the
// check that a view of the list holds only whole ones, as one save left them.

#include "configure/SiteList.h"
#include "core/ConfigFile.h"

#include <QRegularExpression>
#include <QSet>

namespace SharedList {

inline const QString kFolder = QStringLiteral("/opt/wendora");

inline SettingsHeader savingHeader()
{
    SettingsHeader header;
    header.flags = {1, 1, 1, 1};
    header.password = QStringLiteral("save");
    return header;
}

// Save number g: eleven sites that name their row and the save, the rest empty.
inline QList<ConfigRecord> saveNumber(int g)
{
    QList<SiteList::Row> rows(199);
    for (int r = 1; r <= 11; ++r) {
        rows[r - 1] = {QStringLiteral("S%1-%2").arg(r).arg(g),
                       QStringLiteral("http://s%1-%2.example/").arg(r).arg(g),
                       QStringLiteral("s%1-%2.gif").arg(r).arg(g)};
    }
    return SiteList::RecordsToSave(rows, SiteList::SaveBuffer(savingHeader()), kFolder);
}

// The header part of favourite_writer's records.
inline QByteArray favouriteHeader()
{
    ConfigRecord record = ConfigRecord::blank();
    record.setPassword(QStringLiteral("fav"));
    record.abytReserved2.fill('2');
    record.abytReserved3.fill('3');
    record.abytReserved4.fill('4');
    return record.toBytes().left(69);
}

// What a view of records 1 to 199 holds: the first record that is not whole,
// described (empty when all are), how many favourites, and the saves whose
// sites it shows. A view read under one lock shows the sites of one save only.
struct Check
{
    QString broken;
    int favourites = 0;
    QSet<int> saves;
};

inline Check check(const QList<ConfigRecord> &records)
{
    Check result;
    static const QRegularExpression saved(QStringLiteral("^S(\\d+)-(\\d+)$"));
    static const QRegularExpression favourite(QStringLiteral("^F(\\d+)$"));
    const QByteArray savedHeader = SiteList::SaveBuffer(savingHeader()).toBytes().left(69);
    for (int n = 1; n <= int(records.size()); ++n) {
        const ConfigRecord &record = records[n - 1];
        const QByteArray header = record.toBytes().left(69);
        QString d, a, i;
        try {
            d = record.description();
            a = record.siteAddress();
            i = record.imageFile();
        } catch (const AppError &e) {
            d = e.description;
        }
        const QRegularExpressionMatch s = saved.match(d);
        const QRegularExpressionMatch f = favourite.match(d);
        bool whole = false;
        if (d.isEmpty() && a.isEmpty() && i.isEmpty()) {
            whole = header == savedHeader;
        } else if (s.hasMatch()) {
            const QString id = s.captured(1) + u'-' + s.captured(2);
            result.saves.insert(s.captured(2).toInt());
            whole = s.captured(1).toInt() == n && header == savedHeader &&
                    a == QStringLiteral("http://s%1.example/").arg(id) &&
                    i == QStringLiteral("s%1.gif").arg(id);
        } else if (f.hasMatch()) {
            ++result.favourites;
            whole = header == favouriteHeader() &&
                    a == QStringLiteral("http://f%1.example/").arg(f.captured(1)) &&
                    i == QStringLiteral("f%1.gif").arg(f.captured(1));
        }
        if (!whole && result.broken.isEmpty())
            result.broken = QStringLiteral("record %1: \"%2\" \"%3\" \"%4\"").arg(n).arg(d, a, i);
    }
    if (result.broken.isEmpty() && result.saves.size() > 1) {
        QList<int> saves = result.saves.values();
        std::sort(saves.begin(), saves.end());
        QStringList names;
        for (const int g : saves)
            names.append(QString::number(g));
        result.broken = QStringLiteral("sites of saves %1 in one view").arg(names.join(u','));
    }
    return result;
}

} // namespace SharedList
