/*
 * Shows one title's catalogue record in boxes, for a stored title or a new one, and saves it. A
 * record goes into the boxes through display() and comes back through typedRecord(); m_loaded
 * keeps it as last read, and the difference of the two is what counts as unsaved. m_book tells
 * whether a save adds or changes, and m_taken whether it goes by way of a record taken from
 * another catalogue. The name boxes must be filled by readNameChoices() before display() can
 * choose in them. After a save the record is read back and shown anew, so the boxes and m_loaded
 * agree again.
 */
#include "recordwindow/recordwindow.h"
#include "recordwindow/unsavedrecord.h"

#include "core/failure.h"
#include "db/database.h"
#include "recordeditor/recordchange.h"
#include "recordeditor/rowchoice.h"
#include "reservations/reservedialog.h"
#include "rules/copies.h"
#include "rules/copykeeping.h"
#include "rules/isbn.h"
#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/listbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace recordwindow {

namespace {

// Each control is placed by the layouts; the bounds only give a first size.
constexpr ui::Bounds unplaced{0, 0, 200, 21};

ui::Edit* makeEdit(QWidget* parent, const QString& name)
{
    return new ui::Edit(parent, name, unplaced, QString());
}

ui::ComboBox* makeChoice(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* box = new ui::ComboBox(parent, name, unplaced, QString(), items);
    box->setEditable(false);
    return box;
}

// The row is a widget of its own, so that a form layout can take several controls as one field.
QWidget* inRow(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The first takes the room the others leave.
    int stretch = 1;
    for (QWidget* widget : widgets) {
        layout->addWidget(widget, stretch);
        stretch = 0;
    }
    return row;
}

// A list with its box (or choice) to add from and its two buttons below it.
QWidget* listWithButtons(QWidget* parent, ui::ListBox* list, QWidget* source, ui::Button* add, ui::Button* remove)
{
    auto* area = new QWidget(parent);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    list->setMinimumHeight(60);
    // The buttons keep their size, and the box before them takes the width that is left.
    for (ui::Button* button : {add, remove})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(list, 1);
    layout->addWidget(inRow(area, {source, add, remove}));
    return area;
}

// Spaces around the year are dropped and an empty box means no year: " 1890 " gives 1890. "189x",
// "-5" and "10000" throw Failure, so whoever calls typedRecord() has to reckon with it.
std::optional<std::int32_t> typedYear(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool whole = false;
    const int year = trimmed.toInt(&whole);
    if (!whole || year < 0 || year > 9999)
        throw Failure(QStringLiteral("A kiadási év („%1”) nem évszám. Írjon évszámot, például „1890”.").arg(trimmed));
    return year;
}

// The way back from typedYear(): no year gives an empty box, which reads as no year again.
QString yearText(std::optional<std::int32_t> year)
{
    return year ? QString::number(*year) : QString();
}

// The ISBN as the librarian sees it stored: hyphens and an ISBN-10's form give way to
// the register's one form, and a back cover's price add-on is dropped.
QString isbnOfBox(const QString& typed)
{
    // Text that is no scanned ISBN stays as typed, only trimmed, so that IsbnExit() can tell what
    // is wrong with it and the box does not lose it.
    if (const std::optional<QString> scanned = rules::isbnFromScan(typed.trimmed()))
        return *scanned;
    return typed.trimmed();
}

} // namespace

