#include "platform/Forms.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>
#include <cstdlib>

namespace {

const char *const kUnloaded = "wendoraUnloaded";
std::function<void(int)> g_endNow;

bool isForm(const QWidget *w)
{
    return w->isWindow() && w->objectName().startsWith(QStringLiteral("frm")) &&
           !w->property(kUnloaded).toBool();
}

} // namespace

namespace Forms {

QList<QWidget *> loaded()
{
    QList<QWidget *> forms;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget *w : all) {
        if (isForm(w))
            forms.append(w);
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
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

bool unload(QWidget *form)
{
    if (!form || form->property(kUnloaded).toBool())
        return true;
    QPointer<QWidget> guard(form);
    if (!form->close())
        return false;
    if (!guard)
        return true;
    closed(form);
    form->hide();
    return true;
}

void closed(QWidget *form)
{
    if (form->property(kUnloaded).toBool())
        return;
    form->setProperty(kUnloaded, true);
    form->deleteLater();
    if (loaded().isEmpty())
        QCoreApplication::quit();
}

void endNow(int exitCode)
{
    if (g_endNow) {
        g_endNow(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void setEndNowForTesting(std::function<void(int)> handler)
{
    g_endNow = std::move(handler);
}

} // namespace Forms
