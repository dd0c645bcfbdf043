/*
 * Maps an engine's error code to a Hungarian sentence that tells the librarian what to do. Both
 * engines share the one function, which tells a SQLSTATE from a SQLite number by its form. A code
 * without advice gives empty text, and engineMessage then shows the engine's words alone.
 */
#include "db/engineerror.h"

namespace db {

QString librarianSentence(const QString& code)
{
    bool numbered = false;
    const int number = code.toInt(&numbered);
    // The length is tested as well because a SQLSTATE may be all digits: "53100" converts to a
    // number and would otherwise be read as a SQLite code. An empty code does not convert and
    // gives empty text.
    if (!numbered || code.size() == 5)
        return code == QLatin1String("53100")
            ? QStringLiteral("A kiszolgáló lemeze megtelt: amit most rögzített, nem került be. Szóljon a "
                             "rendszergazdának, hogy szabadítson fel helyet, majd próbálja újra.")
            : QString();
    // SQLite keeps the primary code in the low byte of an extended one: 778 is 3 * 256 + 10, so it
    // is handled as 10.
    switch (number & 0xff) {
    case 13: // SQLITE_FULL
        return QStringLiteral("A lemez megtelt: amit most rögzített, nem került be a nyilvántartásba. Szabadítson fel "
                              "helyet a lemezen (töröljön vagy vigyen el fájlokat), majd próbálja újra.");
    case 8: // SQLITE_READONLY
        return QStringLiteral(
            "A nyilvántartás fájlja nem írható: amit most rögzített, nem került be. Ellenőrizze, hogy "
            "a fájl megvan-e, és Ön írhatja-e a fájlt és a mappáját, majd próbálja újra.");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral(
            "A nyilvántartás fájlja, vagy a mellé írt naplófájl nem nyitható meg. Ellenőrizze, hogy "
            "a fájl megvan-e, és Ön írhatja-e a mappáját (a lemez nem telt-e meg), majd próbálja újra.");
    case 10: // SQLITE_IOERR
        return QStringLiteral("A lemez nem olvasható vagy írható: amit most rögzített, nem került be. Ellenőrizze a "
                              "lemezt (kihúzták-e, megtelt-e), majd próbálja újra.");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("A nyilvántartás fájlja sérült. Állítsa vissza a legutóbbi biztonsági mentésből "
                              "(Fájl / Visszaállítás…), és szóljon a rendszergazdának.");
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("A nyilvántartást egy másik program tartja zárolva; próbálja újra később.");
    default:
        return QString();
    }
}

} // namespace db
