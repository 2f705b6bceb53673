#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Stand-ins for every program the desktop may run to open an address (xdg-open,
// gio, kde-open, the browsers Qt looks for, ...), put first on PATH for as long
// as the object lives. Each records its name and arguments; nothing is opened.
// Only a real platform (xcb) hands addresses to these programs: offscreen never
// starts one, so a test that relies on them runs on an X server.
class StandInOpener
{
public:
    StandInOpener();
    ~StandInOpener();
    StandInOpener(const StandInOpener &) = delete;
    StandInOpener &operator=(const StandInOpener &) = delete;

    // Hands a marker address to the desktop and waits until a stand-in has
    // recorded it, so that what was handed over before has arrived too. False
    // on a time-out: then the stand-ins are not what the desktop runs.
    bool sync(int timeoutMs = 10000);
    // The calls recorded so far, markers left out.
    QStringList calls() const;
    void clear();

private:
    QStringList lines() const;

    QTemporaryDir m_dir;
    QString m_record;
    QByteArray m_oldPath;
    int m_markers = 0;
};
