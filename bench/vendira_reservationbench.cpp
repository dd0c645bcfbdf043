// The reservations' list at 10,000 reservations (1,000 titles, 9,000 waiting in their
// lines, 1,000 copies held), as the window fills it, against the engine's own C
// client running the list's statements and copying every row's texts out. The two
// take turns and the medians are compared.
//   vendira_reservationbench sqlite
//   vendira_reservationbench postgresql HOST PORT

#include "benchsupport.h"
#include "enginebound.h"

#include "db/database.h"
#include "loans/reservationswindow.h"
#include "rules/loandates.h"
#include "ui/stringgrid.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <stdexcept>

namespace {

// Fills a register with reservations, then times the reservations window filling its list against
// the engine's client reading the same statements. The PostgreSQL database is dropped and made
// anew, while SQLite gets a file in a temporary folder; from there both engines take the same path
// through seed and the timed turns. The statements are collected from the window's own fill, so
// the bound follows the list when its queries change. The constant sets both the rows seeded and
// the rows the list must show at the end.
constexpr int reservationCount = 10000;

// The statement goes in front of the engine's message, since the long generated inserts are hard
// to tell apart by the error alone.
void run(QSqlQuery& query, const QString& statement)
{
    if (!query.exec(statement))
        throw std::runtime_error((statement + u'\n' + query.lastError().text()).toStdString());
}

// Member i reserves title 1 + i % 1000; every tenth holds copy i / 10 of its title.
void seed(db::Database& database, QDate today)
{
    QSqlDatabase& connection = database.connection();
    connection.transaction();
    QSqlQuery query(connection);
    // A pattern for a table n of the numbers 1 to %1, which lets one statement insert thousands of
    // rows on either engine. The condition stops the recursion: with 1000, the last step turns 999
    // into 1000.
    const QString numbers =
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ");
    run(query,
        QStringLiteral("insert into tkonyvek (cim) ") + numbers.arg(1000)
            + QStringLiteral("select 'Könyv ' || i from n"));
    run(query,
        QStringLiteral("insert into tagok (nev) ") + numbers.arg(reservationCount)
            + QStringLiteral("select 'Olvasó ' || i from n"));
    // Copy i goes to the title that reservation 10 * i asks for, so the update below can pair them
    // by number alone. Copy 123 belongs to title 1 + 1230 % 1000 = 231, and reservation 1230 is
    // for title 231 too.
    run(query,
        QStringLiteral("insert into tpeldany (konyv, leltariszam) ") + numbers.arg(1000)
            + QStringLiteral("select 1 + (10 * i) % 1000, i from n"));
    // The formulas take i for the member's id and for the reservation's own id, which holds only
    // in an empty register that numbers its rows from 1 in order.
    run(query,
        QStringLiteral("insert into telojegyzes (tag, konyv) ") + numbers.arg(reservationCount)
            + QStringLiteral("select i, 1 + i % 1000 from n"));
    QSqlQuery held(connection);
    // The division is between integers and exact, as only multiples of ten are touched:
    // reservation 1230 gets copy 123. That marks 1,000 reservations as held and leaves 9,000
    // waiting.
    held.prepare(QStringLiteral("update telojegyzes set allapot='félretéve', peldany=elojegyzesazon / 10, "
                                "atveheto=:nap where elojegyzesazon % 10 = 0"));
    held.bindValue(QStringLiteral(":nap"), loanDateValue(today.addDays(5)));
    if (!held.exec())
        throw std::runtime_error(held.lastError().text().toStdString());
    connection.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which chooses its platform plugin when constructed; offscreen
    // lets the window work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList arguments = application.arguments().mid(1);
    // value(0) gives an empty string when there are no arguments, so a bare call reaches the usage
    // text instead of reading past the list.
    const bool onPostgres = arguments.value(0) == u"postgresql";
    if (!(arguments == QStringList{QStringLiteral("sqlite")} || (onPostgres && arguments.size() == 3))) {
        QTextStream(stderr) << "usage: vendira_reservationbench sqlite\n"
                               "       vendira_reservationbench postgresql HOST PORT\n";
        return 2;
    }
    const QDate today = QDate::currentDate();
    const QTemporaryDir scratch;
    QStringList parameters;
    if (onPostgres) {
        const QString host = arguments[1];
        const int port = arguments[2].toInt();
        const QString name = QStringLiteral("vendira_reservationbench");
        // Sent through another database, as PostgreSQL cannot drop the one a session is connected
        // to. The force option ends sessions still open on the old database, which would otherwise
        // block the drop.
        bench::administer(host, port, QStringLiteral("vendira"),
                          {QStringLiteral("drop database if exists %1 with (force)").arg(name),
                           QStringLiteral("create database %1").arg(name)});
        // The new database starts without the register's tables, so they are made before seed
        // needs them.
        bench::administer(host, port, name, {}, bench::Schema::Make);
        bench::writeAliases(scratch.filePath(QStringLiteral("aliases.ini")),
                            QStringLiteral("[_vendira]\ndriver=postgresql\nhost=%1\nport=%2\ndatabase=%3\n")
                                .arg(host)
                                .arg(port)
                                .arg(name));
        parameters = {QStringLiteral("USER NAME=ulmara")};
    } else {
        bench::writeAliases(scratch.filePath(QStringLiteral("aliases.ini")),
                            QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n")
                                .arg(scratch.filePath(QStringLiteral("register.sqlite"))));
    }
    db::Database database(QStringLiteral("vendira"), QStringLiteral("_vendira"), parameters);
    seed(database, today);
    // Runs after seed has committed, so the planner has figures for the full tables from the first
    // turn on. VACUUM cannot run inside a transaction.
    if (onPostgres)
        bench::administer(arguments[1], arguments[2].toInt(), QStringLiteral("vendira_reservationbench"),
                          {QStringLiteral("vacuum analyze telojegyzes, tkonyvek_adat, tagok_adat, tpeldany_adat")});

    ReservationsWindow window(database, today);
    // The view catching up with the rows counts too, as it does in the other lists' figures.
    const auto fill = [&window] {
        window.fill();
        window.elojegyzesek->updateView();
    };
    // An untimed first fill, so that costs met only once do not fall on the first turn.
    fill();
    const auto statements = bench::statementsOf(fill);
    const int runs = bench::runsWanted(7);
    std::vector<double> program;
    std::vector<double> bound;
    qsizetype rows = 0;
    // Taking turns spreads a slow spell of the machine over both sides, where two separate blocks
    // could charge it to one.
    for (int turn = 0; turn < runs; ++turn) {
        program.push_back(bench::milliseconds(fill));
        bound.push_back(
            bench::milliseconds([&] { rows = bench::readThroughEngine(database.connection(), statements); }));
    }
    // The heading rows are not reservations and are taken off. A list cut short would make the
    // program's time look better than it is, so the bench stops without printing figures.
    const int listed = window.elojegyzesek->rowCount() - window.elojegyzesek->fixedRows();
    if (listed != reservationCount)
        throw std::runtime_error("the list does not show every reservation");
    const double programMs = bench::median(program);
    const double boundMs = bench::median(bound);
    QTextStream(stdout) << "the reservations' list, " << listed << " rows (" << rows << " read by the bound) on "
                        << arguments[0] << ", median of " << runs << " turns\n"
                        << "the window's list      " << QString::number(programMs, 'f', 1) << " ms\n"
                        << "bound, engine's client " << QString::number(boundMs, 'f', 1) << " ms\n"
                        << "ratio                  " << QString::number(programMs / boundMs, 'f', 2) << Qt::endl;
    return 0;
}
