// Any bytes as a request to the list writer, on a list of its own with the
// password "test": the writer answers every request with one of its answers,
// changes the list only when the request carried the password, and never
// leaves anything but whole records behind.
#include "FuzzCheck.h"

#include "core/AppError.h"
#include "core/ConfigFile.h"
#include "core/ListWriterProtocol.h"
#include "core/basBrowser.h"
#include "listwriter/ListWriter.h"
#include "rules/PasswordRules.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <unistd.h>

namespace {

struct List
{
    QTemporaryDir dir;
    QString path;
    QByteArray fresh;

    List()
    {
        path = dir.filePath(QStringLiteral("config.dat"));
        basBrowser::CreateDefaultConfigFile(path);
        ConfigRecord record1 = ConfigFile::readRecord(path, 1);
        record1.setPassword(QStringLiteral("test"));
        ConfigFile::writeRecord(path, 1, record1);
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteGroup);
        fresh = contents();
    }
    QByteArray contents() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void reset() const
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(fresh) == fresh.size());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const List list;
    // The request's path is the fuzzer's list: "@LIST@" stands for it, so that
    // no input can name a file of this machine.
    QByteArray request(reinterpret_cast<const char *>(data), qsizetype(size));
    request.replace("@LIST@", list.path.toUtf8());
    const qsizetype pathLine = request.indexOf("\npath ");
    if (pathLine >= 0 && !request.mid(pathLine + 6).startsWith(list.path.toUtf8() + '\n'))
        return 0;

    ListWriter::System system;
    system.group = ::getegid();
    bool paused = false;
    system.pause = [&paused](int) { paused = true; };
    const QByteArray answer = ListWriter::serve(request, system);

    const ListWriterProtocol::Answer told = ListWriterProtocol::decodeAnswer(answer);
    const QByteArray after = list.contents();
    FUZZ_CHECK(after.size() % ConfigRecord::Size == 0);
    if (told.kind != ListWriterProtocol::Answer::Kind::Done) {
        FUZZ_CHECK(after == list.fresh);
    } else {
        // Only a request that carried the password changes the list.
        const ListWriterProtocol::Request sent = ListWriterProtocol::decode(request);
        FUZZ_CHECK(Passwords::matches(QStringLiteral("test"), sent.password));
        FUZZ_CHECK(!paused);
    }
    if (after != list.fresh)
        list.reset();
    return 0;
}
