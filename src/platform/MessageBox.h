#pragma once

#include "core/ProgramInfo.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Every modal message box of the program goes through here, so that tests can
// answer them without a window.
namespace MsgBox {

enum class Buttons
{
    OKOnly,
    OKCancel,
    YesNo,
    YesNoCancel,
    RetryCancel
};
enum class Icon
{
    None,
    Critical,
    Question,
    Exclamation,
    Information
};
enum class Result
{
    OK,
    Cancel,
    Yes,
    No,
    Retry
};

struct Shown
{
    QString text;
    Buttons buttons;
    Icon icon;
    QString title;
};

// Shows the box modally. A lone carriage return in the text breaks the line.
Result show(const QString &text, Buttons buttons = Buttons::OKOnly, Icon icon = Icon::None,
            const QString &title = ProgramInfo::title(), QWidget *parent = nullptr);

// Test seam: while scripted, no box is shown; each call is recorded and answered
// by the responder (by default the first button: OK, Yes or Retry).
void setScripted(bool scripted);
using Responder = std::function<Result(const Shown &)>;
void setResponder(Responder responder);
void setNextAnswers(const QList<Result> &answers);
QList<Shown> shown();
void clearShown();

} // namespace MsgBox
