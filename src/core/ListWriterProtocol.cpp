/*
 * Turns a list change into the request text sent to the list writer and reads it back, and does
 * the same for the writer's one-line answer. encode writes the version line, the path, password
 * and change lines, an empty line, then the records the change carries as raw ConfigRecord bytes.
 * decode takes exactly five newline-ended lines, checks each strictly, and then requires the bytes
 * after them to match the records the change announced. Every rejected request throws through
 * badRequest as an invalid procedure call; an answer that cannot be read throws a device I/O error
 * instead.
 */
#include "core/ListWriterProtocol.h"

#include "core/AppError.h"

#include <QList>

#include <algorithm>
#include <cctype>

namespace ListWriterProtocol {

namespace {

using ListChange::AddSite;
using ListChange::SetFlags;
using ListChange::SetPassword;
using ListChange::SetTimeLimits;
using ListChange::WriteRecords;
using Outcome = basBrowser::FreeRecord::Outcome;

// decode rejects any request whose first line differs from this one byte for byte.
const QByteArray kFirstLine = QByteArrayLiteral("wendora-list-writer 1");

// Every rejection of a request passes through here, so encode and decode fail with the same error
// number and message form.
[[noreturn]] void badRequest(const QString &why)
{
    throw AppError(ErrorNumber::InvalidProcedureCall,
                   QStringLiteral("The list writer was sent a bad request: %1").arg(why));
}

// A value with a line break would end its line early and shift every later line that decode
// expects; a NUL is refused so that value() accepts whatever this writes.
QByteArray line(const QByteArray &key, const QString &value)
{
    const QByteArray text = value.toUtf8();
    if (text.contains('\n') || text.contains('\0'))
        badRequest(QStringLiteral("the %1 holds a line break").arg(QString::fromLatin1(key)));
    return key + ' ' + text + '\n';
}

// "key value" where the line begins with the key and a blank: the value.
QString value(const QByteArray &line, const QByteArray &key)
{
    // The key must be followed by exactly one blank, and everything after it is the value, blanks
    // included, so "password  x" gives " x".
    if (!line.startsWith(key + ' '))
        badRequest(QStringLiteral("\"%1\" expected").arg(QString::fromLatin1(key)));
    const QByteArray bytes = line.mid(key.size() + 1);
    const QString text = QString::fromUtf8(bytes);
    // A byte sequence that is not UTF-8 decodes to replacement characters that encode differently,
    // so the round-trip comparison catches it.
    if (text.toUtf8() != bytes || bytes.contains('\0'))
        badRequest(QStringLiteral("the %1 is not UTF-8 text").arg(QString::fromLatin1(key)));
    return text;
}

int number(const QByteArray &word, int least, int most)
{
    bool ok = false;
    const int n = word.toInt(&ok);
    // The final comparison allows only the plain decimal spelling of a number: "05" parses as 5,
    // but 5 prints as "5", so it is refused.
    if (!ok || n < least || n > most || QByteArray::number(n) != word)
        badRequest(
            QStringLiteral("the number \"%1\" is out of range").arg(QString::fromLatin1(word)));
    return n;
}

QList<ConfigRecord> records(const QByteArray &data)
{
    QList<ConfigRecord> out;
    // decode calls this only when the size is an exact multiple of ConfigRecord::Size, so each
    // step reads one whole record.
    for (qsizetype at = 0; at < data.size(); at += ConfigRecord::Size)
        out.append(ConfigRecord::readFrom(data.constData() + at));
    return out;
}

} // namespace

QByteArray encode(const Request &request)
{
    QByteArray out = kFirstLine + '\n';
    out += line("path", request.path);
    out += line("password", request.password);
    QByteArray data;
    // Each change adds one line; only the records and add changes fill data.
    if (const auto *set = std::get_if<SetPassword>(&request.change)) {
        out += line("change password", set->password);
    } else if (const auto *flags = std::get_if<SetFlags>(&request.change)) {
        const SettingsFlags &f = flags->flags;
        // The five settings as decimal numbers in the fixed order that decode reads back as words
        // 2 to 6.
        out += "change flags " + QByteArray::number(f.disableDesktop) + ' ' +
               QByteArray::number(f.disableShortcuts) + ' ' +
               QByteArray::number(f.subdomainRestriction) + ' ' +
               QByteArray::number(f.passwordToExit) + ' ' + QByteArray::number(f.wholeSiteNames) +
               '\n';
    } else if (const auto *limits = std::get_if<SetTimeLimits>(&request.change)) {
        // The forty bytes become eighty hex digits, so any byte value, a newline included, fits on
        // one line.
        out += "change limits " +
               QByteArray(limits->run.data(), qsizetype(limits->run.size())).toHex() + '\n';
    } else if (const auto *write = std::get_if<WriteRecords>(&request.change)) {
        // Refused here so that decode never receives a range outside the list: first + count - 1
        // is the last record written, and with a limit of 199, a first of 198 with three records
        // would reach 200.
        if (write->first < 1 || write->records.isEmpty() ||
            write->first + write->records.size() - 1 > ConfigFile::SiteRecordLimit)
            badRequest(QStringLiteral("records outside the list"));
        out += "change records " + QByteArray::number(write->first) + ' ' +
               QByteArray::number(write->records.size()) + '\n';
        for (const ConfigRecord &record : write->records)
            data += record.toBytes();
    } else {
        // AddSite is the only alternative of the variant left at this point.
        out += "change add\n";
        data = std::get<AddSite>(request.change).favourite.toBytes();
    }
    // The empty line ends the text; the records after it may hold '\n' bytes, and decode never
    // splits them into lines.
    return out + '\n' + data;
}

Request decode(const QByteArray &bytes)
{
    // The size is capped before any parsing, so an oversized input is refused whole.
    if (bytes.size() > MaxRequestSize)
        badRequest(QStringLiteral("it is longer than any request"));
    // The four lines and the empty one; the records follow.
    QList<QByteArray> lines;
    qsizetype at = 0;
    // The loop stops after five lines, so newline bytes inside the records that follow are left
    // alone.
    while (lines.size() < 5) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            badRequest(QStringLiteral("it was cut short"));
        lines.append(bytes.mid(at, end - at));
        at = end + 1;
    }
    if (lines[0] != kFirstLine)
        badRequest(
            QStringLiteral("it does not begin with \"%1\"").arg(QString::fromLatin1(kFirstLine)));
    if (!lines[4].isEmpty())
        badRequest(QStringLiteral("no empty line after the change"));
    Request request;
    request.path = value(lines[1], "path");
    request.password = value(lines[2], "password");
    // Everything after the empty line is record data.
    const QByteArray data = bytes.mid(at);

