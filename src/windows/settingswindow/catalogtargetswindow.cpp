/*
 * Shows the list of catalogue servers in a modal window and edits a working copy of it, m_targets,
 * which reaches the settings when OK is accepted. Each change goes through m_targets first, and
 * showTargets then rebuilds the tree from it, so the rows never hold data of their own beyond an
 * index into the vector. A probe runs one search on a worker thread with a copied target and posts
 * its answer back to the window's thread. Probes are numbered, and showProbe drops an answer whose
 * number is no longer the latest.
 */
#include "settingswindow/catalogtargetswindow.h"

#include "catalogsearch/catalogsearch.h"
#include "core/failure.h"
#include "settingswindow/catalogtargetdialog.h"
#include "settingswindow/settingsrules.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// The values are the tree's column indexes, so their order has to match the header labels set in
// the constructor.
enum TargetColumn { NevColumn, ProtokollColumn, CimColumn, KarakterkeszletColumn, MegjegyzesColumn };

// Holds a row's index into m_targets. The row's position in the tree cannot serve for that,
// because sorting by a column moves rows while the vector keeps its order.
constexpr int targetRole = Qt::UserRole;

// An ISBN no catalogue need have: a probe asks for an answer, not a hit.
const QString probeIsbn = QStringLiteral("9789630000002");

// An SRU target is shown by its URL; others are put together from three fields, so host "example",
// port 210 and database "books" read "example:210/books".
QString addressOf(const CatalogTarget& target)
{
    if (target.protocol == CatalogProtocol::Sru)
        return target.url;
    return QStringLiteral("%1:%2/%3").arg(target.host).arg(target.port).arg(target.database);
}

// Runs the dialog on a target and returns what it kept; an empty result tells the callers to leave
// m_targets as it is.
std::optional<CatalogTarget> editedTarget(QWidget* parent, const CatalogTarget& target)
{
    CatalogTargetDialog dialog(target);
    // The window flags are passed on because QWidget::setParent with a parent alone resets them,
    // which would turn the dialog into a child widget inside the parent.
    dialog.setParent(parent, dialog.windowFlags());
    dialog.showModal();
    return dialog.kept();
}

} // namespace

