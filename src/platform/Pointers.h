#pragma once

#include <QCursor>

// The program's own mouse pointers, shared by the windows that show them; the
// pictures are compiled into the program.
namespace Pointers {

// The pointing hand over the toolbar icons and the supervisor's password dialog.
QCursor hand();
// The left-right arrow over the splitter bar.
QCursor splitter();

} // namespace Pointers
