// A grid's rows sorted by a click on a column's header, where the grid keeps them: the
// order of numbers, amounts, empty cells and Hungarian texts, the second click, rows
// put in and taken out at their place, and the values a window keeps beside the rows.

#include "ui/form.h"
#include "ui/gridsorter.h"
#include "ui/stringgrid.h"
#include "useractions.h"

#include <QHeaderView>
#include <QTest>

namespace {

// A shown window with a grid of two columns: the texts sorted, and each row's own name.
class SortedWindow {
public:
    explicit SortedWindow(ui::GridSorter::Unclicked unclicked = ui::GridSorter::Unclicked::AsFilled)
    {
        form.setOuterBounds({100, 100, 420, 300});
        grid = new ui::StringGrid(&form, QStringLiteral("lista"), {8, 8, 380, 250}, 2, 2);
        grid->setCaptions({QStringLiteral("Érték"), QStringLiteral("Név")});
        sorter = std::make_unique<ui::GridSorter>(*grid, unclicked);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the grid window was not shown");
    }

    // Rows "text=name", below the header.
    void fill(const QStringList& rows)
    {
        QList<QStringList> cells;
        for (const QString& row : rows)
            cells.append({row.section(u'=', 0, 0), row.section(u'=', 1)});
        grid->showRows(cells);
    }

    void clickHeader(int column) { user::clickHeader(*grid, column); }

    // The names, top to bottom; "-" where the grid shows it has no rows.
    QString names() const
    {
        if (grid->showsNoRows())
            return QStringLiteral("-");
        QStringList found;
        for (int row = grid->fixedRows(); row < grid->rowCount(); ++row)
            found.append(grid->cell(1, row));
        return found.join(u',');
    }

    ui::Form form{QStringLiteral("Form1")};
    ui::StringGrid* grid = nullptr;
    std::unique_ptr<ui::GridSorter> sorter;
};

} // namespace

class GridSorterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clicksOrderTheRows_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("names");
        QTest::newRow("numbers as numbers, an empty cell first")
            << QStringList{"10=a", "9=b", "=c", "100=d"} << QList<int>{0} << "c,b,a,d";
        QTest::newRow("amounts by their number")
            << QStringList{"1500 Ft=a", "900 Ft=b", "=c", "12000 Ft=d"} << QList<int>{0} << "c,b,a,d";
        QTest::newRow("numbers before texts") << QStringList{"polc=a", "12=b", "2=c"} << QList<int>{0} << "c,b,a";
        QTest::newRow("texts in Hungarian order, accents with their letters, cs after c")
            << QStringList{"Zsófia=a", "Csaba=b", "Ábel=c", "Cukor=d", "Abigél=e"} << QList<int>{0} << "c,e,d,b,a";
        QTest::newRow("the second click the other way round")
            << QStringList{"2=a", "3=b", "1=c"} << QList<int>{0, 0} << "b,a,c";
        QTest::newRow("a third click ascending again")
            << QStringList{"2=a", "3=b", "1=c"} << QList<int>{0, 0, 0} << "c,a,b";
        QTest::newRow("equal cells keep the order they had")
            << QStringList{"2=a", "1=b", "2=c", "1=d"} << QList<int>{0} << "b,d,a,c";
    }

    void clicksOrderTheRows()
    {
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, clicks);
        QFETCH(QString, names);
        SortedWindow window;
        window.fill(rows);
        for (const int column : clicks)
            window.clickHeader(column);
        QCOMPARE(window.names(), names);
        // The texts moved with their rows.
        for (int row = window.grid->fixedRows(); row < window.grid->rowCount(); ++row)
            QVERIFY(rows.contains(window.grid->cell(0, row) + u'=' + window.grid->cell(1, row)));
    }

    // Each step: "click C", "insert TEXT=NAME", "remove TEXT"; the names after each.
    void rowsPutInAndTakenOutAtTheirPlace_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("before any click, by the first column")
            << QStringList{"1=a", "5=b", "9=c"} << QStringList{"insert 6=d", "insert 0=e", "insert 10=f", "remove 5"}
            << QStringList{"a,b,d,c", "e,a,b,d,c", "e,a,b,d,c,f", "e,a,d,c,f"};
        QTest::newRow("sorted the other way round")
            << QStringList{"1=a", "5=b", "9=c"} << QStringList{"click 0", "click 0", "insert 6=d", "remove 9"}
            << QStringList{"a,b,c", "c,b,a", "c,d,b,a", "d,b,a"};
        QTest::newRow("sorted by another column, the key found all the same")
            << QStringList{"1=c", "5=a", "9=b"} << QStringList{"click 1", "insert 3=bb", "remove 5", "remove 7"}
            << QStringList{"a,b,c", "a,b,bb,c", "b,bb,c", "b,bb,c"};
        QTest::newRow("the last row taken out, and one put in again")
            << QStringList{"1=a"} << QStringList{"remove 1", "insert 2=b", "insert 1=a"}
            << QStringList{"-", "b", "a,b"};
    }

    void rowsPutInAndTakenOutAtTheirPlace()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, names);
        SortedWindow window;
        window.fill(rows);
        QStringList seen;
        for (const QString& step : steps) {
            const QString argument = step.section(u' ', 1);
            if (step.startsWith(u"click"))
                window.clickHeader(argument.toInt());
            else if (step.startsWith(u"insert"))
                window.sorter->insert({argument.section(u'=', 0, 0), argument.section(u'=', 1)});
            else
                window.sorter->remove(argument);
            seen.append(window.names());
        }
        QCOMPARE(seen, names);
    }

    // A window keeps a value a row beside the grid: it follows the rows' new order.
    void keptValuesFollowTheRows()
    {
        SortedWindow window;
        std::vector<int> ids{30, 10, 20};
        window.sorter->onReorder([&ids](const std::vector<int>& order) { ui::reorder(ids, order); });
        window.fill({"c=30", "a=10", "b=20"});
        window.clickHeader(0);
        QCOMPARE(ids, (std::vector<int>{10, 20, 30}));
        window.clickHeader(0);
        QCOMPARE(ids, (std::vector<int>{30, 20, 10}));
        for (int row = window.grid->fixedRows(); row < window.grid->rowCount(); ++row)
            QCOMPARE(window.grid->cell(1, row).toInt(), ids[std::size_t(row - window.grid->fixedRows())]);
    }

    // A fill after a click keeps the order chosen, or forgets it; a grid whose rows
    // stand by their first column is put so by a fill read in another order.
    void refillsKeepOrForgetTheOrder()
    {
        SortedWindow window;
        window.fill({"2=a", "1=b"});
        window.clickHeader(0);
        window.clickHeader(0);
        window.fill({"1=c", "3=d", "2=e"});
        window.sorter->sortAgain();
        QCOMPARE(window.names(), QStringLiteral("d,e,c"));
        QCOMPARE(window.grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        window.fill({"1=c", "3=d", "2=e"});
        window.sorter->forget();
        QCOMPARE(window.names(), QStringLiteral("c,d,e"));
        QCOMPARE(window.grid->horizontalHeader()->sortIndicatorSection(), -1);

        SortedWindow byNumber(ui::GridSorter::Unclicked::ByFirstColumn);
        byNumber.fill({"10=a", "2=b", "7=c"});
        byNumber.sorter->sortAgain();
        QCOMPARE(byNumber.names(), QStringLiteral("b,c,a"));
        byNumber.sorter->insert({QStringLiteral("5"), QStringLiteral("d")});
        QCOMPARE(byNumber.names(), QStringLiteral("b,d,c,a"));
    }
};

QTEST_MAIN(GridSorterTest)
#include "tst_gridsorter.moc"
