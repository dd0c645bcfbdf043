/*
 * Carries out three commands: a backup on request, a restore, and the backup made at closing. Each
 * runs inside ui::guarded; the code here handles the dialogs and the order of steps, while the
 * backup namespace does the copying. Whether the register is an embedded file or on a server
 * decides the file type offered, how a backup is chosen, and whether closing makes one. An empty
 * path from a dialog means nothing was chosen, and the command ends without a change.
 */
#include "backupwindow/backupcommands.h"

#include "backup/automaticbackup.h"
#include "backup/backupfile.h"
#include "backup/registerbackup.h"
#include "backup/registerinvariants.h"
#include "backupwindow/backupprogress.h"
#include "backupwindow/restorewindow.h"
#include "db/aliases.h"
#include "db/database.h"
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
// The name under which the settings hold the connection's details; it differs from the
// connection's own name above by the underscore.
const QString programAlias = QStringLiteral("_vendira");

db::Database& programRegister()
{
    return db::Database::named(programDatabase);
}

QString chooseBackupTarget(QWidget* parent, db::Database& database)
{
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(backup::suggestedBackupName(database, QDate::currentDate()));
    const bool embedded = !backup::embeddedRegisterFile(database).isEmpty();
    return ui::chooseSaveFile(parent, suggested,
        embedded ? ui::FileKind {QStringLiteral("Biztonsági mentés"), QStringLiteral("Mentés (*.sqlite)"),
            QStringLiteral("sqlite")}
                 : ui::FileKind {
                     QStringLiteral("Biztonsági mentés"), QStringLiteral("Mentés (*.dump)"), QStringLiteral("dump")});
}

// An embedded register has its own window for choosing a backup, built from the register's path.
// For a server there is no such path, so the user picks a file, starting in the documents folder.
QString chooseBackupToRestore(QWidget* parent, db::Database& database)
{
    const QString registerFile = backup::embeddedRegisterFile(database);
    if (registerFile.isEmpty())
        return ui::chooseOpenFile(parent, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            {QStringLiteral("Visszaállítás fájlból"), QStringLiteral("Mentések (*.dump);;Minden fájl (*)"), {}});
    RestoreWindow window(registerFile);
    window.showModal();
    return window.chosen();
}

QString restoreQuestion(db::Database& database, const QString& file, const backup::RegisterCounts& kept)
{
    const QString lost = backup::lostByRestoring(database, file);
    // All three values go into one arg call, which fills the places in a single pass. With chained
    // calls, a file name containing "%2" would itself be filled in with the counts.
    QString question = QStringLiteral("Visszaállítja a nyilvántartást ebből a mentésből?\n%1\n\n"
                                      "A mentésben: %2.\nMost a nyilvántartásban: %3.\n\n")
                           .arg(file, backup::countsText(kept), backup::countsText(backup::currentCounts(database)));
    // Both wordings warn that changes and deletions made since the backup are lost; only the
    // mention of new rows depends on the text in lost.
    question += lost.isEmpty()
        ? QStringLiteral("A mentés óta nem került új sor a nyilvántartásba, de minden azóta tett módosítás és törlés "
                         "elvész.")
        : QStringLiteral("Elvész, ami a mentés óta történt: %1, és minden azóta tett módosítás és törlés.").arg(lost);
    question += QStringLiteral("\n\nA mostani nyilvántartást a program előbb elmenti.");
    return question;
}

} // namespace

void makeBackup(QWidget* parent)
{
    ui::guarded([parent] {
        db::Database& database = programRegister();
        const QString target = chooseBackupTarget(parent, database);
        if (target.isEmpty())
            return;
        // Made only once a target is chosen, so the progress does not appear behind the file
        // dialog.
        BackupProgress progress(parent, QStringLiteral("Biztonsági mentés készül…"));
        const qint64 size = backup::backUpNow(database, target, progress.callback());
        ui::showNotice(QStringLiteral("A mentés elkészült: %1 (%2).")
                           .arg(QDir::toNativeSeparators(target), backup::sizeText(size)));
    });
}

// The rights are checked before the user is asked to pick a file, and the file is checked before
// the question, which quotes its counts. Nothing is replaced until the user says Yes. The result
// is true only if the restore itself ran to its end; giving up at a dialog leaves it false.
bool restoreBackup(QWidget* parent)
{
    bool restored = false;
    ui::guarded([parent, &restored] {
        db::Database& database = programRegister();
        backup::requireRestoreRights(database);
        const QString file = chooseBackupToRestore(parent, database);
        if (file.isEmpty())
            return;
        const backup::RegisterCounts kept = backup::checkBackup(database, file);
        if (!ui::askQuestion(restoreQuestion(database, file, kept)))
            return;
        BackupProgress progress(parent, QStringLiteral("Visszaállítás…"));
        const QString saved = backup::restoreBackup(database, file, QDateTime::currentDateTime(), progress.callback());
        // Set before the notice is put together: if the report on the restored register fails, the
        // caller must still learn that the contents were replaced.
        restored = true;
        ui::showNotice(QStringLiteral("A nyilvántartás visszaállt a mentésből. A korábbi állapota itt maradt meg: %1.\n\n%2")
                           .arg(QDir::toNativeSeparators(saved), backup::invariantsReport(database)));
    });
    return restored;
}

void backUpAtClose(QDate today)
{
    ui::guarded([today] {
        // Read from the alias rather than the connection: closing must not wait for a
        // server, nor fail because one is gone.
        const db::Alias alias = db::findAlias(programAlias);
        // Only an embedded register is backed up at closing; with any other driver the function
        // ends here, before the connection is touched.
        if (alias.driver != QLatin1String("sqlite"))
            return;
        const QString registerFile = alias.setting(QStringLiteral("file"));
        // Nothing of the program holds the register while it is copied.
        programRegister().disconnect();
        BackupProgress progress(nullptr, QStringLiteral("A nyilvántartás biztonsági mentése…"));
        backup::backUpAtClose(registerFile, today, keptDailyBackups(), keptMonthlyBackups(), progress.callback());
    });
}

} // namespace backupwindow
