#include "WindowTests.h"

#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/TextPrinter.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QtGlobal>
#include <QtTest>

namespace TestSupport {

void isolate()
{
    isolateFiles();
    MsgBox::setScripted(true);
}

void resetSeams()
{
    MsgBox::setScripted(true);
    Desktop::setForTesting(nullptr);
    Launcher::setOpenWebAddressForTesting(nullptr);
    TextPrinter::setOutputFileForTesting(QString());
    WebBrowser::setPrintDialogForTesting(nullptr);
    WebBrowser::setOpenPromptForTesting(nullptr);
    // Ending the process in the middle of a test would look like a pass.
    Forms::setEndNowForTesting(
        [](int code) { qFatal("Forms::endNow(%d) was called where no test expected it", code); });
}

std::shared_ptr<bool> whenShown(const QString &name, const std::function<void(QDialog *)> &act)
{
    auto found = std::make_shared<bool>(false);
    QTimer::singleShot(0, qApp, [name, act, found] {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(Forms::find(name));
        if (!dialog)
            return;
        *found = true;
        const auto closeIfOpen = qScopeGuard([dialog] {
            if (dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        QTRY_VERIFY(dialog->isVisible());
        act(dialog);
    });
    return found;
}

} // namespace TestSupport
