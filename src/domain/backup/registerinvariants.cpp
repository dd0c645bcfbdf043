/*
 * Runs a fixed list of queries over the register and turns each row they return into a sentence
 * naming an inventory number. Each query selects only what breaks its rule, so no rows means the
 * rule holds. The sentences are gathered into one report, in the order of the rules and then by
 * number.
 */
#include "backup/registerinvariants.h"

#include "db/database.h"
#include "db/query.h"

#include <QStringList>

namespace backup {

namespace {

struct Invariant {
    QString faultRows; // one row a fault, its inventory number as "szam"
    QString fault; // the sentence for one, "%1" the number
};

// The query must give an integer column "szam". Rows 12 and 40 become two sentences, one with each
// number in place of "%1".
QStringList faultsOf(db::Database& database, const Invariant& invariant)
{
    db::Query query(QStringLiteral("invariants"), database.name());
    query.add(invariant.faultRows);
    query.open();
    QStringList faults;
    for (; !query.eof(); query.next())
        faults.append(invariant.fault.arg(query.fieldInteger(QStringLiteral("szam"))));
    query.close();
    return faults;
}

} // namespace

QString invariantsReport(db::Database& database)
{
    // A row in tkolcsonzes counts as a copy still out, so a copy with two such rows makes a group
    // of 2 and one fault. The last query compares each copy with the one tleltariszamok records
    // for the same number, and reports the number when they differ.
    static const std::vector<Invariant> invariants{
        {QStringLiteral("select p.leltariszam as szam from tkolcsonzes k join tpeldany p on p.peldanyazon = k.peldany "
                        "group by p.leltariszam having count(*) > 1 order by p.leltariszam"),
         QStringLiteral("a(z) %1 leltári számú példány egyszerre több kölcsönzésben is kint van")},
        {QStringLiteral("select p.leltariszam as szam from tkolcsonzes k join tpeldany p on p.peldanyazon = k.peldany "
                        "join ttorlesijegyzek_tetel t on t.peldany = p.peldanyazon order by p.leltariszam"),
         QStringLiteral("a(z) %1 leltári számú példány törölt, mégis kölcsönben van")},
        {QStringLiteral("select leltariszam as szam from tpeldany group by leltariszam having count(*) > 1 "
                        "order by leltariszam"),
         QStringLiteral("a(z) %1 leltári szám több példányé is")},
        {QStringLiteral("select p.leltariszam as szam from tpeldany p join tleltariszamok l "
                        "on l.leltariszam = p.leltariszam and l.peldany <> p.peldanyazon order by p.leltariszam"),
         QStringLiteral("a(z) %1 leltári számot a nyilvántartás korábban egy másik példánynak adta")},
    };
    QStringList faults;
    for (const Invariant& invariant : invariants)
        faults += faultsOf(database, invariant);
    // This sentence names the rules checked, so a rule added to the list above has to be added
    // here as well.
    if (faults.isEmpty())
        return QStringLiteral("A nyilvántartás ellenőrzése rendben: egy példány legfeljebb egy kölcsönzésben van kint, "
                              "törölt példány nincs kölcsönben, és minden leltári szám egyetlen példányé.");
    return QStringLiteral("A nyilvántartás ellenőrzése hibát talált, kérjük, javítsa: %1.")
        .arg(faults.join(QStringLiteral("; ")));
}

} // namespace backup
