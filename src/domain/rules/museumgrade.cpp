#include "rules/museumgrade.h"

#include "db/database.h"
#include "db/query.h"
#include "rules/withdrawals.h"

namespace rules {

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
        RecordFacts record{std::nullopt, query.fieldText(QStringLiteral("nyelv")).trimmed().toLower(),
                           query.fieldText(QStringLiteral("dokumentumtipus"))};
        if (!query.isNull(QStringLiteral("kiadev")))
            record.year = query.fieldInteger(QStringLiteral("kiadev"));
        suggestion = suggestedMuseumGround(record);
    }
    query.close();
    return suggestion;
}

std::vector<MuseumGradeCopy> museumGradeCopies(db::Database& database)
{
    db::Query query(QStringLiteral("muzealis_dokumentumok"), database.name());
    query.add(QStringLiteral("Select p.leltariszam,p.jelzet,p.muzealis,p.hasznalat,p.allapot,k.cim,k.kiadev,"));
    query.add(QStringLiteral("k.kiadashelye,(select s.nev from tszerzo s where s.szerzoazon=k.szerzo) as szerzo,"));
    query.add(QStringLiteral("(select j.ev from ttorlesijegyzek_tetel t join ttorlesijegyzek j on "
                             "j.jegyzekazon=t.jegyzek where t.peldany=p.peldanyazon) as ev,"));
    query.add(QStringLiteral("(select j.sorszam from ttorlesijegyzek_tetel t join ttorlesijegyzek j on "
                             "j.jegyzekazon=t.jegyzek where t.peldany=p.peldanyazon) as sorszam,"));
    query.add(QStringLiteral("(select e.intezmeny from tkiallitasi_kolcsonzes e where e.kolcsonzesazon=(select "
                             "x.kolcsonzes from tkiallitasi_tetel x where x.peldany=p.peldanyazon and "
                             "x.visszaerkezett is null)) as intezmeny,"));
    query.add(QStringLiteral("(select count(*) from tkolcsonzes l where l.peldany=p.peldanyazon) as kolcsonben,"));
    query.add(QStringLiteral("(select count(*) from tproveniencia v where v.peldany=p.peldanyazon) as bejegyzes"));
    query.add(QStringLiteral("from tpeldany p left join tkonyvek k on k.konyvazon=p.konyv"));
    query.add(QStringLiteral("where p.muzealis is not null order by p.leltariszam"));
    std::vector<MuseumGradeCopy> copies;
    for (query.open(); !query.eof(); query.next()) {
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
        if (!query.isNull(QStringLiteral("ev")))
            copy.whereabouts = QStringLiteral("törölve (%1)")
                                   .arg(withdrawalListLabel(query.fieldInteger(QStringLiteral("ev")),
                                                            query.fieldInteger(QStringLiteral("sorszam"))));
        else if (!query.isNull(QStringLiteral("intezmeny")))
            copy.whereabouts = QStringLiteral("kiállításon: %1").arg(query.fieldText(QStringLiteral("intezmeny")));
        else if (query.fieldInteger(QStringLiteral("kolcsonben")) > 0)
            copy.whereabouts = QStringLiteral("kölcsönben");
        else
            copy.whereabouts = QStringLiteral("polcon");
        copy.provenanceMarks = query.fieldInteger(QStringLiteral("bejegyzes"));
        copies.push_back(std::move(copy));
    }
    query.close();
    return copies;
}

} // namespace rules
