// wendora-list-writer: changes a list of sites for the supervisor password,
// where the account that asks may not write it. Installed set-group-ID to the
// list's group; reads one request on standard input, answers on standard output.
#include "core/ListWriterProtocol.h"
#include "listwriter/ListWriter.h"

#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

namespace {

// The whole request, and one byte more when it is longer than any request.
QByteArray readRequest()
{
    QByteArray request;
    char buffer[4096];
    while (request.size() <= ListWriterProtocol::MaxRequestSize) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        request.append(buffer, got);
    }
    return request;
}

} // namespace

int main()
{
    // Nothing of the caller's environment reaches the libraries; files are
    // never created, but a fixed mask keeps that true should one be.
    ::clearenv();
    ::umask(022);

    const QByteArray request = readRequest();
    ListWriter::System system;
    system.group = ::getegid();
    system.pause = [](int ms) { QThread::msleep(unsigned(ms)); };
    system.log = [](const QString &line) {
        ::openlog("wendora-list-writer", LOG_PID, LOG_AUTHPRIV);
        ::syslog(LOG_NOTICE, "%s", line.toLocal8Bit().constData());
        ::closelog();
    };
    const QByteArray answer = ListWriter::serve(request, system);
    for (qsizetype written = 0; written < answer.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, answer.constData() + written,
                                  std::size_t(answer.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    return answer.startsWith("0 ") ? 0 : 1;
}
