#pragma once

#include <QString>

// The password a supervisor typed to open a supervisor window (the
// configuration screen, Supervisor Mode). The window keeps it while it is
// open, so that a change made there can go through the list writer where this
// account may not write the list itself; it is wiped when the window goes.
// An empty key is the key of a list that holds no password yet.
class SupervisorKey
{
public:
    SupervisorKey() = default;
    explicit SupervisorKey(const QString &typed) : m_typed(typed) {}
    ~SupervisorKey() { wipe(); }
    SupervisorKey(const SupervisorKey &) = delete;
    SupervisorKey &operator=(const SupervisorKey &) = delete;

    // The key of no window: a list without a password yet, and tests.
    static const SupervisorKey &none()
    {
        static const SupervisorKey empty;
        return empty;
    }

    const QString &password() const { return m_typed; }
    // After Change Password: the new password opens the list from now on.
    void replace(const QString &typed)
    {
        wipe();
        m_typed = typed;
    }

private:
    void wipe()
    {
        m_typed.fill(QChar(u'\0'));
        m_typed.clear();
    }

    QString m_typed;
};
