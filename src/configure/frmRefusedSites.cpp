/*
 * The Refused Sites dialog reads the record of refused addresses, lists them in the reverse of the
 * order RefusedSites::load returns, and lets the supervisor filter them, forget some or all, or
 * pick one to add to the site list. Form_Load replaces m_entries and rebuilds every row, and each
 * row keeps its index into m_entries under Qt::UserRole. The filter, the selection and the removal
 * find their entries through that index. Any change to the filter, the selection or the whole-site
 * box ends in lstRefused_Click, which works out the root to add and enables the buttons. Add
 * accepts and leaves the chosen root and description for the caller, while Remove and Clear all
 * change the record file and then reload.
 */
#include "configure/frmRefusedSites.h"

#include "core/ErrorReport.h"
#include "help/HelpLauncher.h"
#include "platform/DialogPlace.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "rules/RootSuggestion.h"
#include "rules/ShownAddress.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Indexes used both for the header labels and for each item's text and data, so their order must
// match setHeaderLabels.
enum Column
{
    TimeColumn,
    AddressColumn,
    CountColumn
};

// A tool tip is rich text whenever it looks like it: the page's texts are
// escaped, and kept on their lines.
QString plainToolTip(const QString &text)
{
    // For example "a<b" becomes "a&lt;b" inside the paragraph, and pre-wrap keeps the "\n" before
    // the page line as a line break.
    return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

// m_listed holds the addresses already in the grid, and it feeds both the suggested root and the
// reason a root cannot be added. Form_Load runs last because it needs every widget built.
frmRefusedSites::frmRefusedSites(const QString &recordPath, const QStringList &listedEntries,
                                 QWidget *parent)
    : QDialog(parent), m_recordPath(recordPath), m_listed(listedEntries)
{
    setObjectName(QStringLiteral("frmRefusedSites"));
    Forms::add(this);
    setWindowTitle(QStringLiteral("Refused Sites"));
    setWindowIcon(QIcon(QStringLiteral(":/art/configure/icon.png")));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    DialogPlace::useDesignFont(this);

    lblFilter = new QLabel(QStringLiteral("&Show addresses containing:"), this);
    lblFilter->setObjectName(QStringLiteral("lblFilter"));
    txtFilter = new QLineEdit(this);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setClearButtonEnabled(true);
    lblFilter->setBuddy(txtFilter);

    lstRefused = new QTreeWidget(this);
    lstRefused->setObjectName(QStringLiteral("lstRefused"));
    lstRefused->setHeaderLabels(
        {QStringLiteral("Time"), QStringLiteral("Address"), QStringLiteral("Count")});
    lstRefused->setRootIsDecorated(false);
    lstRefused->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstRefused->setUniformRowHeights(true);
    lstRefused->header()->setStretchLastSection(false);
    lstRefused->header()->setSectionResizeMode(TimeColumn, QHeaderView::ResizeToContents);
    lstRefused->header()->setSectionResizeMode(AddressColumn, QHeaderView::Stretch);
    lstRefused->header()->setSectionResizeMode(CountColumn, QHeaderView::ResizeToContents);

    lblRoot = new QLabel(this);
    lblRoot->setObjectName(QStringLiteral("lblRoot"));
    lblRoot->setTextInteractionFlags(Qt::NoTextInteraction);
    lblRoot->setTextFormat(Qt::PlainText);
    // Room for a reason on two lines, so that the list does not jump.
    lblRoot->setWordWrap(true);
    lblRoot->setMinimumHeight(2 * lblRoot->fontMetrics().lineSpacing());
    chkWholeSite = new QCheckBox(this);
    chkWholeSite->setObjectName(QStringLiteral("chkWholeSite"));
    // Stays hidden until lstRefused_Click finds a host root for the single selected address.
    chkWholeSite->hide();
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));

    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdAdd = button("cmdAdd", QStringLiteral("&Add to list"));
    cmdRemove = button("cmdRemove", QStringLiteral("&Remove"));
    cmdClearAll = button("cmdClearAll", QStringLiteral("C&lear all"));
    cmdHelp = button("cmdHelp", QStringLiteral("Help"));
    cmdClose = button("cmdClose", QStringLiteral("Close"));
    cmdAdd->setToolTip(
        QStringLiteral("Put the site into the first empty row of the list; Save and Close "
                       "approves it"));
    cmdRemove->setToolTip(QStringLiteral("Forget the selected addresses"));
    cmdClearAll->setToolTip(QStringLiteral("Forget every refused address"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(lblFilter, 0, 0);
    layout->addWidget(txtFilter, 0, 1);
    layout->addWidget(lstRefused, 1, 0, 1, 2);
    layout->addWidget(lblCount, 2, 0, 1, 2);
    layout->addWidget(lblRoot, 3, 0, 1, 2);
    layout->addWidget(chkWholeSite, 4, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdRemove);
    buttons->addWidget(cmdClearAll);
    buttons->addStretch();
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons, 5, 0, 1, 2);

    connect(txtFilter, &QLineEdit::textChanged, this, &frmRefusedSites::txtFilter_Change);
    connect(lstRefused, &QTreeWidget::itemSelectionChanged, this, [this] {
        // The whole site is chosen for one address at a time, never by default.
        const QSignalBlocker quiet(chkWholeSite);
        // The box is unchecked under the blocker, so toggled does not run lstRefused_Click a
        // second time; the call below runs it once.
        chkWholeSite->setChecked(false);
        lstRefused_Click();
    });
    connect(chkWholeSite, &QCheckBox::toggled, this, &frmRefusedSites::lstRefused_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmRefusedSites::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmRefusedSites::cmdRemove_Click);
    connect(cmdClearAll, &QPushButton::clicked, this, &frmRefusedSites::cmdClearAll_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmRefusedSites::cmdHelp_Click);
    // Close rejects and leaves the chosen root empty; the caller adds a site only when exec
    // returns Accepted.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &frmRefusedSites::cmdHelp_Click);

    DialogPlace::sizeCentred(this, 10500, 6300);
    Form_Load();
}

