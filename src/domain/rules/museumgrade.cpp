/*
 * Suggests on what ground a title counts as museum-grade and lists the copies already marked so.
 * The suggestion is a pure decision on document type, year and language; a second function reads
 * these from the title's row and passes them on. The list is one select over the marked copies,
 * with each copy's whereabouts worked out from the copy status columns added to it. Nothing here
 * writes to the database.
 */
#include "rules/museumgrade.h"

#include "db/database.h"
#include "db/query.h"
#include "rules/copystatus.h"

namespace rules {

// The order of the tests matters. A manuscript is suggested even without a year, and the year
// limits come before the language: 1700 gives the first ground in any language, 1701 to 1850 is
// divided by language, and 1851 gives none.
std::optional<MuseumSuggestion> suggestedMuseumGround(const RecordFacts& record)
{
    if (record.documentType == QStringLiteral("kézirat"))
        return MuseumSuggestion{QStringLiteral("kézirat"), QStringLiteral("A rekord szerint kézirat.")};
    if (!record.year)
        return std::nullopt;
    const int year = *record.year;
    if (year < 1701)
        return MuseumSuggestion{QStringLiteral("1701 előtti nyomtatvány"),
                                QStringLiteral("Megjelent %1-ben, 1701 előtt.").arg(year)};
    if (year >= 1851)
        return std::nullopt;
    if (record.language == QStringLiteral("hun"))
        return MuseumSuggestion{QStringLiteral("1851 előtti magyar nyomtatvány"),
                                QStringLiteral("Magyar nyelvű, megjelent %1-ben, 1851 előtt.").arg(year)};
    // Reached for 1701 to 1850 with any language but "hun", an empty one included.
    return MuseumSuggestion{QStringLiteral("1851 előtti külföldi hungarikum"),
                            QStringLiteral("Megjelent %1-ben, 1851 előtt, nem magyar nyelven: muzeális, ha "
                                           "magyar vonatkozású (hungarikum).")
                                .arg(year)};
}

std::optional<MuseumSuggestion> suggestedMuseumGroundOfBook(db::Database& database, std::int32_t book)
{
    db::Query query(QStringLiteral("muzealis_javaslat"), database.name());
    query.add(QStringLiteral("Select kiadev,nyelv,dokumentumtipus from tkonyvek where konyvazon=:konyvazon"));
    query.bindInteger(QStringLiteral("konyvazon"), book);
    query.open();
    std::optional<MuseumSuggestion> suggestion;
    if (!query.eof()) {
        // The language is trimmed and put in lower case to meet the comparison with "hun"; the
        // document type is compared as stored.
        RecordFacts record{std::nullopt, query.fieldText(QStringLiteral("nyelv")).trimmed().toLower(),
                           query.fieldText(QStringLiteral("dokumentumtipus"))};
        // A missing year has to stay none: read as a number such as 0, it would count as a print
        // before 1701.
        if (!query.isNull(QStringLiteral("kiadev")))
            record.year = query.fieldInteger(QStringLiteral("kiadev"));
        suggestion = suggestedMuseumGround(record);
    }
    query.close();
    return suggestion;
}

namespace {

// The list's own short words for the rules' states: the use has a column of its own.
QString whereabouts(const CopyStatusFacts& facts)
{
    // There is no default branch: the two states that leave the switch share the word for the
    // shelf, and a withdrawn copy is given what it was withdrawn on in brackets.
    switch (facts.status()) {
    case CopyStatus::Withdrawn:
        return QStringLiteral("%1 (%2)").arg(copyStatusText(CopyStatus::Withdrawn), facts.withdrawnOn);
    case CopyStatus::OnExhibition:
    case CopyStatus::Lent:
    case CopyStatus::Held:
        return facts.text();
    case CopyStatus::ReadingRoom:
    case CopyStatus::OnShelf:
        break;
    }
    return QStringLiteral("polcon");
}

} // namespace

std::vector<MuseumGradeCopy> museumGradeCopies(db::Database& database)
{
    db::Query query(QStringLiteral("muzealis_dokumentumok"), database.name());
    query.add(QStringLiteral("Select p.leltariszam,p.jelzet,p.muzealis,p.hasznalat,p.allapot,k.cim,k.kiadev,"));
    query.add(QStringLiteral("k.kiadashelye,(select s.nev from tszerzo s where s.szerzoazon=k.szerzo) as szerzo,"));
    // These are the columns for CopyStatusRow below; the comma is added because another column
    // follows.
    query.add(copyStatusColumns(QStringLiteral("p")) + u',');
    query.add(QStringLiteral("(select count(*) from tproveniencia v where v.peldany=p.peldanyazon) as bejegyzes"));
    // The left join keeps a marked copy in the list even when its title's row is missing.
    query.add(QStringLiteral("from tpeldany p left join tkonyvek k on k.konyvazon=p.konyv"));
    query.add(QStringLiteral("where p.muzealis is not null order by p.leltariszam"));
    std::vector<MuseumGradeCopy> copies;
    query.open();
    // Made once, after the query is open; facts() is then asked within the loop for each copy.
    const CopyStatusRow status(query);
    for (; !query.eof(); query.next()) {
        MuseumGradeCopy copy;
        copy.number = query.fieldInteger(QStringLiteral("leltariszam"));
        copy.title = query.fieldText(QStringLiteral("cim"));
        copy.author = query.fieldText(QStringLiteral("szerzo"));
        if (!query.isNull(QStringLiteral("kiadev")))
            copy.year = query.fieldInteger(QStringLiteral("kiadev"));
        copy.place = query.fieldText(QStringLiteral("kiadashelye"));
        copy.shelfMark = query.fieldText(QStringLiteral("jelzet"));
        copy.ground = query.fieldText(QStringLiteral("muzealis"));
        copy.use = query.fieldText(QStringLiteral("hasznalat"));
        copy.condition = query.fieldText(QStringLiteral("allapot"));
        copy.whereabouts = whereabouts(status.facts());
        copy.provenanceMarks = query.fieldInteger(QStringLiteral("bejegyzes"));
        copies.push_back(std::move(copy));
    }
    query.close();
    return copies;
}

} // namespace rules
