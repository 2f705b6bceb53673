#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class WebBrowser;

// Switches the context menu and single accelerator keys of browser panes on
// and off. One object carries one set of settings for every pane attached to
// it: attaching applies them to the pane, and changing one applies it to every
// attached pane at once.
class BrowserCustomizer : public QObject
{
    Q_OBJECT

public:
    explicit BrowserCustomizer(QObject *parent = nullptr);

    // Attaching a pane again does nothing more; a pane that is destroyed is forgotten.
    void Attach(WebBrowser *pane);
    void EnableContextMenu(bool allow);
    // keyCode and modifierCode are virtual-key codes: 78 (N) or 79 (O) with 17 (Ctrl).
    void EnableAccelerator(int keyCode, int modifierCode, bool allow);

    QList<WebBrowser *> attachedPanes() const;

private:
    void apply(WebBrowser *pane) const;

    QList<QPointer<WebBrowser>> m_panes;
    bool m_contextMenuAllowed = true;
    QHash<QPair<int, int>, bool> m_accelerators; // (key, modifier) -> allowed
};
