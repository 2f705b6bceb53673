#pragma once

#include <QString>

class WebBrowser;

// Notes a navigation that the filter refused to the child in the account's
// record of refused sites, with the page the pane shows, so that the supervisor
// can approve it later. The file is written once the engine's event is over
// (it may wait for another program), at most once a second with everything
// noted meanwhile; a failure is reported then.
void noteRefusal(WebBrowser &pane, const QString &address);

// Writes at once what waits for the next write (the timer's write, and the
// program's end).
void writeNotedRefusals();