void frmRefusedSites::Form_Load()
{
    // Cleared outside the guard, so a load that fails leaves an empty list rather than the entries
    // of the previous load.
    m_entries.clear();
    ErrorReport::guarded("frmRefusedSites.Form_Load", [this] {
        m_entries = RefusedSites::load(m_recordPath);
        std::reverse(m_entries.begin(), m_entries.end());
    });
    // Old items hold indexes into the previous m_entries, so they must all go whenever m_entries
    // is replaced.
    lstRefused->clear();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const RefusedSites::Entry &entry = m_entries[i];
        auto *item = new QTreeWidgetItem(lstRefused);
        item->setText(TimeColumn, ErrorReport::generalDateTime(entry.last.toLocalTime()));
        const QString address = ShownAddress::of(entry.address);
        item->setText(AddressColumn, address);
        item->setToolTip(AddressColumn,
                         plainToolTip(entry.page.isEmpty()
                                          ? address
                                          : QStringLiteral("%1\nrefused on the page %2")
                                                .arg(address, ShownAddress::of(entry.page))));
        item->setText(CountColumn, QString::number(entry.count));
        item->setTextAlignment(CountColumn, Qt::AlignRight | Qt::AlignVCenter);
        // Read back by txtFilter_Change and selectedEntries; the index is valid only until the
        // next Form_Load.
        item->setData(AddressColumn, Qt::UserRole, int(i));
    }
    lblCount->setText(m_entries.isEmpty()
                          ? QStringLiteral("No refused address is on record.")
                          : QStringLiteral("Addresses refused to the child: %1. Count: how often "
                                           "each was asked for, a minute or less apart.")
                                .arg(m_entries.size()));
    // Making the first row current also selects it, so an address is chosen when the dialog opens
    // or reloads.
    if (lstRefused->topLevelItemCount() > 0)
        lstRefused->setCurrentItem(lstRefused->topLevelItem(0));
    // Reapplies the filter still typed in the box, since Remove and Clear all call Form_Load
    // again.
    txtFilter_Change();
}

void frmRefusedSites::txtFilter_Change()
{
    // An empty filter is contained in every address, so every row is shown.
    const QString filter = txtFilter->text().trimmed();
    for (int i = 0; i < lstRefused->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lstRefused->topLevelItem(i);
        const RefusedSites::Entry &entry =
            m_entries[item->data(AddressColumn, Qt::UserRole).toInt()];
        // A row stays visible when either the shown address or the recorded address contains the
        // filter; for example "Foo" keeps a row whose address holds "foo".
        item->setHidden(!item->text(AddressColumn).contains(filter, Qt::CaseInsensitive) &&
                        !entry.address.contains(filter, Qt::CaseInsensitive));
    }
    // What is selected stays what is shown: the first address shown, when
    // the filter hid the ones selected.
    for (QTreeWidgetItem *item : lstRefused->selectedItems()) {
        if (item->isHidden())
            item->setSelected(false);
    }
    // When the filter hides every row, nothing gets selected, and lstRefused_Click then disables
    // Add and Remove.
    if (lstRefused->selectedItems().isEmpty()) {
        for (int i = 0; i < lstRefused->topLevelItemCount(); ++i) {
            if (!lstRefused->topLevelItem(i)->isHidden()) {
                lstRefused->setCurrentItem(lstRefused->topLevelItem(i));
                break;
            }
        }
    }
    // Runs even when the selection signal already ran it, so the buttons and label also follow a
    // filter change that left the selection alone.
    lstRefused_Click();
}

