#pragma once

#include "core/ListWriterProtocol.h"

#include <QByteArray>
#include <QString>

// A script in the folder stands in for the list writer while the object
// lives: it keeps the request it is sent and the environment it was given,
// and gives the answer.
class StandInListWriter
{
public:
    StandInListWriter(const QString &folder, const QByteArray &answer);
    ~StandInListWriter();
    StandInListWriter(const StandInListWriter &) = delete;
    StandInListWriter &operator=(const StandInListWriter &) = delete;

    bool wasAsked() const;
    ListWriterProtocol::Request request() const;
    QByteArray environment() const;

private:
    QString m_folder;
};
