#include "books/bookpage.h"

#include "books/bookcolumns.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "copies/bookremoval.h"
#include "loans/openloansnotice.h"
#include "recordeditor/names.h"
#include "recordeditor/recordchange.h"
#include "rules/copies.h"
#include "rules/removal.h"

#include "core/clock.h"
#include "core/conversions.h"
#include "core/failure.h"
#include "import/yearspelling.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

namespace {

// The year box read as the import reads a year cell: a whole number, or an
// uncertain year ("kb. 1890", "[1890]", "é. n."), whose words the description keeps.
struct TypedYear {
    std::optional<std::int32_t> year;
    QString note;
};

TypedYear readYearBox(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const std::optional<bookimport::YearSpelling> spelling = bookimport::readYearSpelling(trimmed);
    if (!spelling)
        throw Failure(QStringLiteral("A kiadási év („%1”) nem évszám. Írjon évszámot, például „1890”, "
                                     "vagy bizonytalan évet, például „kb. 1890”.")
                          .arg(trimmed));
    return {spelling->year, spelling->uncertain ? bookimport::yearAsWrittenNote(trimmed) : QString()};
}

} // namespace

std::optional<std::int32_t> BookPage::szerzoker(QString& nev)
{
    const catalogues::Pick pick = m_authors.pick();
    if (pick.answer == catalogues::Pick::Answer::Nothing)
        return std::nullopt;
    if (pick.answer == catalogues::Pick::Answer::Cleared) {
        nev.clear();
        return -1;
    }
    nev = pickedName(altalanosq, names::author, pick.id);
    return pick.id;
}

void BookPage::Button1Click()
{
    QString nev;
    if (const std::optional<std::int32_t> author = szerzoker(nev)) {
        szerzo1azon = *author;
        szerzoEdit1->setText(nev);
    }
}

void BookPage::Button2Click()
{
    QString nev;
    if (const std::optional<std::int32_t> author = szerzoker(nev)) {
        szerzo2azon = *author;
        szerzoEdit2->setText(nev);
    }
}

void BookPage::Button3Click()
{
    const catalogues::Pick pick = m_publishers.pick();
    if (pick.answer == catalogues::Pick::Answer::Nothing)
        return;
    if (pick.answer == catalogues::Pick::Answer::Cleared) {
        konyvkiado = 0;
        kiadedit->clear();
        return;
    }
    // The id only once its name was found, so that the box never names another
    // publisher than the id.
    QString nev;
    kiadkeres(pick.id, nev);
    konyvkiado = pick.id;
    kiadedit->setText(nev);
}

void BookPage::kiadkeres(std::int32_t kiadazon, QString& nev)
{
    nev = pickedName(altalanosq, names::publisher, kiadazon);
}

void BookPage::UpDown1Click(ui::UpDown::Direction button)
{
    const std::optional<std::int32_t> typed = readYearBox(kiadevedit->text()).year;
    // A book without a year starts from this year.
    if (!typed) {
        kiadevedit->setText(conversions::toText(wallclock::today().year()));
        return;
    }
    const std::int32_t year = *typed;
    const std::int32_t stepped =
        button == ui::UpDown::Direction::Up ? conversions::add(year, 1) : conversions::subtract(year, 1);
    kiadevedit->setText(conversions::toText(stepped));
}

// The editor's book as add and change write it; an empty year box is no year, and an
// uncertain year's words end the description, once.
rules::Book BookPage::typedBook() const
{
    const TypedYear year = readYearBox(kiadevedit->text());
    QString description = leiredit->text();
    if (!year.note.isEmpty() && !description.contains(year.note))
        description += (description.isEmpty() ? QString() : QStringLiteral("\n")) + year.note;
    return {cimedit->text(), szerzo1azon, szerzo2azon, konyvkiado, year.year, description};
}

QString BookPage::aboutSelectedBook(const QString& question) const
{
    return question + m_selectedAuthor + QStringLiteral(" : ") + m_selectedTitle;
}

// The book as it is stored now, its names looked up.
QStringList BookPage::shownValues(const rules::bookchange::ChangedMeanwhile& now)
{
    return {now.cim, szerzonev(now.szerzo), szerzonev(now.szerzo2), kiadonev(now.kiado), now.kiadev, now.leiras};
}

void BookPage::konyvhozzabuttonClick()
{
    // With its first copy, so that the new book can be lent at once.
    rules::addBookWithFirstCopy(m_database, typedBook(), wallclock::today());
    ui::showNotice(QStringLiteral("Rendben!"));
}

void BookPage::modbuttonClick()
{
    using namespace rules::bookchange;
    if (valasztottkonyv == 0) {
        ui::showNotice(QStringLiteral("Nem jó kiválasztott elem! (nem lehet módosítani)"));
        return;
    }
    if (!ui::askQuestion(aboutSelectedBook(QStringLiteral("Biztosan módosítja az alábbi könyvet? "))))
        return;
    rules::BookChange change{valasztottkonyv, typedBook(), m_loaded};
    rules::BookChangeOutcome outcome = rules::changeBook(m_database, change);
    if (const auto* now = std::get_if<ChangedMeanwhile>(&outcome)) {
        if (!records::askOverwrite(shownValues(*now))) {
            // The book as it is now, in the grid searched anew and in the editor.
            kereses();
            selectBook(change.book);
            return;
        }
        change.overwrite = true;
        outcome = rules::changeBook(m_database, change);
    }
    if (std::holds_alternative<Gone>(outcome))
        records::tellRecordGone();
    kereses();
}

void BookPage::KonyvtorolClick()
{
    using namespace rules::removal;
    if (valasztottkonyv == 0)
        return;
    const std::int32_t book = valasztottkonyv;
    rules::RemovalOutcome outcome = rules::removeRecord(m_database, rules::LoansOf::Book, book, false);
    if (const auto* ask = std::get_if<AskFirst>(&outcome)) {
        if (!ui::askQuestion(aboutSelectedBook(QStringLiteral("Biztosan törli az alábbi könyvet? "))
                             + copies::copiesGoingWithBook(ask->copies)))
            return;
        outcome = rules::removeRecord(m_database, rules::LoansOf::Book, book, true);
    }
    if (const auto* kept = std::get_if<CopiesKept>(&outcome)) {
        ui::showNotice(copies::bookKeptNotice(kept->copies));
        return;
    }
    if (const auto* open = std::get_if<LoansOpen>(&outcome)) {
        ui::showNotice(openLoansNotice(rules::LoansOf::Book, open->loans));
        return;
    }
    if (std::holds_alternative<Gone>(outcome))
        records::tellRecordGone();
    kereses();
}
