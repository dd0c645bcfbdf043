/*
 * Searches the chosen catalogues for a book and hands the hit picked to the caller's taker.
 * KeresesClick() turns the typed fields and the ticked targets into a query and runs it on a
 * worker thread, which queues its result back to showResult() on the window's thread. showResult()
 * keeps the hits in m_hits and fills the tree with rows that carry an index into it, and take()
 * follows that index to the hit. Each search has a number, and a result whose number is no longer
 * the current one is dropped. Wrong or absent input is thrown as a Failure whose text is meant for
 * the user.
 */
#include "catalogwindow/catalogwindow.h"
#include "catalogwindow/searchescape.h"

#include "core/failure.h"
#include "rules/isbn.h"
#include "ui/control.h"
#include "ui/guard.h"
#include "ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace catalogwindow {

namespace {

// The order has to match the header labels set in createControls(). CelpontColumn stays last,
// since showResult() uses it as the end of its loop over the columns.
enum Column { CimColumn, SzerzoColumn, KiadoColumn, KiadevColumn, CelpontColumn };

// Kept on the title column: the hit's index in m_hits. The year column uses the next role for its
// number.
constexpr int hitRole = Qt::UserRole;

// The year sorts by its number, the rest by their text.
class HitItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item outside a tree has no sort column, so it is compared by title.
        const int column = treeWidget() ? treeWidget()->sortColumn() : CimColumn;
        if (column == KiadevColumn)
            return data(column, Qt::UserRole + 1).toInt() < other.data(column, Qt::UserRole + 1).toInt();
        return text(column).localeAwareCompare(other.text(column)) < 0;
    }
};

// Starting bounds only; the layouts made in layOut() set the real places.
constexpr ui::Bounds unplaced{0, 0, 200, 21};

} // namespace

CatalogWindow::CatalogWindow(std::vector<CatalogTarget> targets, HitTaker taker, AfterTaking after)
    : ui::Form(QStringLiteral("UjKonyvKatalogusbolForm"), ui::FormKind::Dialog)
    , m_targets(std::move(targets))
    , m_taker(std::move(taker))
    , m_after(after)
{
    setCaption(QStringLiteral("Új könyv katalógusból"));
    setOuterBounds({140, 80, 720, 520});
    setSizeable(true);
    // Escape is handled in keyPressEvent(), where it may have to stop a search instead of closing.
    setClosesOnEscape(false);
    // The controls must exist before layOut() puts them into the layouts.
    createControls();
    layOut();
}

CatalogWindow::~CatalogWindow() = default;

