/*
 * isolate() and resetSeams() put the platform layer's test hooks back to their defaults, and
 * isolate() also starts a single watchdog for modal dialogs that no test drives. whenShown()
 * schedules work on a zero timer, so that the work runs inside the event loop of the modal dialog
 * the test is about to open. The remaining helpers record program starts, delete the registered
 * windows, test whether a window is unloaded and run posted events.
 */
#include "WindowTests.h"

#include "browser/PaneDialogs.h"
#include "core/ConfigFile.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/Launcher.h"
#include "platform/ListWrites.h"
#include "platform/MessageBox.h"
#include "platform/TextPrinter.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

namespace TestSupport {

namespace {

// A modal dialog that no test drives would hold the test until the CTest time
// limit: after half a minute the test ends at once, naming the dialog.
void watchForForgottenDialogs()
{
    static QTimer *watch = nullptr;
    // The timer is created once per process and owned by qApp; later calls return at once.
    if (watch)
        return;
    watch = new QTimer(qApp);
    watch->setInterval(1000);
    QObject::connect(watch, &QTimer::timeout, qApp, [] {
        static QPointer<QWidget> modal;
        static int seconds = 0;
        QWidget *now = QApplication::activeModalWidget();
        // The count rises only while the same modal widget stays active across ticks, and any
        // change of widget, or none, sets it back to 0. At one tick a second, the call ends the
        // process 30 ticks after the widget was first seen.
        seconds = now && now == modal ? seconds + 1 : 0;
        modal = now;
        if (seconds >= 30)
            qFatal("The modal window \"%s\" (%s) has been open for half a minute with no test "
                   "driving it",
                   qPrintable(now->windowTitle()), qPrintable(now->objectName()));
    });
    watch->start();
}

} // namespace

void isolate()
{
    isolateFiles();
    watchForForgottenDialogs();
    resetSeams();
}

void resetSeams()
{
    MsgBox::setScripted(true);
    Desktop::setForTesting(nullptr);
    Launcher::setOpenWebAddressForTesting(nullptr);
    Launcher::setStartObserverForTesting(nullptr);
    TextPrinter::setOutputFileForTesting(QString());
    // One printer, whatever this machine has installed.
    WebBrowser::setPrintersForTesting([] { return QStringList{QStringLiteral("Stand-in")}; });
    PaneDialogs::setForTesting({});
    ConfigFile::setLockWaitForTesting(-1);
    ConfigFile::setLockWaitStep(nullptr);
    ListWrites::setWriterPathForTesting(QString());
    // Ending the process in the middle of a test would look like a pass.
    Forms::setEndNowForTesting(
        [](int code) { qFatal("Forms::endNow(%d) was called where no test expected it", code); });
}

std::shared_ptr<QList<QStringList>> recordProgramStarts()
{
    auto starts = std::make_shared<QList<QStringList>>();
    Launcher::setStartObserverForTesting(
        [starts](const QString &, const QStringList &arguments) { starts->append(arguments); });
    return starts;
}

void deleteWindows()
{
    QList<QPointer<QWidget>> windows;
    // The registry's pointers are wrapped in QPointer first, so a window already deleted with its
    // parent earlier in the loop becomes null, and deleting null does nothing.
    for (QWidget *w : Forms::registered())
        windows.append(w);
    for (const QPointer<QWidget> &w : std::as_const(windows))
        delete w.data();
}

bool unloaded(const QWidget *window)
{
    // A null window never counts as unloaded.
    return window && window->isHidden() && !Forms::loaded().contains(window);
}

void runPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

std::shared_ptr<bool> whenShown(const std::function<QDialog *()> &find,
                                const std::function<void(QDialog *)> &act)
{
    auto found = std::make_shared<bool>(false);
    // The timer fires in whichever event loop runs next, and for a modal exec() that is the
    // dialog's own loop. If find() returns nothing at that moment, act does not run and the flag
    // stays false.
    QTimer::singleShot(0, qApp, [find, act, found] {
        QPointer<QDialog> dialog = find();
        if (!dialog)
            return;
        *found = true;
        // The guard runs on any exit from the lambda, including the early return that QTRY_VERIFY
        // makes on failure.
        const auto closeIfOpen = qScopeGuard([dialog] {
            if (dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        // Polls until the dialog is visible, up to QTRY_VERIFY's default time-out.
        QTRY_VERIFY(dialog->isVisible());
        act(dialog);
    });
    return found;
}

std::shared_ptr<bool> whenShown(const QString &name, const std::function<void(QDialog *)> &act)
{
    return whenShown([name] { return qobject_cast<QDialog *>(Forms::find(name)); }, act);
}

} // namespace TestSupport
