/*
 * Keeps one set of pane settings, the context menu and a permission for each key combination, and
 * pushes it to the attached panes. Attach replays the whole set on a new pane, and each Enable
 * call stores its setting and then applies it to every pane still alive.
 */
#include "BrowserCustomizer.h"

#include "WebBrowser.h"

BrowserCustomizer::BrowserCustomizer(QObject *parent) : QObject(parent) {}

void BrowserCustomizer::Attach(WebBrowser *pane)
{
    if (!pane)
        return;
    // Destroyed panes have become null QPointers; dropping them here keeps the list from growing
    // as panes come and go.
    m_panes.removeAll(nullptr);
    if (!m_panes.contains(pane))
        m_panes.append(pane);
    apply(pane);
}

void BrowserCustomizer::EnableContextMenu(bool allow)
{
    m_contextMenuAllowed = allow;
    for (WebBrowser *pane : attachedPanes())
        pane->setContextMenuAllowed(allow);
}

void BrowserCustomizer::EnableAccelerator(int keyCode, int modifierCode, bool allow)
{
    // Stored so that panes attached later receive it too; a repeated key pair replaces its earlier
    // value.
    m_accelerators.insert({keyCode, modifierCode}, allow);
    for (WebBrowser *pane : attachedPanes())
        pane->setAcceleratorAllowed(keyCode, modifierCode, allow);
}

QList<WebBrowser *> BrowserCustomizer::attachedPanes() const
{
    QList<WebBrowser *> panes;
    for (const QPointer<WebBrowser> &pane : m_panes) {
        if (pane)
            panes.append(pane);
    }
    return panes;
}

void BrowserCustomizer::apply(WebBrowser *pane) const
{
    pane->setContextMenuAllowed(m_contextMenuAllowed);
    for (auto it = m_accelerators.cbegin(); it != m_accelerators.cend(); ++it)
        pane->setAcceleratorAllowed(it.key().first, it.key().second, it.value());
}
