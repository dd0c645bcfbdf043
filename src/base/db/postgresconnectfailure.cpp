/*
 * Turns the text of a failed PostgreSQL connect into one Hungarian sentence for the librarian. A
 * refused password is handled first, since its advice depends on where the password came from.
 * Other texts go through an ordered table of patterns, where the first match decides, and a text
 * that fits none gets a general sentence. Nothing is kept between calls but the patterns and
 * sentences, built once at first use.
 */
#include "db/postgresconnectfailure.h"

#include "db/aliases.h"

#include <QRegularExpression>

namespace db {

namespace {

// One row of the table: the pattern is searched for anywhere in the engine's text, with case
// counting, and the sentence is returned as it stands.
struct Reading {
    QRegularExpression pattern;
    QString sentence;
};

// Where the password that the server refused came from: libpq names its password
// file; else the alias gave it, or else the environment did.
QString wrongPassword(const QString& engineText, bool aliasGivesPassword)
{
    // The group stops at the next quote, so a text ending in: password retrieved from file
    // "/home/x/.pgpass" gives just /home/x/.pgpass for the sentence.
    static const QRegularExpression passwordFile(QStringLiteral("password retrieved from file \"([^\"]*)\""));
    const QRegularExpressionMatch file = passwordFile.match(engineText);
    if (file.hasMatch())
        return QStringLiteral("Hibás jelszó: javítsa a %1 fájlban.").arg(file.captured(1));
    if (aliasGivesPassword)
        return QStringLiteral("Hibás jelszó: javítsa az aliasfájlban (%1).").arg(aliasFilePath());
    return QStringLiteral("Hibás jelszó: javítsa a PGPASSWORD környezeti változóban.");
}

} // namespace

QString postgresConnectSentence(const QString& engineText, bool aliasGivesPassword)
{
    // Must come before the table: its broader "authentication failed" pattern would also match a
    // refused password and blame pg_hba.conf.
    if (engineText.contains(u"password authentication failed"))
        return wrongPassword(engineText, aliasGivesPassword);

    // In this order: libpq adds "Is the server running" to every failed attempt to
    // reach the server, also when the network did not lead there.
    static const Reading readings[] = {
        {QRegularExpression(QStringLiteral("no password supplied")),
         QStringLiteral("Nincs megadva jelszó: írja be a ~/.pgpass fájlba.")},
        {QRegularExpression(QStringLiteral("(Peer|Ident) authentication failed")),
         QStringLiteral("A kiszolgáló a helyi kapcsolaton nem engedi be a felhasználót: írja be az aliasfájlba a "
                        "host=localhost sort.")},
        {QRegularExpression(QStringLiteral("no pg_hba.conf entry|authentication failed")),
         QStringLiteral("A kiszolgáló erről a gépről nem engedi be a felhasználót: a rendszergazda engedélyezze a "
                        "pg_hba.conf fájlban.")},
        {QRegularExpression(QStringLiteral("role \"[^\"]*\" does not exist")),
         QStringLiteral("A felhasználó nincs meg a kiszolgálón: javítsa a nevét, vagy a rendszergazda hozza létre.")},
        {QRegularExpression(QStringLiteral("database \"[^\"]*\" does not exist")),
         QStringLiteral("Az adatbázis nincs meg a kiszolgálón: javítsa a nevét az aliasfájlban, vagy a rendszergazda "
                        "hozza létre.")},
        {QRegularExpression(QStringLiteral("could not translate host name")),
         QStringLiteral("Az adatbázis-kiszolgáló gépét nem ismeri a hálózat: javítsa a gép nevét az aliasfájlban.")},
        {QRegularExpression(QStringLiteral("the database system is (starting up|shutting down|in recovery mode|"
                                           "not yet accepting connections)")),
         QStringLiteral("Az adatbázis-kiszolgáló éppen indul vagy leáll: próbálja újra néhány perc múlva.")},
        {QRegularExpression(QStringLiteral("too many (clients|connections)|remaining connection slots are reserved")),
         QStringLiteral("Az adatbázis-kiszolgáló most nem fogad több kapcsolatot: próbálja újra később.")},
        {QRegularExpression(
             QStringLiteral("No route to host|Network is unreachable|Connection timed out|timeout expired")),
         QStringLiteral("Az adatbázis-kiszolgáló gépe nem érhető el: ellenőrizze a hálózatot és a gép nevét az "
                        "aliasfájlban.")},
        {QRegularExpression(QStringLiteral("Connection refused|Is the server running")),
         QStringLiteral("Az adatbázis-kiszolgáló nem érhető el: ellenőrizze, hogy fut-e, és hogy az aliasfájlban jó "
                        "gép és port áll-e.")},
    };
    // Narrow patterns must stand above broad ones. "Peer authentication failed for user" fits both
    // the Peer|Ident row and the later "authentication failed" row; the earlier one wins and
    // advises host=localhost.
    for (const Reading& reading : readings) {
        if (reading.pattern.match(engineText).hasMatch())
            return reading.sentence;
    }
    // Reached by an empty text too, as each pattern needs some letters to match. The sentence
    // speaks of a message below it, so the caller has to show the engine's own text after it.
    return QStringLiteral("Nem sikerült kapcsolódni az adatbázis-kiszolgálóhoz: a rendszergazda az alábbi üzenetből "
                          "látja az okát.");
}

} // namespace db