    const QByteArray &change = lines[3];
    // Stays 0 for the password, flags and limits changes, so any byte after their empty line is
    // refused below.
    qsizetype recordsSent = 0;
    // The trailing blank in each prefix keeps "change passwordX" from matching; value() then
    // strips the key and its blank.
    if (change.startsWith("change password ")) {
        request.change = SetPassword{value(change, "change password")};
    } else if (change.startsWith("change flags ")) {
        // A single-blank split of "change flags 1 0 0 1 0" gives seven words; a doubled blank
        // makes an empty word, which number() refuses.
        const QList<QByteArray> words = change.split(' ');
        if (words.size() != 7)
            badRequest(QStringLiteral("five settings expected"));
        SettingsFlags flags;
        flags.disableDesktop = quint8(number(words[2], 0, 255));
        flags.disableShortcuts = quint8(number(words[3], 0, 255));
        flags.subdomainRestriction = quint8(number(words[4], 0, 255));
        flags.passwordToExit = quint8(number(words[5], 0, 255));
        flags.wholeSiteNames = quint8(number(words[6], 0, 255));
        request.change = SetFlags{flags};
    } else if (change.startsWith("change limits ")) {
        const QByteArray hex = change.mid(qsizetype(qstrlen("change limits ")));
        SetTimeLimits limits;
        const auto isHexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); };
        // Length and digits are checked first because fromHex skips invalid characters, which
        // would give fewer than forty bytes.
        if (hex.size() != 2 * qsizetype(limits.run.size()) ||
            !std::all_of(hex.cbegin(), hex.cend(), isHexDigit))
            badRequest(QStringLiteral("forty bytes of time limits expected"));
        const QByteArray run = QByteArray::fromHex(hex);
        std::copy(run.cbegin(), run.cend(), limits.run.begin());
        request.change = limits;
    } else if (change.startsWith("change records ")) {
        const QList<QByteArray> words = change.split(' ');
        if (words.size() != 4)
            badRequest(QStringLiteral("the first record and a count expected"));
        const int first = number(words[2], 1, ConfigFile::SiteRecordLimit);
        // The upper bound keeps the last record inside the list: with first at SiteRecordLimit,
        // only a count of 1 passes.
        const int count = number(words[3], 1, ConfigFile::SiteRecordLimit - first + 1);
        recordsSent = count;
        // On a size mismatch the change is left unset, and the check after the branches throws
        // with the reason.
        if (data.size() == count * qsizetype(ConfigRecord::Size))
            request.change = WriteRecords{first, records(data)};
    } else if (change == "change add") {
        recordsSent = 1;
        if (data.size() == ConfigRecord::Size)
            request.change = AddSite{ConfigRecord::readFrom(data.constData())};
    } else {
        badRequest(QStringLiteral("an unknown change"));
    }
    // Tells a short request from one with extra bytes, so the message names which of the two
    // happened.
    if (data.size() != recordsSent * ConfigRecord::Size) {
        badRequest(data.size() < recordsSent * ConfigRecord::Size
                       ? QStringLiteral("it was cut short")
                       : QStringLiteral("more bytes follow the change than it carries"));
    }
    return request;
}

