/*
 * Fills the empty catalogue records of titles held with an ISBN from the hits of the chosen
 * catalogues. The constructor loads these titles once, and m_found and m_taken run parallel to
 * m_titles, so one title index serves all three and is stored in the tree's rows. KeresesClick()
 * starts a worker that queues each title's hits to showFound() and at the end calls
 * showFinished(), both on the window's thread and both checked against the search number. The user
 * then takes one row, or all clear matches together; both ways go through take(), which writes to
 * the register and marks the title.
 */
#include "catalogwindow/recordfillwindow.h"
#include "catalogwindow/searchescape.h"

#include "core/failure.h"
#include "rules/takenrecord.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace catalogwindow {

namespace {

// The order has to match the header labels set in createControls().
enum FillColumn {
    NyilvantartasColumn,
    IsbnColumn,
    KatalogusCimColumn,
    SzerzoFillColumn,
    KiadoFillColumn,
    EvColumn,
    KatalogusColumn,
    EgyezesColumn
};

// Both roles sit on the first column: which title the row belongs to, and which of that title's
// hits it shows.
constexpr int fillTitleRole = Qt::UserRole;
constexpr int fillHitRole = Qt::UserRole + 1;
// Marks the row of a title without hits; real hits count from 0.
constexpr int noHit = -1;

QString matchText(catalogsearch::Match match)
{
    // There is no default label, so compilers can warn when Match gains a value; until handled,
    // such a value would read as "nincs találat".
    switch (match) {
    case catalogsearch::Match::Clear:
        return QStringLiteral("egyértelmű");
    case catalogsearch::Match::Unclear:
        return QStringLiteral("bizonytalan");
    case catalogsearch::Match::None:
        break;
    }
    return QStringLiteral("nincs találat");
}

// Keeps the order of the targets. The result may be empty, which KeresesClick() refuses with a
// message.
std::vector<CatalogTarget> chosenOf(const std::vector<CatalogTarget>& targets)
{
    std::vector<CatalogTarget> chosen;
    for (const CatalogTarget& target : targets) {
        if (target.chosen)
            chosen.push_back(target);
    }
    return chosen;
}

} // namespace

