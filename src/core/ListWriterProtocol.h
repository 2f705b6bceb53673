#pragma once

#include "core/ListChange.h"

#include <QByteArray>
#include <QString>

// What the program and the list writer say to each other: one request on the
// writer's standard input, one answer on its standard output.
//
// A request is four lines of UTF-8 text, an empty line, then the records the
// change carries, 302 bytes each:
//     wendora-list-writer 1
//     path <the list's absolute path>
//     password <the supervisor password as typed; may be empty>
//     change password <new> | change flags <d> <s> <r> <e> <w> |
//     change limits <80 hex digits> | change records <first> <count> | change add
// An answer is one line, "0 written <record>", "0 duplicate <record>" or
// "0 full", or a failure: "<error number> refused" (the writer may not write
// that list, so the program's own refusal stands) or "<error number> failed",
// then the description on a line of its own.
namespace ListWriterProtocol {

// The most a request can hold: its lines and the whole list.
constexpr qsizetype MaxRequestSize =
    4096 + qsizetype(ConfigFile::SiteRecordLimit) * ConfigRecord::Size;

struct Request
{
    QString path;
    QString password;
    ListChange::Change change;
};

// Throws AppError (invalid procedure call) for a text that cannot travel on a
// line (a line break or a NUL in it) or a change of more records than a list holds.
QByteArray encode(const Request &request);
// Throws AppError (invalid procedure call) for anything but one whole request.
Request decode(const QByteArray &bytes);

struct Answer
{
    enum class Kind
    {
        Done,
        Refused, // the writer may not write this list
        Failed
    };
    Kind kind = Kind::Done;
    ListChange::Outcome outcome;
    qint32 number = 0;
    QString description;
};

QByteArray encodeAnswer(const Answer &answer);
// Throws AppError (device I/O error) for an answer that is not one of the above.
Answer decodeAnswer(const QByteArray &bytes);

} // namespace ListWriterProtocol
