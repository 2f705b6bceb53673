/*
 * Keeps a list of the program's windows, each tracked by a QPointer with an unloaded flag.
 * loaded() and find() see windows that are neither destroyed nor unloaded. When closed() leaves
 * none loaded, the event loop quits. endNow ends the process directly unless a test handler is
 * set.
 */
#include "platform/Forms.h"

#include <QCoreApplication>
#include <QPointer>

#include <cstdio>
#include <cstdlib>

namespace {

struct Registration
{
    // The QPointer becomes null when the window is destroyed, which is how destroyed windows are
    // recognised.
    QPointer<QWidget> form;
    bool unloaded = false;
};

QList<Registration> &registry()
{
    static QList<Registration> forms;
    return forms;
}

// The registration of a window not yet destroyed; destroyed ones are dropped.
Registration *registrationOf(const QWidget *form)
{
    QList<Registration> &forms = registry();
    // Every lookup first drops the entries of destroyed windows.
    forms.removeIf([](const Registration &r) { return r.form.isNull(); });
    for (Registration &r : forms) {
        if (r.form == form)
            return &r;
    }
    return nullptr;
}

std::function<void(int)> g_endNow;

} // namespace

namespace Forms {

void add(QWidget *form)
{
    // A window already registered, even an unloaded one, is not added again and stays unloaded.
    if (!registrationOf(form))
        registry().append({form, false});
}

QList<QWidget *> registered()
{
    QList<QWidget *> forms;
    for (const Registration &r : std::as_const(registry())) {
        if (r.form)
            forms.append(r.form);
    }
    return forms;
}

QList<QWidget *> loaded()
{
    QList<QWidget *> forms;
    for (const Registration &r : std::as_const(registry())) {
        if (r.form && !r.unloaded)
            forms.append(r.form);
    }
    return forms;
}

bool isLoaded(const QString &name)
{
    return find(name) != nullptr;
}

QWidget *find(const QString &name)
{
    const QList<QWidget *> forms = loaded();
    for (QWidget *w : forms) {
        // The first match in registration order wins.
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

bool unload(QWidget *form)
{
    // A null window counts as already unloaded.
    if (!form)
        return true;
    if (const Registration *r = registrationOf(form); r && r->unloaded)
        return true;
    // The close may delete the window. In that case the guard becomes null and the window is not
    // touched again.
    QPointer<QWidget> guard(form);
    if (!form->close())
        return false;
    if (!guard)
        return true;
    // closeEvent may already have called closed(); the unloaded check turns this second call into
    // nothing.
    closed(form);
    form->hide();
    return true;
}

void closed(QWidget *form)
{
    Registration *r = registrationOf(form);
    if (!r || r->unloaded)
        return;
    r->unloaded = true;
    // The last window going unloaded ends the event loop.
    if (loaded().isEmpty())
        QCoreApplication::quit();
}

void endNow(int exitCode)
{
    if (g_endNow) {
        g_endNow(exitCode);
        return;
    }
    // _Exit runs no exit handlers and flushes no streams, so every C stream is flushed first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void setEndNowForTesting(std::function<void(int)> handler)
{
    g_endNow = std::move(handler);
}

} // namespace Forms
