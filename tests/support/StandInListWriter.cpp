/*
 * The constructor writes the answer into answer.txt and a shell script named writer into the
 * folder, then points ListWrites at that script. Each run of the script saves its standard input
 * as request.bin and its environment as environment.txt, then prints answer.txt as its reply.
 * wasAsked(), request() and environment() read those files back afterwards, and the destructor
 * clears the writer path again.
 */
#include "StandInListWriter.h"

#include "platform/ListWrites.h"

#include <QFile>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so request() decodes an empty array
    // when the script has not run yet.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

StandInListWriter::StandInListWriter(const QString &folder, const QByteArray &answer)
    : m_folder(folder)
{
    write(m_folder + QStringLiteral("/answer.txt"), answer);
    const QString script = m_folder + QStringLiteral("/writer");
    write(script, "#!/bin/sh\n"
                  "here=\"$(dirname \"$0\")\"\n"
                  "cat > \"$here/request.bin\"\n"
                  "/usr/bin/env > \"$here/environment.txt\"\n"
                  "cat \"$here/answer.txt\"\n");
    // The script is run as a program, so its owner must be able to execute it.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    ListWrites::setWriterPathForTesting(script);
}

StandInListWriter::~StandInListWriter()
{
    ListWrites::setWriterPathForTesting(QString());
}

bool StandInListWriter::wasAsked() const
{
    return QFile::exists(m_folder + QStringLiteral("/request.bin"));
}

ListWriterProtocol::Request StandInListWriter::request() const
{
    return ListWriterProtocol::decode(contents(m_folder + QStringLiteral("/request.bin")));
}

QByteArray StandInListWriter::environment() const
{
    return contents(m_folder + QStringLiteral("/environment.txt"));
}
