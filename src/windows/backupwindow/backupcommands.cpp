/*
 * Puts the dialogs around the backup module's work: choosing a file, asking, showing progress and
 * telling the outcome. Each command runs its body inside ui::guarded, on the connection
 * programRegister() looks up by name. An embedded register is told from a server's by
 * embeddedRegisterFile(), empty for a server; that decides the file type offered, whether
 * RestoreWindow opens and whether other copies of the program are looked for. A restore keeps a
 * strict order: rights, other copies, choice, check, question, other copies again, replacement.
 * The backup at closing reads the alias instead and disconnects before copying.
 */
#include "backupwindow/backupcommands.h"

#include "backup/automaticbackup.h"
#include "backup/backupfile.h"
#include "backup/registerbackup.h"
#include "backup/registerinvariants.h"
#include "backupwindow/backupprogress.h"
#include "backupwindow/restorewindow.h"
#include "core/failure.h"
#include "db/aliases.h"
#include "db/database.h"
#include "db/sqliteuse.h"
#include "settings/usersettings.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/guard.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace backupwindow {

namespace {

// The connection of the program's windows, whose register is backed up.
const QString programDatabase = QStringLiteral("vendira");
// The name backUpAtClose looks up in the aliases to learn the driver and the file without asking
// the connection.
const QString programAlias = QStringLiteral("_vendira");

db::Database& programRegister()
{
    return db::Database::named(programDatabase);
}

// Gives back an empty string when no file was chosen, which makeBackup takes as the end of the
// command. The suggestion is only a starting point, in the documents folder with today's date
// given to its name.
QString chooseBackupTarget(QWidget* parent, db::Database& database)
{
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(backup::suggestedBackupName(database, QDate::currentDate()));
    // The extension follows the kind of register: an embedded one is saved as .sqlite, a server's
    // as .dump. chooseBackupToRestore offers files by the same division, so the two must change
    // together.
    const bool embedded = !backup::embeddedRegisterFile(database).isEmpty();
    return ui::chooseSaveFile(parent, suggested,
                              embedded ? ui::FileKind{QStringLiteral("Biztonsági mentés"),
                                                      QStringLiteral("Mentés (*.sqlite)"), QStringLiteral("sqlite")}
                                       : ui::FileKind{QStringLiteral("Biztonsági mentés"),
                                                      QStringLiteral("Mentés (*.dump)"), QStringLiteral("dump")});
}

// A server's register has no list of automatic backups here, so it goes straight to the file
// dialog; an embedded one gets the list, which has its own way to any other file. Empty means
// nothing was picked, and the restore then ends with the register untouched.
QString chooseBackupToRestore(QWidget* parent, db::Database& database)
{
    const QString registerFile = backup::embeddedRegisterFile(database);
    if (registerFile.isEmpty())
        return ui::chooseOpenFile(
            parent, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            {QStringLiteral("Visszaállítás fájlból"), QStringLiteral("Mentések (*.dump);;Minden fájl (*)"), {}});
    RestoreWindow window(registerFile);
    window.showModal();
    // Returned by value, so the path is copied before the window that holds it is destroyed.
    return window.chosen();
}

// Builds the question from the counts of the chosen file, already read by checkBackup, and those
// of the register as it stands now. An empty answer from lostByRestoring speaks only of added
// rows, so both wordings still warn that changes and deletions since the backup are lost.
QString restoreQuestion(db::Database& database, const QString& file, const backup::RegisterCounts& kept)
{
    const QString lost = backup::lostByRestoring(database, file);
    // One arg() call with all three texts fills the places in a single pass; chained calls would
    // also replace a "%2" that happened to stand in the file's name.
    QString question = QStringLiteral("Visszaállítja a nyilvántartást ebből a mentésből?\n%1\n\n"
                                      "A mentésben: %2.\nMost a nyilvántartásban: %3.\n\n")
                           .arg(file, backup::countsText(kept), backup::countsText(backup::currentCounts(database)));
    question += lost.isEmpty()
        ? QStringLiteral("A mentés óta nem került új sor a nyilvántartásba, de minden azóta tett módosítás és törlés "
                         "elvész.")
        : QStringLiteral("Elvész, ami a mentés óta történt: %1, és minden azóta tett módosítás és törlés.").arg(lost);
    question += QStringLiteral("\n\nA mostani nyilvántartást a program előbb elmenti.");
    return question;
}

// Runs the work under a progress window, which is gone before the caller tells the
// outcome: a window left over, even one not shown yet, would come up over the answer
// and take its keys.
template <typename Work>
auto withProgress(QWidget* parent, const QString& text, Work work)
{
    // Lives exactly as long as the work: its destructor closes the dialog on return and on an
    // exception alike. The callback points into this object, so the work must not keep it for
    // later.
    BackupProgress progress(parent, text);
    return work(progress.callback());
}

// Another copy of the program on the same register would go on writing into the
// restored one as if nothing had happened.
void refuseWhileUsedElsewhere(db::Database& database)
{
    // Empty for a server's register, which therefore passes without a check. For an embedded one
    // the Failure leaves the guarded body of restoreBackup at once, before anything is replaced.
    const QString registerFile = backup::embeddedRegisterFile(database);
    if (!registerFile.isEmpty() && db::registerUsedElsewhere(registerFile))
        throw Failure(QStringLiteral("A nyilvántartást most a program egy másik példánya is használja (ezen vagy egy "
                                     "másik gépen), ezért nem állítható vissza. Zárja be a többi példányt, és próbálja "
                                     "újra. A nyilvántartás nem változott."));
}

} // namespace

