#include "platform/Pointers.h"

#include <QPixmap>

namespace Pointers {

// Hot spots: the tip of the pointing finger, the centre of the arrow.
QCursor hand()
{
    return QCursor(QPixmap(QStringLiteral(":/art/cursors/hand.png")), 12, 1);
}

QCursor splitter()
{
    return QCursor(QPixmap(QStringLiteral(":/art/cursors/splitter.png")), 16, 16);
}

} // namespace Pointers