void CatalogWindow::createControls()
{
    isbnEdit = new ui::Edit(this, QStringLiteral("isbnEdit"), unplaced, QString());
    isbnEdit->setPlaceholderText(QStringLiteral("ISBN-10, ISBN-13 vagy a hátlap vonalkódja"));
    cimEdit = new ui::Edit(this, QStringLiteral("cimEdit"), unplaced, QString());
    szerzoEdit = new ui::Edit(this, QStringLiteral("szerzoEdit"), unplaced, QString());
    for (ui::Edit* edit : {isbnEdit, cimEdit, szerzoEdit})
        edit->onReturn([this] { KeresesClick(); });

    celpontokList = new QListWidget(this);
    ui::place(*celpontokList, QStringLiteral("celpontokList"), unplaced);
    // One row for each target, in the order of m_targets: chosenTargets() relies on the row number
    // being the index, so this list must not be sorted or filtered. Ticks changed by the user stay
    // in the list and are not written back to m_targets.
    for (const CatalogTarget& target : m_targets) {
        auto* item = new QListWidgetItem(target.name, celpontokList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(target.chosen ? Qt::Checked : Qt::Unchecked);
    }
    celpontokList->setMaximumHeight(90);

    keresesButton = new ui::Button(this, QStringLiteral("keresesButton"), {0, 0, 75, 25}, QStringLiteral("Keresés"));
    keresesButton->onClick([this] { KeresesClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {0, 0, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { MegsemClick(); });
    megsemButton->setEnabled(false);
    allapotLabel = new ui::Label(this, QStringLiteral("allapotLabel"), unplaced, QString());
    allapotLabel->setWordWrap(true);

    talalatokTree = new QTreeWidget(this);
    ui::place(*talalatokTree, QStringLiteral("talalatokTree"), unplaced);
    talalatokTree->setRootIsDecorated(false);
    talalatokTree->setHeaderLabels({QStringLiteral("Cím"), QStringLiteral("Szerző"), QStringLiteral("Kiadó"),
                                    QStringLiteral("Év"), QStringLiteral("Katalógus")});
    talalatokTree->setSortingEnabled(true);
    // Column -1 means no sorting: the hits stand in the order they came until a header is clicked.
    talalatokTree->sortByColumn(-1, Qt::AscendingOrder);
    // Enter and a double click alike.
    QObject::connect(talalatokTree, &QTreeWidget::itemActivated, this,
                     [this](QTreeWidgetItem* item) { ui::guarded([this, item] { take(*item); }); });

    hibakList = new QListWidget(this);
    ui::place(*hibakList, QStringLiteral("hibakList"), unplaced);
    hibakList->setMaximumHeight(70);
    hibakList->setWordWrap(true);

    atvetelButton = new ui::Button(this, QStringLiteral("atvetelButton"), {0, 0, 75, 25}, QStringLiteral("Átvétel"));
    atvetelButton->onClick([this] { AtvetelClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {0, 0, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    ui::setTabOrder({isbnEdit, cimEdit, szerzoEdit, celpontokList, keresesButton, megsemButton, talalatokTree,
                     hibakList, atvetelButton, bezarButton});
}

void CatalogWindow::layOut()
{
    auto* query = new QFormLayout;
    query->addRow(QStringLiteral("ISBN:"), isbnEdit);
    query->addRow(QStringLiteral("Cím:"), cimEdit);
    query->addRow(QStringLiteral("Szerző:"), szerzoEdit);
    query->addRow(QStringLiteral("Katalógusok:"), celpontokList);

    auto* searchButtons = new QHBoxLayout;
    searchButtons->addWidget(keresesButton);
    searchButtons->addWidget(megsemButton);
    searchButtons->addWidget(allapotLabel, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(atvetelButton);
    buttons->addStretch(1);
    buttons->addWidget(bezarButton);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(query);
    whole->addLayout(searchButtons);
    whole->addWidget(talalatokTree, 1);
    whole->addWidget(hibakList);
    whole->addLayout(buttons);
}

// An ISBN, when there is one, wins, and the title and author are then not looked at. Throws a
// Failure where the input gives no query.
catalogsearch::CatalogQuery CatalogWindow::typedQuery() const
{
    const QString typed = isbnEdit->text().trimmed();
    if (!typed.isEmpty()) {
        // Text that cannot be read as a scanned barcode goes on as typed, so that readIsbn()
        // judges it and supplies the message if it refuses.
        const QString isbn = rules::isbnFromScan(typed).value_or(typed);
        const rules::IdentifierReading reading = rules::readIsbn(isbn);
        if (const auto* refused = std::get_if<rules::identifier::Refused>(&reading))
            throw Failure(refused->message);
        return catalogsearch::IsbnQuery{std::get<rules::identifier::Read>(reading).value};
    }
    // Inner runs of spaces shrink as well: "  Egri   csillagok " is searched as "Egri csillagok".
    // One of the two fields is enough; only both empty is refused.
    const QString cim = cimEdit->text().simplified();
    const QString szerzo = szerzoEdit->text().simplified();
    if (cim.isEmpty() && szerzo.isEmpty())
        throw Failure(QStringLiteral("Írjon be egy ISBN-t, vagy egy címet és egy szerzőt!"));
    return catalogsearch::TitleAuthorQuery{cim, szerzo};
}

std::vector<CatalogTarget> CatalogWindow::chosenTargets() const
{
    std::vector<CatalogTarget> chosen;
    for (int row = 0; row < celpontokList->count(); ++row) {
        if (celpontokList->item(row)->checkState() == Qt::Checked)
            chosen.push_back(m_targets[std::size_t(row)]);
    }
    if (chosen.empty())
        throw Failure(QStringLiteral("Válasszon legalább egy katalógust!"));
    return chosen;
}

void CatalogWindow::KeresesClick()
{
    // Both are read before anything is changed, because either may throw; the hits shown and a
    // search under way then stay as they are. Return in a field can come here while a search runs,
    // though the button is disabled.
    const catalogsearch::CatalogQuery query = typedQuery();
    const std::vector<CatalogTarget> targets = chosenTargets();
    // One search at a time: the one before is stopped within a tenth of a second.
    m_search = {};
    // The old thread is joined by now but may have queued its result already. That result carries
    // the old number, say 1, while the current one is 2, so showResult() drops it.
    const std::uint64_t number = ++m_searchNumber;
    talalatokTree->clear();
    hibakList->clear();
    m_hits.clear();
    showSearching(true);
    allapotLabel->setText(QStringLiteral("Keresés folyamatban…"));
    const catalogsearch::SearchLimits limits{catalogTimeout(), 20};
    const QPointer<CatalogWindow> window(this);
    // The worker holds copies only and touches no widget or member of the window. The window
    // serves just as the receiver whose thread runs the inner function.
    m_search = std::jthread([window, number, targets, query, limits](const std::stop_token& stop) {
        catalogsearch::CatalogSearchResult result = catalogsearch::searchCatalogs(targets, query, limits, stop);
        if (stop.stop_requested())
            return;
        // Queued to the window's thread; dropped where the window is gone by then.
        QMetaObject::invokeMethod(
            window.data(),
            [window, number, found = std::move(result)]() mutable {
                if (window)
                    window->showResult(number, std::move(found));
            },
            Qt::QueuedConnection);
    });
}

void CatalogWindow::MegsemClick()
{
    if (!m_searching)
        return;
    // This only asks the thread to stop and does not wait; the next search or the destructor joins
    // it. Raising the number drops a result that was queued before the request, so the buttons can
    // be switched back at once.
    m_search.request_stop();
    ++m_searchNumber;
    showSearching(false);
    allapotLabel->setText(QStringLiteral("A keresést megszakította."));
}

void CatalogWindow::showSearching(bool searching)
{
    m_searching = searching;
    keresesButton->setEnabled(!searching);
    megsemButton->setEnabled(searching);
}

void CatalogWindow::showResult(std::uint64_t search, catalogsearch::CatalogSearchResult result)
{
    if (search != m_searchNumber)
        return;
    showSearching(false);
    // Only the hits are moved out; the failures in result are still read further down.
    m_hits = std::move(result.hits);
    // With sorting on, a row could move while its cells are being filled. Switching it on again
    // below sorts the rows once, by the column the user last chose.
    talalatokTree->setSortingEnabled(false);
    for (std::size_t index = 0; index < m_hits.size(); ++index) {
        const catalogsearch::CatalogHit& hit = m_hits[index];
        auto* item = new HitItem(talalatokTree);
        item->setText(CimColumn, hit.cim);
        item->setText(SzerzoColumn, hit.szerzo);
        item->setText(KiadoColumn, hit.kiado);
        item->setText(KiadevColumn, hit.kiadev ? QString::number(*hit.kiadev) : QString());
        // The year goes in a second time as a number for HitItem to compare. A hit without a year
        // shows an empty cell but counts as 0, so it comes before 1987 in ascending order.
        item->setData(KiadevColumn, Qt::UserRole + 1, hit.kiadev.value_or(0));
        item->setText(CelpontColumn, hit.target);
        // Sorting moves the rows but not m_hits, so the row remembers its hit's index.
        item->setData(CimColumn, hitRole, qulonglong(index));
    }
    talalatokTree->setSortingEnabled(true);
    // Sized to the hits once, not at every change: the librarian may widen a column.
    for (int column = CimColumn; column <= CelpontColumn; ++column)
        talalatokTree->resizeColumnToContents(column);
    // A failed target does not hide the hits of the others; both lists are filled from one result.
    for (const catalogsearch::TargetFailure& failure : result.failures)
        hibakList->addItem(failure.message);
    allapotLabel->setText(m_hits.empty() ? QStringLiteral("Nincs találat.")
                                         : QStringLiteral("%1 találat.").arg(m_hits.size()));
    if (!m_hits.empty()) {
        // The top row after sorting is made current and the tree takes the focus, so that Enter
        // alone takes it.
        talalatokTree->setCurrentItem(talalatokTree->topLevelItem(0));
        talalatokTree->setFocus();
    }
    if (m_onShown)
        m_onShown();
}

void CatalogWindow::AtvetelClick()
{
    const QTreeWidgetItem* item = talalatokTree->currentItem();
    if (!item)
        throw Failure(QStringLiteral("Válasszon találatot!"));
    take(*item);
}

void CatalogWindow::take(const QTreeWidgetItem& item)
{
    const std::size_t index = item.data(CimColumn, hitRole).toULongLong();
    if (index >= m_hits.size())
        return;
    // Set but not cleared again: one saved record is enough, even if hits taken later change
    // nothing.
    if (m_taker(*this, m_hits[index]))
        m_changedRegister = true;
    // Closes whatever the taker returned, so a hit taken without saving ends the window too in
    // this mode.
    if (m_after == AfterTaking::Close)
        closeModal(ui::ModalResult::Ok);
}

void CatalogWindow::keyPressEvent(QKeyEvent* event)
{
    // True means that the key was dealt with; other keys go on to the form.
    if (!escapeStopsOrLeaves(
            event, m_searching, [this] { MegsemClick(); }, [this] { closeModal(ui::ModalResult::Cancel); }))
        ui::Form::keyPressEvent(event);
}

bool showCatalogWindow(QWidget* parent, const CatalogWindow::HitTaker& taker, CatalogWindow::AfterTaking after)
{
    CatalogWindow window(catalogTargets(), taker, after);
    // setParent() with the parent alone would reset the window flags and make this a plain child
    // widget, so the flags are handed over again.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
    return window.changedRegister();
}

} // namespace catalogwindow