QByteArray encodeAnswer(const Answer &answer)
{
    // Line breaks in the description become blanks, so a failure is exactly two lines, which
    // decodeAnswer reads as lines[0] and lines[1].
    if (answer.kind != Answer::Kind::Done) {
        QString description = answer.description;
        description.replace(u'\n', u' ');
        return QByteArray::number(answer.number) +
               (answer.kind == Answer::Kind::Refused ? " refused\n" : " failed\n") +
               description.toUtf8() + '\n';
    }
    switch (answer.outcome.result) {
    case Outcome::Free:
        return "0 written " + QByteArray::number(answer.outcome.record) + '\n';
    case Outcome::Duplicate:
        return "0 duplicate " + QByteArray::number(answer.outcome.record) + '\n';
    // Full leaves the switch and takes the return after it.
    case Outcome::Full:
        break;
    }
    return "0 full\n";
}

Answer decodeAnswer(const QByteArray &bytes)
{
    // Only the first line, and the second one for a failure, is looked at; anything after them is
    // ignored.
    const QList<QByteArray> lines = bytes.split('\n');
    const QList<QByteArray> words = lines.value(0).split(' ');
    Answer answer;
    bool ok = false;
    // "0 written N" keeps the default result Free; a record that is not a number leaves ok false.
    if (words.size() == 3 && words[0] == "0") {
        answer.outcome.record = words[2].toInt(&ok);
        if (words[1] == "duplicate")
            answer.outcome.result = Outcome::Duplicate;
        else if (words[1] != "written")
            ok = false;
    } else if (words.size() == 2 && words[0] == "0" && words[1] == "full") {
        answer.outcome.result = Outcome::Full;
        ok = true;
    } else if (words.size() == 2 && lines.size() >= 2 &&
               (words[1] == "refused" || words[1] == "failed")) {
        answer.number = words[0].toInt(&ok);
        // A failure numbered 0 is refused, since "0" begins every success answer and would make
        // the two ambiguous.
        ok = ok && answer.number != 0;
        answer.kind = words[1] == "refused" ? Answer::Kind::Refused : Answer::Kind::Failed;
        answer.description = QString::fromUtf8(lines[1]);
    }
    if (!ok) {
        // Only the first 200 bytes are quoted, so a long or garbled answer does not flood the
        // message.
        throw AppError(ErrorNumber::DeviceIO,
                       QStringLiteral("The list writer gave an answer that is not one: \"%1\"")
                           .arg(QString::fromUtf8(bytes.left(200))));
    }
    return answer;
}

} // namespace ListWriterProtocol
