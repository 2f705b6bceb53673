#include "WindowTests.h"

#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/TextPrinter.h"
#include "platform/WebBrowser.h"

#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

namespace TestSupport {

void isolate()
{
    isolateFiles();
    resetSeams();
}

void resetSeams()
{
    MsgBox::setScripted(true);
    Desktop::setForTesting(nullptr);
    Launcher::setOpenWebAddressForTesting(nullptr);
    TextPrinter::setOutputFileForTesting(QString());
    WebBrowser::setPrintDialogForTesting(nullptr);
    WebBrowser::setOpenPromptForTesting(nullptr);
    WebBrowser::setScriptPromptForTesting(nullptr);
    // Ending the process in the middle of a test would look like a pass.
    Forms::setEndNowForTesting(
        [](int code) { qFatal("Forms::endNow(%d) was called where no test expected it", code); });
}

void runPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void whenShown(const std::function<QDialog *()> &find, const std::function<void(QDialog *)> &check)
{
    QTimer::singleShot(0, [find, check] {
        QPointer<QDialog> dialog;
        const auto closeIfOpen = qScopeGuard([&dialog] {
            if (dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        QTRY_VERIFY([&] {
            dialog = find();
            return dialog && dialog->isVisible();
        }());
        check(dialog);
    });
}

} // namespace TestSupport
