/*
 * Gives a test a register of its own on either engine. The constructor writes an alias file that
 * leads to a new database and only then makes the Database named by that alias. Statements and
 * selects go on to the testdb helpers, which are not handed the Database held here. The rows of
 * seed() refer to each other by id, so they count on empty tables and on the order of the inserts.
 */
#include "testregister.h"

#include "core/failure.h"
#include "db/database.h"

namespace dbtest {

TestRegister::TestRegister(Engine engine)
{
    if (engine == Engine::Sqlite) {
        m_aliases.writeAliases(testdb::sqliteAliases(m_aliases.path(QStringLiteral("register.sqlite"))));
    } else {
        m_aliases.writeAliases(testdb::postgresAliases(testdb::emptyPostgresDatabase()));
    }
    // Made last, because the alias it names has to be written before anything looks it up.
    m_database = std::make_unique<db::Database>(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                                                QStringList{QStringLiteral("USER NAME=ulmara")});
}

TestRegister::~TestRegister()
{
    // The Database goes before the alias directory it was opened through. This destructor also has
    // to stay in this file, where db::Database is a complete type, since the header only declares
    // it.
    m_database.reset();
}

QString failureOf(const std::function<void()>& action)
{
    // Only a Failure becomes text; an exception of another type passes on to the caller.
    try {
        action();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return QStringLiteral("(no failure)");
}

void TestRegister::execute(const QStringList& lines, const QVariantMap& bindings)
{
    testdb::runOnRegister(lines, bindings);
}

QStringList TestRegister::rows(const QStringList& lines, const QStringList& columns, const QVariantMap& bindings)
{
    return testdb::registerRows(lines, columns, bindings);
}

void TestRegister::seed()
{
    const QStringList author{
        QStringLiteral("INSERT INTO tszerzo (nev,szul,nemzetisege) VALUES (:nev,:szul,:nemzetisege)")};
    execute(author, {{"nev", "Jókai Mór"}, {"szul", "1825"}, {"nemzetisege", "magyar"}});
    execute(author, {{"nev", "Mikszáth Kálmán"}, {"szul", "1847"}, {"nemzetisege", "magyar"}});
    execute(author, {{"nev", "Čapek Karel"}, {"szul", ""}, {"nemzetisege", "cseh"}});
    const QStringList publisher{QStringLiteral("INSERT INTO kiado (kiadnev) VALUES (:kiadnev)")};
    execute(publisher, {{"kiadnev", "Móra"}});
    execute(publisher, {{"kiadnev", "Európa"}});
    const QStringList book{QStringLiteral("insert into tkonyvek (szerzo,szerzo2,cim,kiado,kiadev,leiras) "
                                          "values (:szerzo, :szerzo2, :cim, :kiado, :kiadev, :leiras)")};
    // Author 1 is Jókai and author 2 Mikszáth, by the order of the inserts above.
    execute(book,
            {{"szerzo", 1},
             {"szerzo2", 2},
             {"cim", "Az arany ember"},
             {"kiado", 1},
             {"kiadev", 1872},
             {"leiras", "regény"}});
    // The same author stands in both columns here, while the other two books name two different
    // ones.
    execute(book,
            {{"szerzo", 2}, {"szerzo2", 2}, {"cim", "A fekete város"}, {"kiado", 2}, {"kiadev", 1911}, {"leiras", ""}});
    execute(book,
            {{"szerzo", 3}, {"szerzo2", 1}, {"cim", "R.U.R."}, {"kiado", 2}, {"kiadev", 1920}, {"leiras", "dráma"}});
    const QStringList member{QStringLiteral("INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam) "
                                            "VALUES (:nev,:anyjanev,:cim,:telszam,:szemigszam)")};
    execute(
        member,
        {{"nev", "Kiss Anna"}, {"anyjanev", "Nagy Éva"}, {"cim", "Pécs"}, {"telszam", "06-1"}, {"szemigszam", "AB1"}});
    execute(member,
            {{"nev", "Tóth Béla"}, {"anyjanev", "Szabó Ida"}, {"cim", "Győr"}, {"telszam", ""}, {"szemigszam", "CD2"}});
    // Tóth Béla has R.U.R. out, so Kiss Anna is the member without a loan and books 1 and 2 are
    // in.
    execute({QStringLiteral("Insert into tkolcsonzes (tag,konyv) values (:tag,:konyv)")}, {{"tag", 2}, {"konyv", 3}});
}

} // namespace dbtest