QList<RefusedSites::Entry> frmRefusedSites::selectedEntries() const
{
    QList<RefusedSites::Entry> chosen;
    for (const QTreeWidgetItem *item : lstRefused->selectedItems())
        chosen.append(m_entries[item->data(AddressColumn, Qt::UserRole).toInt()]);
    return chosen;
}

RootSuggestion::Suggestion frmRefusedSites::chosenSuggestion() const
{
    const QList<RefusedSites::Entry> selected = selectedEntries();
    // Zero or several selected rows give an empty suggestion, and an empty root keeps Add
    // disabled.
    if (selected.size() != 1)
        return {};
    return RootSuggestion::suggest(selected.first().address, m_listed);
}

QString frmRefusedSites::rootToAdd(const RootSuggestion::Suggestion &suggestion) const
{
    // The host root is used only when there is one and the box is ticked; otherwise the narrower
    // root is used.
    return !suggestion.hostRoot.isEmpty() && chkWholeSite->isChecked() ? suggestion.hostRoot
                                                                       : suggestion.root;
}

void frmRefusedSites::lstRefused_Click()
{
    const qsizetype selected = lstRefused->selectedItems().size();
    cmdRemove->setEnabled(selected > 0);
    cmdClearAll->setEnabled(!m_entries.isEmpty());
    const RootSuggestion::Suggestion suggestion = chosenSuggestion();
    // An empty reason means the root can be added; the reason is worked out for the root the box
    // currently picks.
    const QString refusal = RootSuggestion::whyNotAddable(rootToAdd(suggestion), m_listed);
    cmdAdd->setEnabled(!suggestion.root.isEmpty() && refusal.isEmpty());
    chkWholeSite->setVisible(!suggestion.hostRoot.isEmpty());
    chkWholeSite->setText(
        QStringLiteral("&Whole site %1 (the list already holds another part of it)")
            .arg(suggestion.hostRoot));
    // With no root the label speaks only when several rows are selected; with none selected it is
    // blank.
    if (suggestion.root.isEmpty()) {
        lblRoot->setText(selected > 1 ? QStringLiteral("Choose one address to add it.")
                                      : QString());
        return;
    }
    // A refusal reason replaces the preview, passed through ShownAddress::cut.
    lblRoot->setText(refusal.isEmpty()
                         ? QStringLiteral("Add to list adds: %1").arg(rootToAdd(suggestion))
                         : ShownAddress::cut(refusal));
}

void frmRefusedSites::cmdAdd_Click()
{
    const RootSuggestion::Suggestion suggestion = chosenSuggestion();
    // Checks the same conditions as lstRefused_Click, so Add never accepts a root that the list
    // would refuse.
    if (suggestion.root.isEmpty() ||
        !RootSuggestion::whyNotAddable(rootToAdd(suggestion), m_listed).isEmpty())
        return;
    // Stored before accept, so the caller can read chosenRoot and chosenDescription once exec
    // returns.
    m_chosenRoot = rootToAdd(suggestion);
    m_chosenDescription = suggestion.description;
    accept();
}

void frmRefusedSites::cmdRemove_Click()
{
    ErrorReport::guarded("frmRefusedSites.cmdRemove_Click", [this] {
        const QList<RefusedSites::Entry> selected = selectedEntries();
        if (selected.isEmpty())
            return;
        RefusedSites::remove(m_recordPath, selected);
    });
    // The reload sits outside the guard, so the list is rebuilt from the record even when the
    // removal failed.
    Form_Load();
}

void frmRefusedSites::cmdClearAll_Click()
{
    ErrorReport::guarded("frmRefusedSites.cmdClearAll_Click", [this] {
        const MsgBox::Result answer =
            MsgBox::show(QStringLiteral("Forget every refused site?"), MsgBox::Buttons::YesNo,
                         MsgBox::Icon::Question, ProgramInfo::title(), this);
        // Only Yes clears the record; No still reloads the list below.
        if (answer == MsgBox::Result::Yes)
            RefusedSites::clear(m_recordPath);
    });
    Form_Load();
}

void frmRefusedSites::cmdHelp_Click()
{
    // Both the Help button and F1 come here.
    Help::ShowHelpPage(QStringLiteral("WendoraHelp16.htm"), "frmRefusedSites.cmdHelp_Click");
}
