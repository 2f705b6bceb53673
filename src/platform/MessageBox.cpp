/*
 * Shows modal message boxes through QMessageBox or, while scripted, records each request and
 * answers it without a window. All scripted state sits in one Script shared by every call. Because
 * setScripted resets that state, it must come before setResponder and setNextAnswers. A scripted
 * box takes the first queued answer, then the responder's, then the first button's.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Queued answers are used up in order before the responder is asked.
struct Script
{
    bool on = false;
    MsgBox::Responder responder;
    QList<MsgBox::Result> answers;
    QList<MsgBox::Shown> shown;
};

Script &script()
{
    static Script s;
    return s;
}

// The scripted default: YesNoCancel gives Yes, while OKOnly and OKCancel fall to OK.
MsgBox::Result firstButton(MsgBox::Buttons buttons)
{
    switch (buttons) {
    case MsgBox::Buttons::YesNo:
    case MsgBox::Buttons::YesNoCancel:
        return MsgBox::Result::Yes;
    case MsgBox::Buttons::RetryCancel:
        return MsgBox::Result::Retry;
    default:
        return MsgBox::Result::OK;
    }
}

QMessageBox::StandardButtons standardButtons(MsgBox::Buttons buttons)
{
    switch (buttons) {
    case MsgBox::Buttons::OKOnly:
        return QMessageBox::Ok;
    case MsgBox::Buttons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgBox::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgBox::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgBox::Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MsgBox::Icon icon)
{
    switch (icon) {
    case MsgBox::Icon::Critical:
        return QMessageBox::Critical;
    case MsgBox::Icon::Question:
        return QMessageBox::Question;
    case MsgBox::Icon::Exclamation:
        return QMessageBox::Warning;
    case MsgBox::Icon::Information:
        return QMessageBox::Information;
    case MsgBox::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ok and any button not listed map to OK.
MsgBox::Result toResult(int button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return MsgBox::Result::Cancel;
    case QMessageBox::Yes:
        return MsgBox::Result::Yes;
    case QMessageBox::No:
        return MsgBox::Result::No;
    case QMessageBox::Retry:
        return MsgBox::Result::Retry;
    default:
        return MsgBox::Result::OK;
    }
}

} // namespace

namespace MsgBox {

Result show(const QString &text, Buttons buttons, Icon icon, const QString &title, QWidget *parent)
{
    Script &s = script();
    if (s.on) {
        const Shown box{text, buttons, icon, title};
        s.shown.append(box);
        if (!s.answers.isEmpty())
            return s.answers.takeFirst();
        if (s.responder)
            return s.responder(box);
        return firstButton(buttons);
    }

    // Carriage return and line feed pairs go first, so each pair makes one break and not two; a
    // lone carriage return then becomes a break.
    QString shownText = text;
    shownText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shownText.replace(u'\r', u'\n');
    QMessageBox box(standardIcon(icon), title, shownText, standardButtons(buttons),
                    parent ? parent : QApplication::activeWindow());
    // Plain text, so markup in a message shows as written.
    box.setTextFormat(Qt::PlainText);
    if (buttons == Buttons::OKCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    return toResult(box.exec());
}

void setScripted(bool scripted)
{
    // Clears the responder, queued answers and recorded boxes along with the mode.
    script() = Script{};
    script().on = scripted;
}

void setResponder(Responder responder)
{
    script().responder = std::move(responder);
}
void setNextAnswers(const QList<Result> &answers)
{
    script().answers = answers;
}
QList<Shown> shown()
{
    return script().shown;
}
void clearShown()
{
    script().shown.clear();
}

} // namespace MsgBox
