#include "loans/loanspage.h"

#include "core/conversions.h"
#include "loans/loangrids.h"
#include "loans/loanmarks.h"
#include "recordeditor/lookup.h"
#include "recordeditor/names.h"
#include "records/cells.h"
#include "records/statement.h"
#include "rules/copies.h"

#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QStringList>

namespace {

// The name a row's id column names, looked up on the other query object, written over
// the buffer; a row without the id names nobody.
const QString& nameOf(const db::Query& query, const QString& idColumn, db::Query& lookUp, const NameLookup& lookup,
                      QString& into)
{
    if (query.isNull(idColumn))
        into.resize(0);
    else
        lookUpTextInto(lookUp, lookup, query.fieldInteger(idColumn), into);
    return into;
}

// The column's text written over the buffer, which keeps its room from row to row.
const QString& textOf(const db::Query& query, const QString& column, QString& into)
{
    query.readFieldText(column, into);
    return into;
}

// Lists every row of the select, or, with a filter, those whose column contains it,
// case ignored as in the book search.
void selectFiltered(db::Query& query, const QString& select, const QString& column, const QString& filter)
{
    records::setStatement(query, {select});
    if (filter.isEmpty())
        return;
    query.add(QStringLiteral("where ") + records::containsCondition(column, QStringLiteral("szuro")));
    query.bindText(QStringLiteral("szuro"), filter);
}

// Walks the query's rows into the grid below its header row, counting each row in once
// it is written.
template <typename WriteRow>
void fillGrid(ui::StringGrid& grid, db::Query& query, WriteRow writeRow)
{
    query.open();
    grid.setRowCount(1);
    for (int row = 1; !query.eof(); ++row) {
        writeRow(row);
        grid.setRowCount(row + 1);
        query.next();
    }
    query.close();
}

// The text a search box holds as a filter: its first text, and nothing, filter nothing.
QString filterOf(const ui::Edit& box, const QString& firstText)
{
    const QString text = box.text();
    return text == firstText || text.trimmed().isEmpty() ? QString() : text;
}

} // namespace

void LoansPage::fillMembers()
{
    using namespace loanspage;
    db::Query& query = altalanosq;
    selectFiltered(query, QStringLiteral("Select * from tagok"), QStringLiteral("nev"), memberNameFilter);
    // Each text read into a buffer that keeps its room: the grid and the memo copy it.
    QString name;
    QString text;
    fillGrid(*tagok, query, [&](int row) {
        query.readFieldText(QStringLiteral("nev"), name);
        tagok->setCell(MemberName, row, name);
        tagok->setCell(MothersName, row, textOf(query, QStringLiteral("anyjanev"), text));
        tagok->setCell(MemberAddress, row, textOf(query, QStringLiteral("cim"), text));
        tagok->setCell(MemberTelephone, row, textOf(query, QStringLiteral("telszam"), text));
        tagok->setCell(IdentityCard, row, textOf(query, QStringLiteral("szemigszam"), text));
        const std::int32_t id = query.fieldInteger(QStringLiteral("tagazon"));
        tagok->setCell(MemberId, row, conversions::DecimalText(id));
        // The loans name their members from the walk, without reading them again.
        rememberName(names::member, id, name);
    });
}

// Books and loans are walked on the second query object: the lookups of each row
// take the first one.
void LoansPage::fillBooks()
{
    using namespace loanspage;
    db::Query& query = altalanosq2;
    selectFiltered(query, QStringLiteral("Select cim,szerzo,szerzo2,kiado,kiadev,konyvazon from tkonyvek"),
                   QStringLiteral("cim"), bookTitleFilter);
    QString title;
    QString name;
    fillGrid(*konyvek, query, [&](int row) {
        query.readFieldText(QStringLiteral("cim"), title);
        konyvek->setCell(BookTitle, row, title);
        konyvek->setCell(BookAuthor, row, nameOf(query, QStringLiteral("szerzo"), altalanosq, names::author, name));
        konyvek->setCell(BookSecondAuthor, row,
                         nameOf(query, QStringLiteral("szerzo2"), altalanosq, names::author, name));
        konyvek->setCell(BookPublisher, row,
                         nameOf(query, QStringLiteral("kiado"), altalanosq, names::publisher, name));
        konyvek->setCell(BookYear, row, integerCell(query, QStringLiteral("kiadev")));
        const std::int32_t id = query.fieldInteger(QStringLiteral("konyvazon"));
        konyvek->setCell(BookId, row, conversions::DecimalText(id));
        rememberName(names::bookTitle, id, title);
    });
}

void LoansPage::fillLoans()
{
    using namespace loanspage;
    db::Query& query = altalanosq2;
    m_loanMarks.clear(*kolcsonzes);
    records::setStatement(query, {QStringLiteral("Select tag,konyv,kolcsazon from tkolcsonzes")});
    // Each loan of a copy names the copy's inventory number beside the title, where the
    // librarian reads it off the book she is handed.
    const QHash<std::int32_t, std::int32_t> numbers = rules::inventoryNumbersOfLoans(m_database);
    QString member;
    QString book;
    fillGrid(*kolcsonzes, query, [&](int row) {
        kolcsonzes->setCell(LoanMember, row, nameOf(query, QStringLiteral("tag"), altalanosq, names::member, member));
        nameOf(query, QStringLiteral("konyv"), altalanosq, names::bookTitle, book);
        const conversions::DecimalText loan = integerCell(query, QStringLiteral("kolcsazon"));
        if (const auto number = numbers.constFind(loan.view().toInt()); number != numbers.cend())
            book += QStringLiteral(" (lsz. %1)").arg(*number);
        kolcsonzes->setCell(LoanBook, row, book);
        // The due day is the loan marks' to write, by the period set now.
        kolcsonzes->setCell(LoanDue, row, QString());
        kolcsonzes->setCell(LoanId, row, loan);
    });
    // Read after the walk, so that every loan listed has its date.
    markLoanDates();
}

void LoansPage::markLoanDates()
{
    m_loanMarks.mark(*kolcsonzes, altalanosq2);
}

void LoansPage::kolcsbetolt()
{
    tagok->setCaptions({QStringLiteral("Nev"), QStringLiteral("Anyja neve"), QStringLiteral("Cim"),
                        QStringLiteral("Tel szam"), QStringLiteral("Szem ig. szam"), QStringLiteral("1")});
    konyvek->setCaptions({QStringLiteral("Cim"), QStringLiteral("Szerzo"), QStringLiteral("Szerzo 2"),
                          QStringLiteral("Kiado"), QStringLiteral("Kiadasi ev"), QStringLiteral("1")});
    kolcsonzes->setCaptions({QStringLiteral("Kölcsönző neve"), QStringLiteral("Kölcsönzött Könyv"),
                             QStringLiteral("Határidő"), QStringLiteral("1")});
    // One fill's names are read once each: the loans take their members' names and
    // titles from the walks before them.
    const LookupMemo names;
    fillMembers();
    fillBooks();
    fillLoans();
}

void LoansPage::btnnevClick()
{
    memberNameFilter = filterOf(*Edit1, QStringLiteral("Nevet keres"));
    fillMembers();
    // Whatever the fill left current, no member is chosen until the librarian chooses.
    kolcstag = 0;
}

void LoansPage::btnkonyvClick()
{
    bookTitleFilter = filterOf(*Edit2, QStringLiteral("Könyvet keres"));
    const LookupMemo names;
    fillBooks();
    kolcskonyv = 0;
}
