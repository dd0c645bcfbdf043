// How long listing every book takes, against one joined select that reads the same
// values once: booklist [BOOKS] (default 100000, with 2,000 authors and 500 publishers)
// on a throw-away embedded database. Best of three runs each.

#include "app/startup.h"
#include "app/tform1.h"
#include "db/query.h"
#include "ui/application.h"
#include "ui/combobox.h"
#include "ui/stringgrid.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// The foreign keys of the seeded books are computed from these counts, on the footing that a fresh
// table numbers its rows from 1 in the order they go in.
constexpr int authors = 2000;
constexpr int publishers = 500;

// The query comes by reference and has already run when its error is read here, so the message
// belongs to the call just checked.
void check(bool ok, const QSqlQuery& query)
{
    if (!ok)
        qFatal("%s", qPrintable(query.lastError().text()));
}

// Fills the tables through a connection of its own, in one transaction.
void seed(const QString& file, int books)
{
    // The connection's handle and its query live in the inner block, as Qt wants both gone before
    // removeDatabase() drops the name.
    const QString name = QStringLiteral("seed");
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        connection.setDatabaseName(file);
        if (!connection.open())
            qFatal("%s", qPrintable(connection.lastError().text()));
        QSqlQuery query(connection);
        // Without the transaction SQLite would commit each insert by itself, which costs a sync to
        // disk for every row.
        check(query.exec(QStringLiteral("begin")), query);
        check(query.prepare(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values (?, '1900', 'magyar')")), query);
        for (int author = 1; author <= authors; ++author) {
            // After exec() the next addBindValue() starts again at the first placeholder, so one
            // prepared statement serves the whole loop.
            query.addBindValue(QStringLiteral("Szerző %1").arg(author));
            check(query.exec(), query);
        }
        check(query.prepare(QStringLiteral("insert into kiado (kiadnev) values (?)")), query);
        for (int publisher = 1; publisher <= publishers; ++publisher) {
            query.addBindValue(QStringLiteral("Kiadó %1").arg(publisher));
            check(query.exec(), query);
        }
        check(query.prepare(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                           "values (?, ?, ?, ?, ?, '')")),
              query);
        for (int book = 1; book <= books; ++book) {
            query.addBindValue(QStringLiteral("Könyv %1").arg(book));
            // Book 1 gets author 2, second author 8, publisher 2 and the year 1801; book 2000
            // wraps round to author 1 in both places. The years stay within 1800 to 2019.
            query.addBindValue(book % authors + 1);
            query.addBindValue((book * 7) % authors + 1);
            query.addBindValue(book % publishers + 1);
            query.addBindValue(1800 + book % 220);
            check(query.exec(), query);
        }
        check(query.exec(QStringLiteral("commit")), query);
    }
    QSqlDatabase::removeDatabase(name);
}

// The shortest run counts, as the one least disturbed by other work on the machine and by caches
// still cold in the first round.
double bestOfThree(const std::function<void()>& run)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed());
    }
    return double(best) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    // Text that is no number gives 0 books, and the run then ends at the check for a joined select
    // that read nothing.
    const int books = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    // Sends Qt's standard paths to test folders, away from the user's own files; it has to come
    // before the program starts and asks for them.
    QStandardPaths::setTestModeEnabled(true);
    // Declared before the program, so the folder is removed only after the program is destroyed.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("vendira.sqlite"));
    const QString aliases = folder.filePath(QStringLiteral("aliases.ini"));
    {
        QFile alias(aliases);
        if (!alias.open(QIODevice::WriteOnly))
            qFatal("cannot write the alias file");
        alias.write(QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n").arg(file).toUtf8());
    }
    qputenv("VENDIRA_ALIASES", aliases.toLocal8Bit());

    Program program;
    TForm1& form = program.mainWindow();
    form.FormActivate();
    // The first statement connects and gives the empty file its tables.
    db::Query probe(QStringLiteral("probe"));
    probe.add(QStringLiteral("select count(*) as n from tkonyvek"));
    probe.open();
    probe.close();
    seed(file, books);

    const double joined = bestOfThree([] {
        db::Query query(QStringLiteral("joined"));
        query.add(QStringLiteral("select k.cim, a1.nev as nev1, a2.nev as nev2, p.kiadnev, k.kiadev, k.konyvazon,"));
        query.add(QStringLiteral("k.szerzo, k.szerzo2, k.kiado from tkonyvek k"));
        query.add(QStringLiteral("left join tszerzo a1 on a1.szerzoazon = k.szerzo"));
        query.add(QStringLiteral("left join tszerzo a2 on a2.szerzoazon = k.szerzo2"));
        query.add(QStringLiteral("left join kiado p on p.kiadazon = k.kiado"));
        query.open();
        const QStringList columns{QStringLiteral("cim"), QStringLiteral("nev1"), QStringLiteral("nev2"),
                                  QStringLiteral("kiadnev"), QStringLiteral("kiadev"), QStringLiteral("konyvazon"),
                                  QStringLiteral("szerzo"), QStringLiteral("szerzo2"), QStringLiteral("kiado")};
        // Counting characters makes the loop fetch every value as text and shows afterwards that
        // rows were read at all.
        qsizetype characters = 0;
        for (; !query.eof(); query.next()) {
            for (const QString& column : columns)
                characters += query.fieldText(column).size();
        }
        query.close();
        if (characters == 0)
            qFatal("the joined select read nothing");
    });

    form.keresesalapja->setItemIndex(5);
    const double listed = bestOfThree([&form] {
        form.kereses();
        form.tablazat->updateView();
    });
    // The grid holds one row more than there are books: 100000 books want 100001.
    if (form.tablazat->rowCount() != books + 1)
        qFatal("the list holds %d rows", form.tablazat->rowCount() - 1);

    // A ratio of 2 means that the book list took twice as long as the joined select.
    QTextStream(stdout) << books << " books: joined select " << joined << " ms, book list " << listed
                        << " ms, ratio " << listed / joined << Qt::endl;
    return 0;
}
