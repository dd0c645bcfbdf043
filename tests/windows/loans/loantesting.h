#pragma once

// What the tests of the loans' dates share: a small library with dated loans, the
// user's settings kept in a folder of the test's own, and what a librarian sees of a
// loan row beyond its texts.

#include "modalscript.h"
#include "programfixture.h"
#include "useractions.h"

#include "loans/overdueloans.h"
#include "mainwindow/tform1.h"
#include "settingswindow/settingswindow.h"

#include "loans/loanspage.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QDate>
#include <QHelpEvent>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolTip>

#include <functional>

namespace loantesting {

// Members 1 (Kiss Anna, 72/123-456) and 2 (Tóth Béla, 62/555-111), books 1 ("Az arany
// ember") and 2 ("Szent Péter esernyője"); no loan.
inline void seedLibrary(ProgramFixture& program)
{
    program.run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) values "
                               "('Kiss Anna', 'Nagy Erzsébet', 'Pécs', '72/123-456', 'AB123456')"));
    program.run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) values "
                               "('Tóth Béla', 'Szabó Ilona', 'Szeged', '62/555-111', 'CD654321')"));
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '1825', '')"));
    program.run(QStringLiteral("insert into kiado (kiadnev) values ('Móra')"));
    program.run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values "
                               "('Az arany ember', 1, 1, 1, 1872, '')"));
    program.run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values "
                               "('Szent Péter esernyője', 1, 1, 1, 1895, '')"));
}

// A loan recorded on the day, as another program records it; an invalid date leaves
// the loan without one.
inline void lendOn(ProgramFixture& program, int member, int book, QDate lent)
{
    const QString date =
        lent.isValid() ? QStringLiteral("'%1'").arg(lent.toString(Qt::ISODate)) : QStringLiteral("null");
    program.run(QStringLiteral("insert into tkolcsonzes (tag, konyv, kolcsdatum) values (%1, %2, %3)")
                    .arg(member)
                    .arg(book)
                    .arg(date));
}

// The loan dates as stored, in the order of the loans, "<null>" for none.
inline QStringList storedDates(ProgramFixture& program)
{
    return program.rows(QStringLiteral("select kolcsdatum from tkolcsonzes order by kolcsazon"),
                        {QStringLiteral("kolcsdatum")});
}

// Runs statements on an SQLite file through a connection of the test's own.
template <typename Action>
void withSqliteFile(const QString& file, Action action)
{
    const QString name = QStringLiteral("loantesting-file");
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        connection.setDatabaseName(file);
        if (!connection.open())
            qFatal("cannot open %s", qPrintable(file));
        action(connection);
    }
    QSqlDatabase::removeDatabase(name);
}

inline void runOn(QSqlDatabase& connection, const QStringList& statements)
{
    for (const QString& statement : statements) {
        QSqlQuery query(connection);
        if (!query.exec(statement))
            qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    }
}

// Runs a file of statements with psql, as the administrator's guide tells the administrator to.
inline void runPostgresFile(const QString& database, const QString& file)
{
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), testdb::postgresHost(), QStringLiteral("-p"),
                QString::number(testdb::postgresPort()), QStringLiteral("-U"), QStringLiteral("ulmara"),
                QStringLiteral("-d"), database, QStringLiteral("-f"), file});
    if (!psql.waitForFinished() || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(file), psql.readAllStandardError().constData());
}

// The user's settings live in a folder of their own, empty at first, for the object's
// lifetime: the tests never touch the settings of whoever runs them.
class TemporarySettings {
public:
    TemporarySettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    }

private:
    QTemporaryDir m_folder;
};

// The tooltip shown when the mouse rests on the cell; empty when none shows.
inline QString toolTipAt(ui::StringGrid& grid, int column, int row)
{
    grid.updateView();
    const QModelIndex cell = grid.cellIndex(column, row);
    grid.scrollTo(cell);
    const QPoint centre = grid.visualRect(cell).center();
    QHelpEvent hover(QEvent::ToolTip, centre, grid.viewport()->mapToGlobal(centre));
    QApplication::sendEvent(grid.viewport(), &hover);
    const QString shown = hover.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// Whether the row shows letters in red. The row must not be the current one, whose
// letters take the selection's colour.
inline bool drawnInRed(ui::StringGrid& grid, int row)
{
    grid.updateView();
    const QModelIndex cell = grid.cellIndex(0, row);
    grid.scrollTo(cell);
    const QRect cellArea = grid.visualRect(cell);
    const QRect rowArea(0, cellArea.top(), grid.viewport()->width(), cellArea.height());
    const QImage image = grid.viewport()->grab(rowArea).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 160 && colour.green() < 90 && colour.blue() < 90)
                return true;
        }
    }
    return false;
}

// Opens the overdue list from the loans grid's context menu (the loans page shown),
// acts in it while it is up, and closes it with its button.
inline void withOverdueList(TForm1& form, const std::function<void(OverdueLoansWindow&)>& action)
{
    ModalScript script([&action](QWidget& modal) {
        auto& window = dynamic_cast<OverdueLoansWindow&>(modal);
        action(window);
        user::click(*window.bezarButton);
    });
    user::chooseMenuEntry(user::rightClickCell(*form.loans->kolcsonzes, 0, 1), QStringLiteral("Lejárt kölcsönzések…"));
    QVERIFY(script.ran());
    QVERIFY(!script.leftOpen());
}

// Opens "Beállítások…" from the main window's menu bar (Alt+B), lets the action fill
// the window, and presses "OK".
inline void withSettings(TForm1& form, const std::function<void(SettingsWindow&)>& action)
{
    ModalScript script([&action](QWidget& modal) {
        auto& window = dynamic_cast<SettingsWindow&>(modal);
        action(window);
        user::click(*window.okButton);
    });
    user::pressShortcut(form, Qt::Key_B, Qt::AltModifier);
    QVERIFY(script.ran());
    QVERIFY(!script.leftOpen());
}

// Replaces the text of a box as a user does: all of it chosen and deleted, then the
// new text typed.
inline void retype(ui::Edit& edit, const QString& text)
{
    user::pressKey(edit, Qt::Key_A, Qt::ControlModifier);
    user::pressKey(edit, Qt::Key_Backspace);
    user::type(edit, text);
}

} // namespace loantesting
