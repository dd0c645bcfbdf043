// The record window's part in copy cataloguing: a record found in another library's
// catalogue taken into the window, for a new title or for the one it holds, and saved
// with its new names and its source in one transaction.

#include "recordwindow/recordwindow.h"
#include "recordwindow/unsavedrecord.h"

#include "catalogwindow/catalogwindow.h"
#include "core/failure.h"
#include "marc/takenrecord.h"
#include "recordeditor/recordchange.h"
#include "rules/copies.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

namespace recordwindow {

namespace {

// A stand-in of a record taken before names a name no box offers any more.
std::optional<std::int32_t> withoutStandIn(std::optional<std::int32_t> id)
{
    return id && *id <= rules::firstStandInId ? std::nullopt : id;
}

rules::CatalogueRecord withoutStandIns(rules::CatalogueRecord record)
{
    record.book.szerzo = withoutStandIn(record.book.szerzo);
    record.book.szerzo2 = withoutStandIn(record.book.szerzo2);
    record.book.kiado = withoutStandIn(record.book.kiado);
    std::erase_if(record.tovabbiSzerzok, [](std::int32_t id) { return id <= rules::firstStandInId; });
    return record;
}

} // namespace

// Merges the found record into what the boxes hold and shows the result; nothing is saved here.
// Setting m_taken is what later sends MentesClick() to addTaken() or fillTaken().
void RecordWindow::takeRecord(const marc::MarcRecord& record, const QString& catalogue)
{
    rules::CatalogueRecord typed;
    try {
        // The boxes are read before readNameChoices() rebuilds them: the rebuilding puts each name
        // box back to its empty entry, and the choices made so far would be lost.
        typed = withoutStandIns(typedRecord());
    } catch (const Failure&) {
        // A year that is no year: the catalogue's takes its place, or the stored one.
        typed = m_loaded.value_or(rules::CatalogueRecord{});
    }
    // The names as the catalogues hold them now, without a record taken before's.
    readNameChoices();
    const marc::TakenRecord taken = marc::takenRecord(
        record, [this](const QString& name) { return m_author->idOfName(name); },
        [this](const QString& name) { return m_publisher->idOfName(name); });
    // The new names have to be in the boxes before display(): for an id not offered, choose()
    // would show an empty entry and nameOf() an empty text. Authors go into all three author
    // boxes, since the same person can be chosen in each.
    for (const auto& [standIn, name] : taken.newNames.authors) {
        for (NameChoice* choice : {m_author.get(), m_secondAuthor.get(), m_furtherAuthor.get()})
            choice->offerNewName(standIn, name);
    }
    for (const auto& [standIn, name] : taken.newNames.publishers)
        m_publisher->offerNewName(standIn, name);
    // display() also clears the ISBN message, so the ISBN check below has to come after it.
    display(rules::filledRecord(typed, taken.record));
    m_taken = Taken{taken.newNames, marc::recordSource(record, catalogue, m_today)};
    showCaption();
    showSource();
    // A book the register has already is told before the librarian checks the rest.
    if (!taken.record.description.isbn.isEmpty())
        IsbnExit();
    // Added to the text showCaption() has just set, as in "12. cím. Nincs a katalógusban,
    // mentéskor felveszi: A, B". The next showCaption() writes the label anew and so drops the
    // list.
    if (!taken.unknownNames.isEmpty())
        cimkeLabel->setText(cimkeLabel->text()
                            + QStringLiteral(". Nincs a katalógusban, mentéskor felveszi: %1")
                                  .arg(taken.unknownNames.join(QStringLiteral(", "))));
}

// A record taken but not yet saved goes before the stored source, and its sentence is marked
// "(mentéskor)". With neither, as for a new title typed by hand, the label is empty.
void RecordWindow::showSource()
{
    if (m_taken) {
        forrasLabel->setText(rules::sourceSentence(m_taken->source) + QStringLiteral(" (mentéskor)"));
        return;
    }
    const std::optional<rules::RecordSource> source =
        m_book ? rules::readRecordSource(m_database, *m_book) : std::nullopt;
    forrasLabel->setText(source ? rules::sourceSentence(*source) : QString());
}

// The chosen hit goes straight into this window through takeRecord(), and the catalogue window
// closes after it. The handler returns false: taking a hit fills boxes but writes nothing to the
// register.
void RecordWindow::KatalogusbolClick()
{
    catalogwindow::CatalogWindow window(
        catalogTargets(),
        [this](QWidget&, const catalogsearch::CatalogHit& hit) {
            takeRecord(hit.record, hit.target);
            return false;
        },
        catalogwindow::CatalogWindow::AfterTaking::Close);
    window.isbnEdit->setText(isbnEdit->text().trimmed());
    // The title and the author go along as search terms only where there is no ISBN.
    if (isbnEdit->text().trimmed().isEmpty()) {
        window.cimEdit->setText(cimEdit->text().simplified());
        window.szerzoEdit->setText(m_author->chosen() ? m_author->chosenName() : QString());
    }
    // setParent() with the window's own flags keeps it a window; without them Qt would make it a
    // widget inside its parent.
    window.setParent(this, window.windowFlags());
    window.showModal();
}

// Needs m_taken set and m_book empty, as addNew() is reached. A refusal leaves by Failure, and an
// ISBN another title has leaves by return; both keep m_taken, so a later save tries the taken
// record again.
void RecordWindow::addTaken()
{
    using namespace rules::record;
    const rules::AddTakenOutcome outcome =
        rules::addTakenTitle(m_database, {typedRecord(), m_taken->newNames, m_taken->source, m_today});
    if (const auto* refused = std::get_if<Refused>(&outcome))
        throw Failure(refused->reason);
    if (const auto* taken = std::get_if<IsbnTaken>(&outcome)) {
        if (ui::askQuestion(rules::isbnTakenSentence(taken->title)
                            + QStringLiteral(" Új példányt vesz fel ehhez a címhez második cím helyett?")))
            addCopyOf(taken->title);
        return;
    }
    const auto& added = std::get<rules::taken::Added>(outcome);
    m_book = added.book;
    m_taken.reset();
    m_changedRegister = true;
    readNameChoices();
    m_loaded = rules::readCatalogueRecord(m_database, added.book);
    if (m_loaded)
        display(*m_loaded);
    showCaption();
    showSource();
    ui::showNotice(QStringLiteral("Rendben! Az új cím első példányának leltári száma: %1.").arg(added.firstNumber));
}

// Needs both m_book and m_taken. The fill carries the record as last read beside the typed one,
// which is how a change made meanwhile by someone else is noticed.
void RecordWindow::fillTaken()
{
    using namespace rules::record;
    rules::TakenFill fill{*m_book, m_loaded.value_or(rules::CatalogueRecord{}), typedRecord(), m_taken->newNames,
                          m_taken->source};
    rules::FillOutcome outcome = rules::fillFromCatalogue(m_database, fill);
    if (const auto* now = std::get_if<ChangedMeanwhile>(&outcome)) {
        if (!records::askOverwrite(shownValues(now->now))) {
            // The record as it is now, to be taken or changed anew.
            m_taken.reset();
            readNameChoices();
            m_loaded = now->now;
            display(now->now);
            showSource();
            return;
        }
        // After a yes the record just shown becomes the one held, and the same fill is tried once
        // more. A further change in between is not asked about again: its outcome goes to
        // toldUnsaved().
        fill.held = now->now;
        outcome = rules::fillFromCatalogue(m_database, fill);
    }
    if (toldUnsaved(outcome))
        return;
    // Reached only after a successful fill; until then m_taken stays, so that the next save is a
    // fill again.
    m_taken.reset();
    m_changedRegister = true;
    readNameChoices();
    m_loaded = rules::readCatalogueRecord(m_database, *m_book);
    if (m_loaded)
        display(*m_loaded);
    showCaption();
    showSource();
    ui::showNotice(QStringLiteral("Rendben!"));
}

bool showTakenRecord(QWidget* parent, db::Database& database, const marc::MarcRecord& record, const QString& catalogue,
                     QDate today)
{
    // No book is given, so the window starts as a new title, and the taken record is in its boxes
    // before it is shown. The result tells the caller whether the register changed.
    RecordWindow window(database, std::nullopt, today);
    window.takeRecord(record, catalogue);
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
    return window.changedRegister();
}

bool showNewTitleFromCatalogue(QWidget* parent, db::Database& database, QDate today)
{
    // Each hit taken opens its own record window over the catalogue window, and the handler passes
    // back whether that one changed the register.
    return catalogwindow::showCatalogWindow(parent,
                                            [&database, today](QWidget& over, const catalogsearch::CatalogHit& hit) {
                                                return showTakenRecord(&over, database, hit.record, hit.target, today);
                                            });
}

} // namespace recordwindow
