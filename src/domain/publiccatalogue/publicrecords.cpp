#include "publiccatalogue/publicrecords.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "publiccatalogue/searchfolding.h"
#include "rules/copystate.h"
#include "rules/loandates.h"

namespace publiccatalogue {

namespace {

QString contains(const QString& column, const QString& marker)
{
    return QStringLiteral("strpos(%1, :%2) > 0").arg(foldedColumn(column), marker);
}

QString byAuthor(const QString& marker)
{
    const QString authors =
        QStringLiteral("(select szerzoazon from tszerzo where %1)").arg(contains(QStringLiteral("nev"), marker));
    return QStringLiteral("(k.szerzo in %1 or k.szerzo2 in %1 or k.konyvazon in (select t.konyv from ttovabbiszerzok "
                          "t where t.szerzo in %1) or %2)")
        .arg(authors, contains(QStringLiteral("k.szerzosegikozles"), marker));
}

QString byTitle(const QString& marker)
{
    return QStringLiteral("(%1 or %2 or %3)")
        .arg(contains(QStringLiteral("k.cim"), marker), contains(QStringLiteral("k.alcim"), marker),
             contains(QStringLiteral("k.parhuzamoscim"), marker));
}

QString bySubject(const QString& marker)
{
    return QStringLiteral("k.konyvazon in (select konyv from ttargyszavak where %1)")
        .arg(contains(QStringLiteral("targyszo"), marker));
}

QString wordCondition(Basis basis, const QString& marker)
{
    switch (basis) {
    case Basis::Author:
        return byAuthor(marker);
    case Basis::Title:
        return byTitle(marker);
    case Basis::Subject:
        return bySubject(marker);
    default:
        return QStringLiteral("(%1 or %2 or %3 or %4 or %5)")
            .arg(byTitle(marker), byAuthor(marker), bySubject(marker), contains(QStringLiteral("k.leiras"), marker),
                 contains(QStringLiteral("k.sorozat"), marker));
    }
}

// The condition and its values; the markers are numbered, never made of what was typed.
QString condition(const ReaderSearch& search)
{
    if (search.basis == Basis::Isbn)
        return QStringLiteral("k.isbn = :isbn");
    if (search.basis == Basis::Year)
        return QStringLiteral("k.kiadev between :tol and :ig");
    QStringList parts;
    for (int index = 0; index < search.words.size(); ++index)
        parts.append(wordCondition(search.basis, QStringLiteral("szo%1").arg(index + 1)));
    return parts.join(QStringLiteral(" and "));
}

void bindCondition(db::Query& query, const ReaderSearch& search)
{
    if (search.basis == Basis::Isbn) {
        query.bindText(QStringLiteral("isbn"), search.isbn);
    } else if (search.basis == Basis::Year) {
        query.bindInteger(QStringLiteral("tol"), search.fromYear);
        query.bindInteger(QStringLiteral("ig"), search.toYear);
    } else {
        for (int index = 0; index < search.words.size(); ++index)
            query.bindText(QStringLiteral("szo%1").arg(index + 1), search.words[index]);
    }
}

const QString recordStatement = QStringLiteral(
    "select k.konyvazon, k.cim, k.alcim, k.parhuzamoscim, k.szerzosegikozles, k.kiadasjelzes, k.kiadashelye, "
    "k.kiadev, k.terjedelem, k.meret, k.sorozat, k.sorozatszam, k.nyelv, k.isbn, k.issn, k.eto, "
    "k.dokumentumtipus, k.leiras, k.megjegyzes, "
    "(select kiadnev from kiado where kiadazon = k.kiado) as kiadonev, "
    "(select nev from tszerzo where szerzoazon = k.szerzo) as elsoszerzo, "
    "(select nev from tszerzo where szerzoazon = k.szerzo2 and k.szerzo2 <> k.szerzo) as masodikszerzo "
    "from tkonyvek k where k.konyvazon = :konyv");

const QString furtherAuthorsStatement =
    QStringLiteral("select s.nev from ttovabbiszerzok t join tszerzo s on s.szerzoazon = t.szerzo "
                   "where t.konyv = :konyv order by t.sorszam");

const QString subjectsStatement =
    QStringLiteral("select targyszo from ttargyszavak where konyv = :konyv order by sorszam");

// Of a loan only the copy it names and its days, of an exhibition item only whether it
// is out: the reading room's role may read no more of them. A withdrawn copy has left
// the stock.
const QString copiesStatement = QStringLiteral(
    "select p.leltariszam, p.jelzet, p.hasznalat, k.kolcsdatum, k.hatarido, "
    "case when k.peldany is null then 0 else 1 end as kolcsonben, "
    "case when exists (select 1 from tkiallitasi_tetel t where t.peldany = p.peldanyazon "
    "and t.visszaerkezett is null) then 1 else 0 end as kiallitason "
    "from tpeldany p left join tkolcsonzes k on k.peldany = p.peldanyazon "
    "where p.konyv = :konyv and not exists (select 1 from ttorlesijegyzek_tetel w where w.peldany = p.peldanyazon) "
    "order by p.leltariszam");

void prepare(db::Query& query, const QString& statement, std::int32_t id)
{
    if (query.text() != statement) {
        query.clear();
        query.add(statement);
    }
    query.bindInteger(QStringLiteral("konyv"), id);
    query.open();
}

QStringList texts(db::Query& query, const QString& statement, std::int32_t id, const QString& column)
{
    QStringList result;
    prepare(query, statement, id);
    for (; !query.eof(); query.next()) {
        const QString text = query.fieldText(column).trimmed();
        if (!text.isEmpty() && !result.contains(text))
            result.append(text);
    }
    query.close();
    return result;
}

Standing standingOf(const db::Query& query)
{
    if (query.fieldInteger(QStringLiteral("kiallitason")) != 0)
        return Standing::OnExhibition;
    if (query.fieldInteger(QStringLiteral("kolcsonben")) != 0)
        return Standing::OnLoan;
    if (query.fieldText(QStringLiteral("hasznalat")) == rules::readingRoomUse)
        return Standing::ReadingRoomOnly;
    return Standing::OnShelf;
}

std::vector<PublicCopy> copiesOf(db::Query& query, std::int32_t id, int loanPeriod)
{
    std::vector<PublicCopy> copies;
    prepare(query, copiesStatement, id);
    for (; !query.eof(); query.next()) {
        PublicCopy copy;
        copy.inventoryNumber = query.fieldInteger(QStringLiteral("leltariszam"));
        copy.shelfMark = query.fieldText(QStringLiteral("jelzet"));
        copy.standing = standingOf(query);
        if (copy.standing == Standing::OnLoan)
            copy.due = dueDate(lentOn(query, QStringLiteral("kolcsdatum")), lentOn(query, QStringLiteral("hatarido")),
                               loanPeriod);
        copies.push_back(copy);
    }
    query.close();
    return copies;
}

std::optional<PublicRecord> readRecord(const QString& databaseName, std::int32_t id, int loanPeriod)
{
    db::Query query(QStringLiteral("katalogus_rekord"), databaseName);
    prepare(query, recordStatement, id);
    if (query.eof())
        return std::nullopt;
    const auto text = [&](const char* column) { return query.fieldText(QString::fromLatin1(column)).trimmed(); };
    PublicRecord record;
    record.id = id;
    record.title = text("cim");
    record.subtitle = text("alcim");
    record.parallelTitle = text("parhuzamoscim");
    for (const char* column : {"elsoszerzo", "masodikszerzo"})
        if (!text(column).isEmpty())
            record.authors.append(text(column));
    record.responsibility = text("szerzosegikozles");
    record.edition = text("kiadasjelzes");
    record.place = text("kiadashelye");
    record.publisher = text("kiadonev");
    if (!query.isNull(QStringLiteral("kiadev")))
        record.year = query.fieldInteger(QStringLiteral("kiadev"));
    record.extent = text("terjedelem");
    record.size = text("meret");
    record.series = text("sorozat");
    record.seriesNumber = text("sorozatszam");
    record.language = text("nyelv");
    record.isbn = text("isbn");
    record.issn = text("issn");
    record.udc = text("eto");
    record.documentType = text("dokumentumtipus");
    record.description = text("leiras");
    record.notes = text("megjegyzes");
    query.close();
    for (const QString& author : texts(query, furtherAuthorsStatement, id, QStringLiteral("nev")))
        if (!record.authors.contains(author))
            record.authors.append(author);
    record.subjects = texts(query, subjectsStatement, id, QStringLiteral("targyszo"));
    record.copies = copiesOf(query, id, loanPeriod);
    return record;
}

} // namespace

ResultPage searchCatalogue(db::Database& database, const ReaderSearch& search, int loanPeriod)
{
    db::Transaction reading(database.connection());
    const QString where = condition(search);
    ResultPage page;
    {
        db::Query count(QStringLiteral("katalogus_talalatok"), database.name());
        count.add(QStringLiteral("select count(*) as talalat from tkonyvek k where ") + where);
        bindCondition(count, search);
        count.open();
        page.found = count.fieldInteger(QStringLiteral("talalat"));
    }
    std::vector<std::int32_t> ids;
    if (page.found > (search.page - 1) * recordsPerPage) {
        db::Query found(QStringLiteral("katalogus_kereses"), database.name());
        found.add(QStringLiteral("select k.konyvazon from tkonyvek k where ") + where
                  + QStringLiteral(" order by k.cim, k.konyvazon limit :darab offset :kezdet"));
        bindCondition(found, search);
        found.bindInteger(QStringLiteral("darab"), recordsPerPage);
        found.bindInteger(QStringLiteral("kezdet"), (search.page - 1) * recordsPerPage);
        for (found.open(); !found.eof(); found.next())
            ids.push_back(found.fieldInteger(QStringLiteral("konyvazon")));
    }
    for (const std::int32_t id : ids)
        if (std::optional<PublicRecord> record = readRecord(database.name(), id, loanPeriod))
            page.records.push_back(std::move(*record));
    reading.commit();
    return page;
}

std::optional<PublicRecord> publicRecord(db::Database& database, std::int32_t id, int loanPeriod)
{
    db::Transaction reading(database.connection());
    std::optional<PublicRecord> record = readRecord(database.name(), id, loanPeriod);
    reading.commit();
    return record;
}

QString standingText(const PublicCopy& copy)
{
    switch (copy.standing) {
    case Standing::OnLoan:
        return copy.due.isValid() ? QStringLiteral("kölcsönben, %1-ig").arg(loanDateText(copy.due).chopped(1))
                                  : QStringLiteral("kölcsönben");
    case Standing::ReadingRoomOnly:
        return QStringLiteral("csak helyben olvasható");
    case Standing::OnExhibition:
        return QStringLiteral("kiállításon");
    case Standing::OnShelf:
        break;
    }
    return QStringLiteral("a polcon");
}

} // namespace publiccatalogue