// With no book the window is for a new title: m_loaded stays empty and the boxes stay as
// createControls() leaves them. The controls are made before they are laid out, and both come
// before the record is shown.
RecordWindow::RecordWindow(db::Database& database, std::optional<std::int32_t> book, QDate today)
    : ui::Form(QStringLiteral("KatalogusrekordForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_today(today)
    , m_book(book)
{
    setCaption(QStringLiteral("Katalógusrekord"));
    setOuterBounds({120, 60, 760, 640});
    setSizeable(true);
    createControls();
    layOut();
    if (m_book) {
        m_loaded = rules::readCatalogueRecord(m_database, *m_book);
        // Thrown out of the constructor, so no window comes to be for a title that is gone.
        // showRecord() looks for the title first and gives a notice instead.
        if (!m_loaded)
            throw Failure(QStringLiteral("A könyvet időközben törölték."));
        display(*m_loaded);
        showProvenanceMarks();
    }
    showCaption();
    showSource();
}

// Makes each control without a place of its own and ties the buttons to their methods; layOut()
// places them, so it has to come second.
void RecordWindow::createControls()
{
    cimkeLabel = new ui::Label(this, QStringLiteral("cimkeLabel"), unplaced, QString());
    forrasLabel = new ui::Label(this, QStringLiteral("forrasLabel"), unplaced, QString());
    cimEdit = makeEdit(this, QStringLiteral("cimEdit"));
    alcimEdit = makeEdit(this, QStringLiteral("alcimEdit"));
    parhuzamoscimEdit = makeEdit(this, QStringLiteral("parhuzamoscimEdit"));
    szerzoBox = makeChoice(this, QStringLiteral("szerzoBox"), {});
    szerzo2Box = makeChoice(this, QStringLiteral("szerzo2Box"), {});
    tovabbiSzerzokList = new ui::ListBox(this, QStringLiteral("tovabbiSzerzokList"), unplaced);
    tovabbiSzerzoBox = makeChoice(this, QStringLiteral("tovabbiSzerzoBox"), {});
    tovabbiHozzaButton =
        new ui::Button(this, QStringLiteral("tovabbiHozzaButton"), {0, 0, 75, 25}, QStringLiteral("Hozzáad"));
    tovabbiHozzaButton->onClick([this] { TovabbiHozzaClick(); });
    tovabbiTorolButton =
        new ui::Button(this, QStringLiteral("tovabbiTorolButton"), {0, 0, 75, 25}, QStringLiteral("Töröl"));
    tovabbiTorolButton->onClick([this] { TovabbiTorolClick(); });
    szerzosegikozlesEdit = makeEdit(this, QStringLiteral("szerzosegikozlesEdit"));
    kiadasjelzesEdit = makeEdit(this, QStringLiteral("kiadasjelzesEdit"));
    kiadashelyeEdit = makeEdit(this, QStringLiteral("kiadashelyeEdit"));
    kiadoBox = makeChoice(this, QStringLiteral("kiadoBox"), {});
    kiadevEdit = makeEdit(this, QStringLiteral("kiadevEdit"));
    terjedelemEdit = makeEdit(this, QStringLiteral("terjedelemEdit"));
    meretEdit = makeEdit(this, QStringLiteral("meretEdit"));
    sorozatEdit = makeEdit(this, QStringLiteral("sorozatEdit"));
    sorozatszamEdit = makeEdit(this, QStringLiteral("sorozatszamEdit"));
    sorozatszamEdit->setMaximumWidth(80);
    isbnEdit = makeEdit(this, QStringLiteral("isbnEdit"));
    isbnEdit->setPlaceholderText(QStringLiteral("ISBN-10, ISBN-13 vagy a hátlap vonalkódja"));
    // editingFinished comes when the box is left or Return is pressed. An exception must not pass
    // out into Qt's signal handling, so the check runs under ui::guarded.
    QObject::connect(isbnEdit, &QLineEdit::editingFinished, this, [this] { ui::guarded([this] { IsbnExit(); }); });
    isbnUzenet = new ui::Label(this, QStringLiteral("isbnUzenet"), unplaced, QString());
    isbnUzenet->setWordWrap(true);
    issnEdit = makeEdit(this, QStringLiteral("issnEdit"));
    nyelvEdit = makeEdit(this, QStringLiteral("nyelvEdit"));
    dokumentumtipusBox = makeChoice(this, QStringLiteral("dokumentumtipusBox"), rules::documentTypes());
    // One type is selected from the start, as display() also sees to, so typedRecord() finds a
    // type in the box.
    dokumentumtipusBox->setItemIndex(0);
    etoEdit = makeEdit(this, QStringLiteral("etoEdit"));
    targyszavakList = new ui::ListBox(this, QStringLiteral("targyszavakList"), unplaced);
    targyszoEdit = makeEdit(this, QStringLiteral("targyszoEdit"));
    // Return does the same as the add button, so several headings can be typed one after the
    // other.
    targyszoEdit->onReturn([this] { TargyszoHozzaClick(); });
    targyszoHozzaButton =
        new ui::Button(this, QStringLiteral("targyszoHozzaButton"), {0, 0, 75, 25}, QStringLiteral("Hozzáad"));
    targyszoHozzaButton->onClick([this] { TargyszoHozzaClick(); });
    targyszoTorolButton =
        new ui::Button(this, QStringLiteral("targyszoTorolButton"), {0, 0, 75, 25}, QStringLiteral("Töröl"));
    targyszoTorolButton->onClick([this] { TargyszoTorolClick(); });
    leirasEdit = makeEdit(this, QStringLiteral("leirasEdit"));
    megjegyzesEdit = makeEdit(this, QStringLiteral("megjegyzesEdit"));
    bejegyzesekLabel = new ui::Label(this, QStringLiteral("bejegyzesekLabel"), unplaced, QString());
    bejegyzesekLabel->setWordWrap(true);
    mentesButton = new ui::Button(this, QStringLiteral("mentesButton"), {0, 0, 75, 25}, QStringLiteral("Mentés"));
    mentesButton->onClick([this] { MentesClick(); });
    katalogusbolButton =
        new ui::Button(this, QStringLiteral("katalogusbolButton"), {0, 0, 120, 25}, QStringLiteral("Katalógusból…"));
    katalogusbolButton->onClick([this] { KatalogusbolClick(); });
    // A title out on loan is reserved for a member from its record too.
    elojegyzesButton =
        new ui::Button(this, QStringLiteral("elojegyzesButton"), {0, 0, 75, 25}, QStringLiteral("Előjegyzés…"));
    // m_book is read without a check here: showCaption() enables the button only while there is a
    // book, and has to be called whenever m_book changes.
    elojegyzesButton->onClick([this] { reserveTitle(this, m_database, *m_book, cimEdit->text()); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {0, 0, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });
    // Comes after the four name boxes are made, since it binds a choice to each of them.
    readNameChoices();

    // Follows the places layOut() gives: down the left column, down the right one, then the
    // buttons. A control added to the window belongs in both.
    ui::setTabOrder({cimEdit,
                     alcimEdit,
                     parhuzamoscimEdit,
                     szerzoBox,
                     szerzo2Box,
                     tovabbiSzerzokList,
                     tovabbiSzerzoBox,
                     tovabbiHozzaButton,
                     tovabbiTorolButton,
                     szerzosegikozlesEdit,
                     kiadasjelzesEdit,
                     kiadashelyeEdit,
                     kiadoBox,
                     kiadevEdit,
                     terjedelemEdit,
                     meretEdit,
                     sorozatEdit,
                     sorozatszamEdit,
                     isbnEdit,
                     issnEdit,
                     nyelvEdit,
                     dokumentumtipusBox,
                     etoEdit,
                     targyszavakList,
                     targyszoEdit,
                     targyszoHozzaButton,
                     targyszoTorolButton,
                     leirasEdit,
                     megjegyzesEdit,
                     mentesButton,
                     katalogusbolButton,
                     elojegyzesButton,
                     bezarButton});
}

// Reads both catalogues and binds a new choice to each box. The boxes are left on their empty
// entry and without the names offered for a taken record, so a caller that wants to keep the
// choices must read them before and show them after.
void RecordWindow::readNameChoices()
{
    using Catalogue = CatalogueNames::Catalogue;
    // One reading of the authors serves three boxes, which therefore offer the same names in the
    // same order.
    const CatalogueNames authors = CatalogueNames::read(m_database, Catalogue::Authors);
    // The new choice refills the box before the old one is destroyed; that does no harm, as the
    // old one's destructor only cuts its own connection.
    m_author = std::make_unique<NameChoice>(*szerzoBox, authors);
    m_secondAuthor = std::make_unique<NameChoice>(*szerzo2Box, authors);
    m_furtherAuthor = std::make_unique<NameChoice>(*tovabbiSzerzoBox, authors);
    m_publisher = std::make_unique<NameChoice>(*kiadoBox, CatalogueNames::read(m_database, Catalogue::Publishers));
}

// The ISBD's areas in their order, down the left: title, responsibility, edition,
// publication, extent, series; the identifiers, the subject and the notes on the right.
void RecordWindow::layOut()
{
    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Cím:"), cimEdit);
    left->addRow(QStringLiteral("Alcím:"), alcimEdit);
    left->addRow(QStringLiteral("Párhuzamos cím:"), parhuzamoscimEdit);
    left->addRow(QStringLiteral("Szerző:"), szerzoBox);
    left->addRow(QStringLiteral("Szerző 2:"), szerzo2Box);
    left->addRow(QStringLiteral("További szerzők:"),
                 listWithButtons(this, tovabbiSzerzokList, tovabbiSzerzoBox, tovabbiHozzaButton, tovabbiTorolButton));
    left->addRow(QStringLiteral("Szerzőségi közlés:"), szerzosegikozlesEdit);
    left->addRow(QStringLiteral("Kiadásjelzés:"), kiadasjelzesEdit);
    left->addRow(QStringLiteral("Kiadás helye:"), kiadashelyeEdit);
    left->addRow(QStringLiteral("Kiadó:"), kiadoBox);
    left->addRow(QStringLiteral("Kiadási év:"), kiadevEdit);
    left->addRow(QStringLiteral("Terjedelem:"), terjedelemEdit);
    left->addRow(QStringLiteral("Méret:"), meretEdit);
    // The number has a greatest width of 80 pixels, so the series' name gets the rest of the row.
    left->addRow(QStringLiteral("Sorozat:"), inRow(this, {sorozatEdit, sorozatszamEdit}));

    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("ISBN:"), isbnEdit);
    // The row has no label of its own, so the message stands right below the box it is about.
    right->addRow(QString(), isbnUzenet);
    right->addRow(QStringLiteral("ISSN:"), issnEdit);
    right->addRow(QStringLiteral("Nyelv:"), nyelvEdit);
    right->addRow(QStringLiteral("Dokumentumtípus:"), dokumentumtipusBox);
    right->addRow(QStringLiteral("ETO jelzet:"), etoEdit);
    right->addRow(QStringLiteral("Tárgyszavak:"),
                  listWithButtons(this, targyszavakList, targyszoEdit, targyszoHozzaButton, targyszoTorolButton));
    right->addRow(QStringLiteral("Leírás:"), leirasEdit);
    right->addRow(QStringLiteral("Megjegyzés:"), megjegyzesEdit);
    right->addRow(QStringLiteral("Bejegyzések:"), bejegyzesekLabel);

    auto* fields = new QHBoxLayout;
    // Equal stretch keeps the two columns sharing the window's width as it is resized.
    fields->addLayout(left, 1);
    fields->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mentesButton);
    buttons->addWidget(katalogusbolButton);
    buttons->addWidget(elojegyzesButton);
    buttons->addStretch(1);
    buttons->addWidget(bezarButton);

    // The only layout set on the window itself. The fields take the height that is left over, and
    // the two labels and the buttons keep theirs.
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(cimkeLabel);
    whole->addWidget(forrasLabel);
    whole->addLayout(fields, 1);
    whole->addLayout(buttons);
}

// Needs m_book. Each copy the rules return gives one line, its number and its marks, as in "152:
// marks"; with no such copy the label is empty.
void RecordWindow::showProvenanceMarks()
{
    QStringList copies;
    for (const rules::CopyProvenance& copy : rules::provenanceOfBook(m_database, *m_book))
        copies.append(QStringLiteral("%1: %2").arg(copy.number).arg(copy.marks));
    bejegyzesekLabel->setText(copies.join(u'\n'));
}

// Writes the whole label anew, so the list of new names that takeRecord() adds to it is gone after
// the next call.
void RecordWindow::showCaption()
{
    cimkeLabel->setText(m_book ? QStringLiteral("%1. cím").arg(*m_book) : QStringLiteral("Új cím"));
    elojegyzesButton->setEnabled(m_book.has_value());
}

// Overwrites every box, so typing not saved is lost. The name choices must already be the ones the
// record's ids belong to: an id they lack leaves the box empty, though the choice keeps the id for
// the next save.
void RecordWindow::display(const rules::CatalogueRecord& record)
{
    const rules::RecordDescription& description = record.description;
    cimEdit->setText(record.book.cim);
    alcimEdit->setText(description.alcim);
    parhuzamoscimEdit->setText(description.parhuzamoscim);
    m_author->choose(record.book.szerzo);
    m_secondAuthor->choose(record.book.szerzo2);
    // Each entry carries its author's id. An author whose name is no longer found shows an empty
    // text, but the id stays in the list and goes back into typedRecord().
    tovabbiSzerzokList->clearItems();
    for (const std::int32_t author : record.tovabbiSzerzok)
        tovabbiSzerzokList->addItem(m_furtherAuthor->nameOf(author), author);
    szerzosegikozlesEdit->setText(description.szerzosegikozles);
    kiadasjelzesEdit->setText(description.kiadasjelzes);
    kiadashelyeEdit->setText(description.kiadashelye);
    m_publisher->choose(record.book.kiado);
    kiadevEdit->setText(yearText(record.book.kiadev));
    terjedelemEdit->setText(description.terjedelem);
    meretEdit->setText(description.meret);
    sorozatEdit->setText(description.sorozat);
    sorozatszamEdit->setText(description.sorozatszam);
    isbnEdit->setText(description.isbn);
    // A message about the ISBN shown before would not belong to this one.
    isbnUzenet->clear();
    issnEdit->setText(description.issn);
    nyelvEdit->setText(description.nyelv);
    // indexOf gives -1 for a type the list lacks, an empty one too; max makes that 0, the first
    // type.
    dokumentumtipusBox->setItemIndex(std::max(0, int(rules::documentTypes().indexOf(description.dokumentumtipus))));
    etoEdit->setText(description.eto);
    targyszavakList->clearItems();
    for (const QString& heading : description.targyszavak)
        targyszavakList->addItem(heading);
    leirasEdit->setText(record.book.leiras);
    megjegyzesEdit->setText(description.megjegyzes);
}

// The counterpart of display(): a field shown there has to be read back here, or a save would lose
// it and hasUnsavedEdit() would see a change where there is none. Throws Failure where the year is
// no year.
rules::CatalogueRecord RecordWindow::typedRecord() const
{
    rules::CatalogueRecord record;
    // The values go in by position, so their order has to be that of the book's members: title,
    // the two authors, publisher, year, description.
    record.book = {cimEdit->text(),
                   m_author->chosen(),
                   m_secondAuthor->chosen(),
                   m_publisher->chosen(),
                   typedYear(kiadevEdit->text()),
                   leirasEdit->text()};
    for (int index = 0; index < tovabbiSzerzokList->count(); ++index)
        record.tovabbiSzerzok.push_back(tovabbiSzerzokList->itemId(index));
    rules::RecordDescription& description = record.description;
    // Taken in the register's form, so an ISBN typed with hyphens is compared and saved in the
    // same form as a stored one, even if IsbnExit() has not yet rewritten the box.
    description.isbn = isbnOfBox(isbnEdit->text());
    description.issn = issnEdit->text().trimmed();
    description.alcim = alcimEdit->text();
    description.parhuzamoscim = parhuzamoscimEdit->text();
    description.szerzosegikozles = szerzosegikozlesEdit->text();
    description.kiadasjelzes = kiadasjelzesEdit->text();
    description.kiadashelye = kiadashelyeEdit->text();
    description.terjedelem = terjedelemEdit->text();
    description.meret = meretEdit->text();
    description.sorozat = sorozatEdit->text();
    description.sorozatszam = sorozatszamEdit->text();
    description.nyelv = nyelvEdit->text();
    description.eto = etoEdit->text();
    description.megjegyzes = megjegyzesEdit->text();
    description.dokumentumtipus = dokumentumtipusBox->currentText();
    for (int index = 0; index < targyszavakList->count(); ++index)
        description.targyszavak.append(targyszavakList->itemText(index));
    return record;
}

// Told as soon as the box is left, so that a wrong digit or a title that has the book
// already is seen before the rest is typed.
void RecordWindow::IsbnExit()
{
    const QString typed = isbnOfBox(isbnEdit->text());
    const rules::IdentifierReading reading = rules::readIsbn(typed);
    // The typed text is left in the box beside the message, so that the wrong digit can be put
    // right. Nothing is looked up for it.
    if (const auto* refused = std::get_if<rules::identifier::Refused>(&reading)) {
        isbnUzenet->setText(refused->message);
        return;
    }
    const QString isbn = std::get<rules::identifier::Read>(reading).value;
    // The box is written only where the form differs, so an ISBN already in the register's form is
    // left alone.
    if (isbn != isbnEdit->text())
        isbnEdit->setText(isbn);
    // m_book goes along, so that the title in this window can be told from another one with the
    // same ISBN. Finding one only shows a message here; it is the save that asks what to do.
    const std::optional<rules::TitleWithIsbn> taken = rules::titleWithIsbn(m_database, isbn, m_book);
    isbnUzenet->setText(taken ? rules::isbnTakenSentence(*taken) : QString());
}

void RecordWindow::TovabbiHozzaClick()
{
    const std::optional<std::int32_t> author = m_furtherAuthor->chosen();
    if (!author) {
        ui::showNotice(QStringLiteral("Válasszon szerzőt!"));
        return;
    }
    // The text is the box's own, so a name offered as new keeps its "(új)" mark in the list; the
    // id beside it is what gets saved.
    tovabbiSzerzokList->addItem(m_furtherAuthor->chosenName(), *author);
    // With the choice empty again, a second click gives the notice instead of adding the same
    // author twice.
    m_furtherAuthor->choose(std::nullopt);
}

// Removes the selected author by filling the list anew from the others, each with its id: from A,
// B, C with B selected, A and C remain in that order. With nothing selected it does nothing.
void RecordWindow::TovabbiTorolClick()
{
    const int index = tovabbiSzerzokList->itemIndex();
    if (index < 0)
        return;
    std::vector<std::pair<QString, std::int32_t>> kept;
    for (int other = 0; other < tovabbiSzerzokList->count(); ++other) {
        if (other != index)
            kept.emplace_back(tovabbiSzerzokList->itemText(other), tovabbiSzerzokList->itemId(other));
    }
    tovabbiSzerzokList->clearItems();
    for (const auto& [name, id] : kept)
        tovabbiSzerzokList->addItem(name, id);
}

void RecordWindow::TargyszoHozzaClick()
{
    // Spaces are evened out first: "  magyar   irodalom " is added as "magyar irodalom", and a box
    // of mere spaces adds nothing.
    const QString heading = targyszoEdit->text().simplified();
    if (heading.isEmpty())
        return;
    // A heading already in the list is not added twice. The comparison is exact, case included,
    // and the typed text then stays in the box.
    for (int index = 0; index < targyszavakList->count(); ++index) {
        if (targyszavakList->itemText(index) == heading)
            return;
    }
    targyszavakList->addItem(heading);
    targyszoEdit->clear();
}

// Works as TovabbiTorolClick() does, but with the texts alone, since a heading is added without an
// id.
void RecordWindow::TargyszoTorolClick()
{
    const int index = targyszavakList->itemIndex();
    if (index < 0)
        return;
    QStringList kept;
    for (int other = 0; other < targyszavakList->count(); ++other) {
        if (other != index)
            kept.append(targyszavakList->itemText(other));
    }
    targyszavakList->clearItems();
    for (const QString& heading : kept)
        targyszavakList->addItem(heading);
}

// Compares all that typedRecord() reads with the record as last loaded, or with a default record
// for a new title. It is true again after any box is changed and false once a save has shown the
// stored record.
bool RecordWindow::hasUnsavedEdit() const
{
    try {
        return typedRecord() != m_loaded.value_or(rules::CatalogueRecord{});
    } catch (const Failure&) {
        // A year that is no year was typed: that is an edit too.
        return true;
    }
}

// Ignoring the event keeps the window open; handing it to the form closes it. With nothing unsaved
// no question is asked.
void RecordWindow::closeEvent(QCloseEvent* event)
{
    if (!hasUnsavedEdit()) {
        ui::Form::closeEvent(event);
        return;
    }
    switch (ui::askAboutUnsaved(m_book ? QStringLiteral("A katalógusrekord változása nincs elmentve. Menti, elveti, "
                                                        "vagy marad?")
                                       : QStringLiteral("Az új cím nincs elmentve. Menti, elveti, vagy marad?"))) {
    case ui::UnsavedChoice::Save:
        // ui::guarded keeps a Failure from leaving the event handler, so no exception tells here
        // that the save went wrong. Whether it succeeded is seen from the boxes: after a
        // successful save they match m_loaded.
        ui::guarded([this] { MentesClick(); });
        // A save refused, or answered No to, keeps the window open with the typing.
        if (hasUnsavedEdit()) {
            event->ignore();
            return;
        }
        break;
    // The typing is left behind, and the window closes through the call below the switch.
    case ui::UnsavedChoice::Drop:
        break;
    case ui::UnsavedChoice::Stay:
        event->ignore();
        return;
    }
    ui::Form::closeEvent(event);
}

// The first of two choices that lead to four ways of saving: m_book decides between adding and
// changing, then addNew() and change() look at m_taken for a record from another catalogue.
void RecordWindow::MentesClick()
{
    if (m_book)
        change();
    else
        addNew();
}

void RecordWindow::addNew()
{
    if (m_taken) {
        addTaken();
        return;
    }
    using namespace rules::record;
    // typedRecord() throws on a wrong year before the rules are called, so nothing is added then.
    const rules::AddRecordOutcome outcome = rules::addCatalogueRecord(m_database, {typedRecord()});
    if (const auto* refused = std::get_if<Refused>(&outcome))
        throw Failure(refused->reason);
    // Another title has the ISBN. On yes that title gets a copy and no second title is made;
    // either way the typing stays in the window, still unsaved.
    if (const auto* taken = std::get_if<IsbnTaken>(&outcome)) {
        if (ui::askQuestion(rules::isbnTakenSentence(taken->title)
                            + QStringLiteral(" Új példányt vesz fel ehhez a címhez második cím helyett?")))
            addCopyOf(taken->title);
        return;
    }
    const std::int32_t book = std::get<Added>(outcome).book;
    // Set before the copy is added: the title is stored by now, so even if the copy fails, the
    // next save changes this title and does not add it a second time.
    m_book = book;
    m_changedRegister = true;
    // With its first copy, as the book page adds a book, so that it can be lent at once.
    const rules::AddCopiesOutcome copy = rules::addFirstCopy(m_database, book, m_today);
    // Read back as the register holds it, so that m_loaded and the boxes agree and closing the
    // window asks nothing.
    m_loaded = rules::readCatalogueRecord(m_database, book);
    if (m_loaded)
        display(*m_loaded);
    showCaption();
    // The copy is a separate step here, so the title can be there without one; that is told as a
    // notice and not thrown, since the title itself was saved.
    if (const auto* added = std::get_if<rules::copies::Added>(&copy))
        ui::showNotice(
            QStringLiteral("Rendben! Az új cím első példányának leltári száma: %1.").arg(added->firstNumber));
    else
        ui::showNotice(QStringLiteral("Az új cím elkészült, de példányt nem sikerült felvenni hozzá: "
                                      "vegyen fel egyet a „Példányok…” ablakban!"));
}

// Adds a copy to another title, not to the one in this window, so m_book, m_loaded and the boxes
// are left as they are. Any outcome but an added copy throws Failure, and m_changedRegister is set
// only for an added one.
void RecordWindow::addCopyOf(const rules::TitleWithIsbn& title)
{
    const rules::AddCopiesOutcome outcome = rules::addFirstCopy(m_database, title.book, m_today);
    if (const auto* added = std::get_if<rules::copies::Added>(&outcome)) {
        m_changedRegister = true;
        ui::showNotice(
            QStringLiteral("Új példány a(z) „%1” címhez, leltári száma: %2.").arg(title.cim).arg(added->firstNumber));
        return;
    }
    if (const auto* refused = std::get_if<rules::copies::Refused>(&outcome))
        throw Failure(refused->reason);
    // Neither added nor refused: the title found by its ISBN is no longer there to take a copy.
    throw Failure(QStringLiteral("A(z) „%1” címet időközben törölték.").arg(title.cim));
}

// Turns a record's ids into names for the question about overwriting. Both authors are looked up
// through m_author, since the author boxes hold the same names; no id, or one the box lacks, gives
// an empty text. The list always has ten values in a fixed order.
QStringList RecordWindow::shownValues(const rules::CatalogueRecord& record) const
{
    const rules::RecordDescription& description = record.description;
    return {record.book.cim,
            record.book.szerzo ? m_author->nameOf(*record.book.szerzo) : QString(),
            record.book.szerzo2 ? m_author->nameOf(*record.book.szerzo2) : QString(),
            description.szerzosegikozles,
            record.book.kiado ? m_publisher->nameOf(*record.book.kiado) : QString(),
            yearText(record.book.kiadev),
            description.isbn,
            description.dokumentumtipus,
            description.targyszavak.join(QStringLiteral(", ")),
            record.book.leiras};
}

// Needs m_book. A record taken from another catalogue goes to fillTaken(), which saves its new
// names and its source as well.
void RecordWindow::change()
{
    if (m_taken) {
        fillTaken();
        return;
    }
    using namespace rules::record;
    // m_loaded goes along as the state the librarian started from; against it a change made
    // meanwhile in the register shows.
    rules::RecordChange change{*m_book, typedRecord(), m_loaded};
    rules::ChangeRecordOutcome outcome = rules::changeCatalogueRecord(m_database, change);
    if (const auto* now = std::get_if<ChangedMeanwhile>(&outcome)) {
        if (!records::askOverwrite(shownValues(now->now))) {
            // The record as it is now, to be changed anew.
            m_loaded = now->now;
            display(now->now);
            return;
        }
        // After a yes the same change is sent once more, now marked to overwrite. Unlike
        // fillTaken(), which renews the held record, m_loaded in the change stays as it was.
        change.overwrite = true;
        outcome = rules::changeCatalogueRecord(m_database, change);
    }
    // Where toldUnsaved() answers true the method ends with the boxes and m_loaded untouched, so
    // closing the window still asks about the typing.
    if (toldUnsaved(outcome))
        return;
    m_changedRegister = true;
    // The stored form can differ from the typed one, so the boxes are filled from the register and
    // not left as typed.
    m_loaded = rules::readCatalogueRecord(m_database, *m_book);
    if (m_loaded)
        display(*m_loaded);
    ui::showNotice(QStringLiteral("Rendben!"));
}

// Opens the window for a stored title, or for a new one where no book is given, and waits until it
// closes. True means that something was saved, so a caller can tell whether its list is out of
// date.
bool showRecord(QWidget* parent, db::Database& database, std::optional<std::int32_t> book)
{
    // Looked up before the window is made, because its constructor throws for a missing title;
    // here the librarian gets a notice, and the caller a plain false.
    if (book && !rules::readCatalogueRecord(database, *book)) {
        ui::showNotice(QStringLiteral("A könyvet időközben törölték."));
        return false;
    }
    RecordWindow window(database, book);
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
    return window.changedRegister();
}

// A header row or the "no rows" line gives no id, and showRecord() then opens an empty window for
// a new title.
bool showRecordOfChosenBook(db::Database& database, const ui::StringGrid& grid, int idColumn)
{
    return showRecord(grid.window(), database, records::selectedId(grid, idColumn));
}

} // namespace recordwindow
