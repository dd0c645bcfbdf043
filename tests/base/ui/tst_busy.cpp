// A handler that fills a list for more than a second shows that the program works:
// a busy cursor and a window counting the rows, gone when the handler ends.

#include "ui/form.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"
#include "useractions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QTest>
#include <QThread>

// The single test runs twice, once for each data row. What it sees while the handler runs is kept
// in locals and judged after the click has returned.
class BusyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void longFillShowsBusyUntilItEnds_data()
    {
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<bool>("busySeen");
        // 300 ms and 1400 ms lie on either side of the delay after which the busy signs are due,
        // so a change of that delay must keep it between the two.
        QTest::newRow("a quick fill shows nothing") << 300 << false;
        QTest::newRow("a slow fill shows its progress") << 1400 << true;
    }

    void longFillShowsBusyUntilItEnds()
    {
        QFETCH(int, milliseconds);
        QFETCH(bool, busySeen);
        ui::Form window(QStringLiteral("Form1"));
        window.setOuterBounds({100, 100, 540, 340});
        auto* grid = new ui::StringGrid(&window, QStringLiteral("tablazat"), {16, 16, 400, 200}, 2, 3);
        auto* button =
            new ui::Button(&window, QStringLiteral("KeresButton1"), {16, 260, 75, 25}, QStringLiteral("Keresés"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool cursorSeen = false;
        QString progressSeen;
        int rows = 0;
        // The handler does not return to the event loop while it fills, so cursor and window have
        // to be looked for in here; after the click both must be gone.
        button->onClick([&] {
            QElapsedTimer clock;
            clock.start();
            for (int row = 1; clock.elapsed() < milliseconds; ++row) {
                // The text is written before the row count covers it: for row 3 the grid still has
                // 3 rows, 0 to 2, and gets its fourth on the next line.
                grid->setCell(0, row, QStringLiteral("könyv %1").arg(row));
                grid->setRowCount(row + 1);
                rows = row;
                if (row % 64 == 0)
                    QThread::usleep(500);
                if (const QCursor* cursor = QApplication::overrideCursor())
                    cursorSeen = cursorSeen || cursor->shape() == Qt::WaitCursor;
                if (auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()))
                    progressSeen = progress->findChild<QLabel*>()->text();
            }
        });

        user::click(*button);

        QCOMPARE(cursorSeen, busySeen);
        // In the quick run the text stays empty, so startsWith gives false and matches busySeen.
        QCOMPARE(progressSeen.startsWith(QStringLiteral("Betöltés folyamatban… ")), busySeen);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(grid->rowCount(), rows + 1);
        QCOMPARE(grid->cell(0, rows), QStringLiteral("könyv %1").arg(rows));
    }
};

QTEST_MAIN(BusyTest)
#include "tst_busy.moc"
