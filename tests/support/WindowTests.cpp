#include "WindowTests.h"

#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/TextPrinter.h"
#include "platform/WebBrowser.h"

#include <QtGlobal>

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
    WebBrowser::setScriptPromptForTesting(nullptr);
    // Ending the process in the middle of a test would look like a pass.
    Forms::setEndNowForTesting(
        [](int code) { qFatal("Forms::endNow(%d) was called where no test expected it", code); });
}

} // namespace TestSupport