// m_found and m_taken take their size from m_titles, so the class has to declare m_titles before
// them. Targets and titles are read once: what changes in the settings or the register later shows
// only in a new window.
RecordFillWindow::RecordFillWindow(db::Database& database, std::vector<CatalogTarget> targets, QDate today)
    : ui::Form(QStringLiteral("KatalogusrekordokPotlasaForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_today(today)
    , m_targets(chosenOf(targets))
    , m_titles(catalogsearch::thinTitles(database))
    , m_found(m_titles.size())
    , m_taken(m_titles.size(), false)
    , m_authors(marc::registerAuthors(database))
    , m_publishers(marc::registerPublishers(database))
{
    setCaption(QStringLiteral("Katalógusrekordok pótlása"));
    setOuterBounds({120, 60, 860, 560});
    setSizeable(true);
    // Escape is handled in keyPressEvent(), which first stops a running search.
    setClosesOnEscape(false);
    createControls();
    layOut();
    allapotLabel->setText(QStringLiteral("%1 cím van ISBN-nel és üres katalógusrekorddal.").arg(m_titles.size()));
}

RecordFillWindow::~RecordFillWindow() = default;

void RecordFillWindow::createControls()
{
    allapotLabel = new ui::Label(this, QStringLiteral("allapotLabel"), {0, 0, 400, 17}, QString());
    allapotLabel->setWordWrap(true);
    keresesButton = new ui::Button(this, QStringLiteral("keresesButton"), {0, 0, 75, 25}, QStringLiteral("Keresés"));
    keresesButton->onClick([this] { KeresesClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {0, 0, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { MegsemClick(); });
    megsemButton->setEnabled(false);

    cimekTree = new QTreeWidget(this);
    ui::place(*cimekTree, QStringLiteral("cimekTree"), {0, 0, 800, 300});
    cimekTree->setRootIsDecorated(false);
    cimekTree->setHeaderLabels({QStringLiteral("Cím a nyilvántartásban"), QStringLiteral("ISBN"),
                                QStringLiteral("Cím a katalógusban"), QStringLiteral("Szerző"), QStringLiteral("Kiadó"),
                                QStringLiteral("Év"), QStringLiteral("Katalógus"), QStringLiteral("Egyezés")});
    cimekTree->setSortingEnabled(true);
    // Column -1 means no sorting: rows stand in the order they arrive until a header is clicked.
    cimekTree->sortByColumn(-1, Qt::AscendingOrder);
    // The row is not passed on, as a double click or Enter has already made it the current one,
    // which AtvetelClick() reads.
    QObject::connect(cimekTree, &QTreeWidget::itemActivated, this, [this] { ui::guarded([this] { AtvetelClick(); }); });

    hibakList = new QListWidget(this);
    ui::place(*hibakList, QStringLiteral("hibakList"), {0, 0, 800, 60});
    hibakList->setMaximumHeight(70);
    hibakList->setWordWrap(true);

    atvetelButton = new ui::Button(this, QStringLiteral("atvetelButton"), {0, 0, 75, 25}, QStringLiteral("Átvétel"));
    atvetelButton->onClick([this] { AtvetelClick(); });
    egyertelmuButton = new ui::Button(this, QStringLiteral("egyertelmuButton"), {0, 0, 200, 25},
                                      QStringLiteral("Minden egyértelmű átvétele"));
    egyertelmuButton->onClick([this] { EgyertelmuClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {0, 0, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    ui::setTabOrder({keresesButton, megsemButton, cimekTree, hibakList, atvetelButton, egyertelmuButton, bezarButton});
}

void RecordFillWindow::layOut()
{
    auto* search = new QHBoxLayout;
    search->addWidget(keresesButton);
    search->addWidget(megsemButton);
    search->addWidget(allapotLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(atvetelButton);
    buttons->addWidget(egyertelmuButton);
    buttons->addStretch(1);
    buttons->addWidget(bezarButton);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(search);
    whole->addWidget(cimekTree, 1);
    whole->addWidget(hibakList);
    whole->addLayout(buttons);
}

void RecordFillWindow::showSearching(bool searching)
{
    // The flag matters beyond the buttons: MegsemClick() and the Escape key go by it. The taking
    // buttons are left enabled, so hits already listed can be taken while the search goes on.
    m_searching = searching;
    keresesButton->setEnabled(!searching);
    megsemButton->setEnabled(searching);
}

void RecordFillWindow::KeresesClick()
{
    // Both checks come before anything is cleared, so a refused start leaves the rows of the last
    // search in place.
    if (m_targets.empty())
        throw Failure(
            QStringLiteral("Nincs kiválasztott katalógus: válasszon a Beállítások „Katalógusok” listájában!"));
    if (m_titles.empty()) {
        ui::showNotice(QStringLiteral("Nincs ISBN-nel felvett, üres rekordú cím."));
        return;
    }
    // Stops and joins the previous thread, which may still be winding down after MegsemClick().
    m_search = {};
    const std::uint64_t number = ++m_searchNumber;
    cimekTree->clear();
    hibakList->clear();
    // Only the findings are forgotten. m_taken is kept, so a title filled earlier in this window
    // shows as "átvéve" again and cannot be taken twice.
    std::fill(m_found.begin(), m_found.end(), std::nullopt);
    m_searched = 0;
    showSearching(true);
    allapotLabel->setText(QStringLiteral("Keresés: 0 / %1 cím…").arg(m_titles.size()));
    const QPointer<RecordFillWindow> window(this);
    // The worker gets its own copies of the titles and targets, and reaches the window only
    // through post().
    m_search = std::jthread([window, number, targets = m_targets, titles = m_titles,
                             limits = catalogsearch::SearchLimits{catalogTimeout(), 5}](const std::stop_token& stop) {
        catalogsearch::CatalogSession session(targets, limits);
        // Queues a function to the window's thread and runs it there with the window, unless that
        // is gone by then. Calls arrive in the order they were posted, so showFinished() comes
        // after the last showFound().
        const auto post = [&window](auto&& shown) {
            QMetaObject::invokeMethod(
                window.data(),
                [window, shown = std::forward<decltype(shown)>(shown)]() mutable {
                    if (window)
                        shown(*window);
                },
                Qt::QueuedConnection);
        };
        const bool done = catalogsearch::searchTitles(
            session, titles,
            [&post, number](catalogsearch::TitleHits hits) {
                post([number, hits = std::move(hits)](RecordFillWindow& shown) mutable {
                    shown.showFound(number, std::move(hits));
                });
            },
            stop);
        // After a stop nothing more is posted, because MegsemClick() has written the closing line
        // itself. If the search ended early without being asked to, done is false and the text
        // tells of an interrupted search.
        if (!stop.stop_requested())
            post([number, done](RecordFillWindow& shown) { shown.showFinished(number, !done); });
    });
}

void RecordFillWindow::MegsemClick()
{
    if (!m_searching)
        return;
    m_search.request_stop();
    // Must come before the number is raised, since showFinished() ignores any number but the
    // current one. Raising it afterwards drops the hits still queued.
    showFinished(m_searchNumber, true);
    ++m_searchNumber;
}

void RecordFillWindow::showFound(std::uint64_t search, catalogsearch::TitleHits hits)
{
    // Drops the hits of a cancelled or replaced search, and an index that would fall outside the
    // parallel vectors.
    if (search != m_searchNumber || hits.title >= m_titles.size())
        return;
    const std::size_t title = hits.title;
    const catalogsearch::ThinTitle& thin = m_titles[title];
    // Off while the cells are filled, as a row could otherwise move in the middle of it.
    cimekTree->setSortingEnabled(false);
    const auto addRow = [&](int hit) {
        auto* item = new QTreeWidgetItem(cimekTree);
        item->setText(NyilvantartasColumn, thin.held.book.cim);
        item->setText(IsbnColumn, thin.held.description.isbn);
        item->setText(EgyezesColumn, m_taken[title] ? QStringLiteral("átvéve") : matchText(hits.match));
        item->setData(NyilvantartasColumn, fillTitleRole, qulonglong(title));
        item->setData(NyilvantartasColumn, fillHitRole, hit);
        if (hit == noHit)
            return;
        const catalogsearch::CatalogHit& found = hits.hits[std::size_t(hit)];
        item->setText(KatalogusCimColumn, found.cim);
        item->setText(SzerzoFillColumn, found.szerzo);
        item->setText(KiadoFillColumn, found.kiado);
        item->setText(EvColumn, found.kiadev ? QString::number(*found.kiadev) : QString());
        item->setText(KatalogusColumn, found.target);
    };
    // A title without hits still gets a row, so that the user sees it was searched. One with three
    // hits gets three rows below, with the same title index and the hits 0, 1 and 2.
    if (hits.hits.empty())
        addRow(noHit);
    for (int hit = 0; hit < int(hits.hits.size()); ++hit)
        addRow(hit);
    cimekTree->setSortingEnabled(true);
    for (const catalogsearch::TargetFailure& failure : hits.failures) {
        // A catalogue that is down may fail for title after title with the same words; the message
        // is listed once.
        if (hibakList->findItems(failure.message, Qt::MatchExactly).isEmpty())
            hibakList->addItem(failure.message);
    }
    // Moved only now, because addRow and the failures above still read from hits.
    m_found[title] = std::move(hits);
    ++m_searched;
    allapotLabel->setText(QStringLiteral("Keresés: %1 / %2 cím…").arg(m_searched).arg(m_titles.size()));
}

void RecordFillWindow::showFinished(std::uint64_t search, bool stopped)
{
    if (search != m_searchNumber)
        return;
    showSearching(false);
    int clear = 0;
    int unclear = 0;
    int none = 0;
    // Titles not reached yet have no entry and are left out: stopped after 4 of 10 titles, the
    // three counts add up to 4, not 10.
    for (const std::optional<catalogsearch::TitleHits>& hits : m_found) {
        if (!hits)
            continue;
        (hits->match == catalogsearch::Match::Clear         ? clear
             : hits->match == catalogsearch::Match::Unclear ? unclear
                                                            : none)++;
    }
    // From here on the columns follow their contents and cannot be dragged to another width.
    cimekTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QString counts =
        QStringLiteral("%1 egyértelmű, %2 bizonytalan, %3 nincs találat.").arg(clear).arg(unclear).arg(none);
    allapotLabel->setText(stopped ? QStringLiteral("A keresést megszakította %1 / %2 cím után: %3")
                                        .arg(m_searched)
                                        .arg(m_titles.size())
                                        .arg(counts)
                                  : QStringLiteral("Kész, %1 cím: %2").arg(m_titles.size()).arg(counts));
    // A row the user selected while the search ran stays selected.
    if (cimekTree->topLevelItemCount() > 0 && !cimekTree->currentItem())
        cimekTree->setCurrentItem(cimekTree->topLevelItem(0));
}

void RecordFillWindow::showState(std::size_t title, const QString& state)
{
    for (int row = 0; row < cimekTree->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = cimekTree->topLevelItem(row);
        // Rows are recognised by the title index stored in them, since sorting can put them
        // anywhere.
        if (item->data(NyilvantartasColumn, fillTitleRole).toULongLong() == title)
            item->setText(EgyezesColumn, state);
    }
}

// Writes one hit into the register's record of the title and marks the title with the outcome. The
// caller has to make sure that m_found[title] is filled and that hit is within its hits. Unless
// the result is Taken, why holds the reason, ready to stand inside a longer sentence.
RecordFillWindow::Taking RecordFillWindow::take(std::size_t title, std::size_t hit, QString& why)
{
    const catalogsearch::ThinTitle& thin = m_titles[title];
    const catalogsearch::CatalogHit& found = m_found[title]->hits[hit];
    const marc::TakenRecord taken = marc::takenRecord(found.record, m_authors, m_publishers);
    // The title goes along as it was loaded, next to its filled record; the outcomes
    // ChangedMeanwhile and Gone tell that the register has moved on since.
    const rules::TakenFill fill{thin.book, thin.held, rules::filledRecord(thin.held, taken.record), taken.newNames,
                                marc::recordSource(found.record, found.target, m_today)};
    using namespace rules::record;
    const rules::FillOutcome outcome = rules::fillFromCatalogue(m_database, fill);
    if (std::holds_alternative<Changed>(outcome)) {
        m_taken[title] = true;
        m_changedRegister = true;
        // The names new to the register are read back at once, so that the next title taken finds
        // the author or publisher there instead of bringing it as new again.
        if (!taken.newNames.authors.empty())
            m_authors = marc::registerAuthors(m_database);
        if (!taken.newNames.publishers.empty())
            m_publishers = marc::registerPublishers(m_database);
        showState(title, QStringLiteral("átvéve"));
        return Taking::Taken;
    }
    // The register was altered elsewhere, so the title is left as it is and the row itself tells
    // why. Refusals further down show a general text in the row and give the reason only in why.
    if (std::holds_alternative<ChangedMeanwhile>(outcome) || std::holds_alternative<Gone>(outcome)) {
        why = std::holds_alternative<Gone>(outcome) ? QStringLiteral("a címet időközben törölték")
                                                    : QStringLiteral("a címet időközben módosították");
        showState(title, why);
        return Taking::Kept;
    }
    if (const auto* isbn = std::get_if<IsbnTaken>(&outcome))
        why = rules::isbnTakenSentence(isbn->title);
    else
        why = std::get<Refused>(outcome).reason;
    showState(title, QStringLiteral("nem vehető át"));
    return Taking::Refused;
}

void RecordFillWindow::AtvetelClick()
{
    const QTreeWidgetItem* item = cimekTree->currentItem();
    if (!item)
        throw Failure(QStringLiteral("Válasszon egy címet a listából!"));
    const std::size_t title = item->data(NyilvantartasColumn, fillTitleRole).toULongLong();
    const int hit = item->data(NyilvantartasColumn, fillHitRole).toInt();
    // Also catches the row of a title without hits, whose hit is noHit; it must not reach take()
    // as an index.
    if (title >= m_titles.size() || !m_found[title] || hit == noHit)
        throw Failure(QStringLiteral("Ehhez a címhez nem talált rekordot a program."));
    if (m_taken[title])
        throw Failure(QStringLiteral("Ennek a címnek a rekordját már átvette."));
    QString why;
    const Taking taking = take(title, std::size_t(hit), why);
    // The reason may be a whole sentence with its own full stop; that one is cut off, since the
    // message adds one after it.
    if (taking != Taking::Taken)
        throw Failure(QStringLiteral("A(z) „%1” rekordja nem változott: %2.")
                          .arg(m_titles[title].held.book.cim, why.remove(QRegularExpression(QStringLiteral("\\.$")))));
}

void RecordFillWindow::EgyertelmuClick()
{
    int taken = 0;
    QStringList kept;
    for (std::size_t title = 0; title < m_titles.size(); ++title) {
        // Passes over titles already taken, not searched yet or not clearly matched. While a
        // search runs, this covers only what has been found so far.
        if (m_taken[title] || !m_found[title] || m_found[title]->match != catalogsearch::Match::Clear)
            continue;
        QString why;
        // Takes the first hit, so a Clear match has to come with at least one. A title that fails
        // is noted and the loop goes on, so one refusal does not hold back the rest; the notice at
        // the end tells both.
        if (take(title, 0, why) == Taking::Taken)
            ++taken;
        else
            kept.append(QStringLiteral("„%1”: %2").arg(m_titles[title].held.book.cim, why));
    }
    QString report = QStringLiteral("%1 cím rekordját pótolta.").arg(taken);
    if (!kept.isEmpty())
        report += QStringLiteral(" Nem változott: %1.").arg(kept.join(QStringLiteral("; ")));
    ui::showNotice(report);
}

void RecordFillWindow::keyPressEvent(QKeyEvent* event)
{
    if (!escapeStopsOrLeaves(
            event, m_searching, [this] { MegsemClick(); }, [this] { closeModal(ui::ModalResult::Cancel); }))
        ui::Form::keyPressEvent(event);
}

bool showRecordFill(QWidget* parent, db::Database& database)
{
    RecordFillWindow window(database, catalogTargets());
    // The flags are handed over again because setParent() with the parent alone would turn the
    // window into a plain child widget.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
    // True once at least one title was filled, however the window was closed.
    return window.changedRegister();
}

} // namespace catalogwindow
