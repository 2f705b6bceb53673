#pragma once

#include "core/RefusedSites.h"
#include "rules/RootSuggestion.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The addresses the filter refused to the child, newest first, for the
// supervisor to approve one in a step. Show it with exec(): it returns
// Accepted when "Add to list" was chosen, with the entry to add in
// chosenRoot() and chosenDescription(); Esc and closing choose nothing.
// "Remove" and "Clear all" forget entries in the record at once.
class frmRefusedSites : public QDialog
{
    Q_OBJECT

public:
    // listedEntries: the site addresses of the list as they stand now, which
    // decide whether the whole host is offered.
    frmRefusedSites(const QString &recordPath, const QStringList &listedEntries,
                    QWidget *parent = nullptr);

    QString chosenRoot() const { return m_chosenRoot; }
    QString chosenDescription() const { return m_chosenDescription; }

    QLabel *lblFilter;
    QLineEdit *txtFilter;
    QTreeWidget *lstRefused;
    QLabel *lblRoot;
    QCheckBox *chkWholeSite;
    QLabel *lblCount;
    QPushButton *cmdAdd;
    QPushButton *cmdRemove;
    QPushButton *cmdClearAll;
    QPushButton *cmdHelp;
    QPushButton *cmdClose;

    void Form_Load();
    void txtFilter_Change();
    void lstRefused_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdClearAll_Click();
    void cmdHelp_Click();

private:
    // The entries of the selected rows.
    QList<RefusedSites::Entry> selectedEntries() const;
    // What adding the one selected entry would add; nothing for none or several.
    RootSuggestion::Suggestion chosenSuggestion() const;
    // The whole host when it is offered and ticked, else the narrow root.
    QString rootToAdd(const RootSuggestion::Suggestion &suggestion) const;

    QString m_recordPath;
    QStringList m_listed;
    QList<RefusedSites::Entry> m_entries; // newest first, as listed
    QString m_chosenRoot;
    QString m_chosenDescription;
};