void makeBackup(QWidget* parent)
{
    ui::guarded([parent] {
        db::Database& database = programRegister();
        const QString target = chooseBackupTarget(parent, database);
        if (target.isEmpty())
            return;
        // The notice below is reached only when backUpNow returned; a failure skips it and goes to
        // ui::guarded.
        const qint64 size =
            withProgress(parent, QStringLiteral("Biztonsági mentés készül…"), [&](const backup::Progress& progress) {
                return backup::backUpNow(database, target, progress);
            });
        ui::showNotice(QStringLiteral("A mentés elkészült: %1 (%2).")
                           .arg(QDir::toNativeSeparators(target), backup::sizeText(size)));
    });
}

// The result stays false on each early return and on a failure before the replacement, so the
// caller rereads its windows only when there is something new to read.
bool restoreBackup(QWidget* parent)
{
    bool restored = false;
    ui::guarded([parent, &restored] {
        db::Database& database = programRegister();
        // Asked for first, so that nobody picks a file and answers questions for a restore that
        // would be refused anyway.
        backup::requireRestoreRights(database);
        refuseWhileUsedElsewhere(database);
        const QString file = chooseBackupToRestore(parent, database);
        if (file.isEmpty())
            return;
        // Before the question, because the question quotes the counts found in the file.
        const backup::RegisterCounts kept = backup::checkBackup(database, file);
        if (!ui::askQuestion(restoreQuestion(database, file, kept)))
            return;
        // Again: another copy may have been started while the questions stood.
        refuseWhileUsedElsewhere(database);
        // The path where the register's former state was kept, named in the closing notice so that
        // the librarian can go back to it.
        const QString saved =
            withProgress(parent, QStringLiteral("Visszaállítás…"), [&](const backup::Progress& progress) {
                return backup::restoreBackup(database, file, QDateTime::currentDateTime(), progress);
            });
        if (const QString registerFile = backup::embeddedRegisterFile(database); !registerFile.isEmpty())
            db::tellRegisterRestored(registerFile);
        // Set before the notice is put together: should invariantsReport fail, the register has
        // been replaced all the same and the caller must still hear of it.
        restored = true;
        ui::showNotice(
            QStringLiteral("A nyilvántartás visszaállt a mentésből. A korábbi állapota itt maradt meg: %1.\n\n%2")
                .arg(QDir::toNativeSeparators(saved), backup::invariantsReport(database)));
    });
    return restored;
}

// Works in up to two passes: the first stops and reports when the register has far fewer rows than
// its newest backup, the second runs only after a "Yes" and lets the fewer rows through.
void backUpAtClose(QDate today)
{
    ui::guarded([today] {
        // Read from the alias rather than the connection: closing must not wait for a
        // server, nor fail because one is gone.
        const db::Alias alias = db::findAlias(programAlias);
        // A register on a server gets no backup at closing.
        if (alias.driver != QLatin1String("sqlite"))
            return;
        const QString registerFile = alias.setting(QStringLiteral("file"));
        // Nothing of the program holds the register while it is copied.
        programRegister().disconnect();
        // Shared by both passes, which differ only in fewerRows; each has a progress window of its
        // own, gone before the question appears. It has no parent window, as the program is
        // closing.
        const auto backUp = [&](backup::FewerRows fewerRows) {
            return withProgress(nullptr, QStringLiteral("A nyilvántartás biztonsági mentése…"),
                                [&](const backup::Progress& progress) {
                                    return backup::backUpAtClose(registerFile, today, keptDailyBackups(),
                                                                 keptMonthlyBackups(), progress, fewerRows);
                                });
        };
        const backup::AtCloseResult result = backUp(backup::FewerRows::Ask);
        // Every other outcome ends here without a word to the librarian.
        if (result.outcome != backup::AtClose::FarFewerRows)
            return;
        // An emptied register, or one made anew at the path, would push the good
        // backups out of the rotation day by day.
        if (ui::askQuestion(QStringLiteral("A nyilvántartásban most sokkal kevesebb sor van (%1), mint a legutóbbi "
                                           "biztonsági mentésben (%2; %3).\nMenti így is? A régebbi mentések közül "
                                           "a megőrzés szerint a legrégebbiek törlődnek.\n\n(Nem: most nem készül "
                                           "mentés, és minden eddigi megmarad.)")
                                .arg(result.rows)
                                .arg(result.rowsBackedUp)
                                .arg(QDir::toNativeSeparators(result.path))))
            backUp(backup::FewerRows::Allowed);
    });
}

} // namespace backupwindow