// m_targets is filled from the settings here and edited from then on as a private copy, so Cancel
// has nothing to undo.
CatalogTargetsWindow::CatalogTargetsWindow()
    : ui::Form(QStringLiteral("KatalogusokForm"), ui::FormKind::Dialog)
    , m_targets(catalogTargets())
{
    setCaption(QStringLiteral("Katalógusok"));
    setOuterBounds({160, 120, 640, 360});
    setSizeable(true);

    celokTree = new QTreeWidget(this);
    // The coordinates given to the controls are provisional: the layouts installed further down
    // set their real positions.
    ui::place(*celokTree, QStringLiteral("celokTree"), {0, 0, 600, 200});
    celokTree->setRootIsDecorated(false);
    celokTree->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Protokoll"), QStringLiteral("Cím"),
                                QStringLiteral("Karakterkészlet"), QStringLiteral("Megjegyzés")});
    celokTree->setSortingEnabled(true);
    // Column -1 means no sort column, so the rows keep the order of m_targets until the user
    // clicks a header.
    celokTree->sortByColumn(-1, Qt::AscendingOrder);
    // Activating a row does the same as the modify button. The call is wrapped in ui::guarded
    // because ModositClick can throw a Failure, and an exception must not travel through Qt's
    // signal delivery.
    QObject::connect(celokTree, &QTreeWidget::itemActivated, this, [this] { ui::guarded([this] { ModositClick(); }); });
    hozzaadButton = new ui::Button(this, QStringLiteral("hozzaadButton"), {0, 0, 90, 25}, QStringLiteral("Hozzáad…"));
    hozzaadButton->onClick([this] { HozzaadClick(); });
    modositButton = new ui::Button(this, QStringLiteral("modositButton"), {0, 0, 90, 25}, QStringLiteral("Módosít…"));
    modositButton->onClick([this] { ModositClick(); });
    torolButton = new ui::Button(this, QStringLiteral("torolButton"), {0, 0, 90, 25}, QStringLiteral("Töröl"));
    torolButton->onClick([this] { TorolClick(); });
    probaButton = new ui::Button(this, QStringLiteral("probaButton"), {0, 0, 90, 25}, QStringLiteral("Próba"));
    probaButton->onClick([this] { ProbaClick(); });
    allapotLabel = new ui::Label(this, QStringLiteral("allapotLabel"), {0, 0, 300, 17}, QString());
    allapotLabel->setWordWrap(true);
    idokorlatLabel = new ui::Label(this, QStringLiteral("idokorlatLabel"), {0, 0, 240, 17},
                                   QStringLiteral("&Válaszidő katalógusonként (másodperc):"));
    idokorlatEdit =
        new ui::Edit(this, QStringLiteral("idokorlatEdit"), {0, 0, 57, 21}, QString::number(catalogTimeout()));
    idokorlatEdit->setMaximumWidth(70);
    idokorlatLabel->setBuddy(idokorlatEdit);
    // Enter in the time limit box accepts the whole window, list included.
    idokorlatEdit->onReturn([this] { OkClick(); });
    okButton = new ui::Button(this, QStringLiteral("okButton"), {0, 0, 75, 25}, QStringLiteral("OK"));
    okButton->onClick([this] { OkClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {0, 0, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    auto* listButtons = new QVBoxLayout;
    for (ui::Button* button : {hozzaadButton, modositButton, torolButton, probaButton})
        listButtons->addWidget(button);
    listButtons->addStretch(1);
    auto* list = new QHBoxLayout;
    list->addWidget(celokTree, 1);
    list->addLayout(listButtons);
    auto* timeout = new QHBoxLayout;
    timeout->addWidget(idokorlatLabel);
    timeout->addWidget(idokorlatEdit);
    timeout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(megsemButton);
    // Giving the layout this window as parent installs it and makes it reposition the controls.
    // The list row alone has a stretch factor, so extra height goes to the tree.
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(list, 1);
    whole->addWidget(allapotLabel);
    whole->addLayout(timeout);
    whole->addLayout(buttons);

    ui::setTabOrder(
        {celokTree, hozzaadButton, modositButton, torolButton, probaButton, idokorlatEdit, okButton, megsemButton});
    // Comes last because it needs the finished tree. With an empty list no index equals 0 and no
    // row becomes current.
    showTargets(0);
}

// Destroying m_probe requests a stop and joins the thread, so closing the window during a probe
// waits until searchCatalogs returns.
CatalogTargetsWindow::~CatalogTargetsWindow() = default;

// Rebuilds every row from m_targets and makes the one with index current the selected row. An
// index that matches nothing, such as -1 for an emptied list, leaves no selection.
void CatalogTargetsWindow::showTargets(int current)
{
    // With sorting on, a row could move as soon as its text is set, so it is off while the rows
    // are filled. Switching it on again below sorts them by the user's chosen column.
    celokTree->setSortingEnabled(false);
    celokTree->clear();
    QTreeWidgetItem* currentItem = nullptr;
    for (int index = 0; index < int(m_targets.size()); ++index) {
        const CatalogTarget& target = m_targets[std::size_t(index)];
        auto* item = new QTreeWidgetItem(celokTree);
        item->setText(NevColumn, target.name);
        item->setText(ProtokollColumn,
                      target.protocol == CatalogProtocol::Sru ? QStringLiteral("SRU") : QStringLiteral("Z39.50"));
        item->setText(CimColumn, addressOf(target));
        item->setText(KarakterkeszletColumn, target.characterSet);
        item->setText(MegjegyzesColumn, target.toBeChecked ? QStringLiteral("ellenőrizendő") : QString());
        item->setData(NevColumn, targetRole, index);
        if (index == current)
            currentItem = item;
    }
    celokTree->setSortingEnabled(true);
    celokTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (currentItem)
        celokTree->setCurrentItem(currentItem);
}

int CatalogTargetsWindow::currentTarget() const
{
    const QTreeWidgetItem* item = celokTree->currentItem();
    return item ? item->data(NevColumn, targetRole).toInt() : -1;
}

// Turns "no row selected" into a Failure with a message for the user, so its callers can use the
// result as a valid index without checking it.
int CatalogTargetsWindow::chosenTarget() const
{
    const int index = currentTarget();
    if (index < 0 || index >= int(m_targets.size()))
        throw Failure(QStringLiteral("Válasszon katalógust!"));
    return index;
}

void CatalogTargetsWindow::HozzaadClick()
{
    CatalogTarget blank;
    blank.port = 210;
    blank.characterSet = QStringLiteral("utf-8");
    if (const std::optional<CatalogTarget> added = editedTarget(this, blank)) {
        m_targets.push_back(*added);
        // The new target was appended, so its index is the last one and its row becomes current.
        showTargets(int(m_targets.size()) - 1);
    }
}

void CatalogTargetsWindow::ModositClick()
{
    // Fetched before the dialog opens: without a selection this throws and no dialog appears.
    const int index = chosenTarget();
    if (const std::optional<CatalogTarget> changed = editedTarget(this, m_targets[std::size_t(index)])) {
        m_targets[std::size_t(index)] = *changed;
        showTargets(index);
    }
}

void CatalogTargetsWindow::TorolClick()
{
    const int index = chosenTarget();
    if (!ui::askQuestion(
            QStringLiteral("Törli a(z) „%1” katalógust a listából?").arg(m_targets[std::size_t(index)].name)))
        return;
    m_targets.erase(m_targets.begin() + index);
    // Selects the target that moved into the gap, or the new last one. Removing index 2 of three
    // leaves two, and min(2, 1) selects 1; removing the sole target gives min(0, -1), which is -1
    // and selects nothing.
    showTargets(std::min(index, int(m_targets.size()) - 1));
}

void CatalogTargetsWindow::ProbaClick()
{
    // A copy, because the worker thread must not read m_targets while the window may change it.
    // With no selection chosenTarget throws here, before any probe state is touched.
    const CatalogTarget target = m_targets[std::size_t(chosenTarget())];
    // Assigning an empty jthread requests a stop of the earlier one and joins it, so two probes
    // never run side by side.
    m_probe = {};
    const std::uint64_t number = ++m_probeNumber;
    m_probing = true;
    probaButton->setEnabled(false);
    allapotLabel->setText(QStringLiteral("„%1” próbája folyamatban…").arg(target.name));
    // Uses the stored time limit, not a value typed in the box and not yet accepted.
    const catalogsearch::SearchLimits limits{catalogTimeout(), 1};
    const QPointer<CatalogTargetsWindow> window(this);
    m_probe = std::jthread([window, number, target, limits](const std::stop_token& stop) {
        const catalogsearch::CatalogSearchResult result =
            catalogsearch::searchCatalogs({target}, catalogsearch::IsbnQuery{probeIsbn}, limits, stop);
        // A stopped probe posts nothing, as the window is closing or has started a newer one.
        if (stop.stop_requested())
            return;
        const QString told = result.failures.empty()
            ? QStringLiteral("„%1” válaszolt: a katalógus kereshető.").arg(target.name)
            : result.failures.front().message;
        // Widgets may be touched only on their own thread, so the answer is queued to the window's
        // event loop. The QPointer is tested again there, since the window may be gone by then.
        QMetaObject::invokeMethod(
            window.data(),
            [window, number, told] {
                if (window)
                    window->showProbe(number, told);
            },
            Qt::QueuedConnection);
    });
}

void CatalogTargetsWindow::showProbe(std::uint64_t probe, const QString& told)
{
    // An answer may already be queued when a newer probe starts: if probe 1's text arrives while
    // m_probeNumber is 2, it is dropped and the button stays disabled for probe 2.
    if (probe != m_probeNumber)
        return;
    m_probing = false;
    probaButton->setEnabled(true);
    allapotLabel->setText(told);
}

// Checks the time limit before storing anything, so a refused number leaves both the list and the
// limit unchanged and the window open.
void CatalogTargetsWindow::OkClick()
{
    const WholeNumberSetting timeout{idokorlatEdit->text(), shortestCatalogTimeout, longestCatalogTimeout,
                                     QStringLiteral("A katalógusok válaszideje"), QStringLiteral("másodperc")};
    const std::optional<int> seconds = acceptedNumber(timeout);
    if (!seconds) {
        idokorlatEdit->setFocus();
        idokorlatEdit->selectAll();
        ui::showNotice(refusal(timeout));
        return;
    }
    setCatalogTargets(m_targets);
    setCatalogTimeout(*seconds);
    closeModal(ui::ModalResult::Ok);
}

// True means OK was accepted. The window lives on the stack, so it is destroyed, and its probe
// joined, before the function returns.
bool showCatalogTargets(QWidget* parent)
{
    CatalogTargetsWindow window;
    if (parent)
        window.setParent(parent, window.windowFlags());
    return window.showModal() == ui::ModalResult::Ok;
}
