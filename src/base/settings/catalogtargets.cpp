/*
 * Keeps the library catalogues to search and the time limit of a search in the user's QSettings.
 * Until a list has been saved, catalogTargets() answers the shipped one; after that, what
 * setCatalogTargets() wrote, even an empty list. Checking is separate: saving stores what it is
 * given, so a caller who wants faults refused asks catalogTargetFault() first. Reader and writer
 * must agree on the key names and protocol words, or saved lists read back wrong.
 */
#include "settings/catalogtargets.h"

#include <QSettings>
#include <QUrl>

#include <algorithm>

namespace {

// These two names decide where QSettings keeps the values; with others, saved lists would no
// longer be found.
const QString catalogOrganisation = QStringLiteral("vendira");
const QString catalogApplication = QStringLiteral("vendira");
const QString targetsKey = QStringLiteral("katalogusok/celok");
const QString timeoutKey = QStringLiteral("katalogusok/idokorlat");

// The stored word for a protocol; catalogTargets() compares with the same "sru" when reading.
QString protocolName(CatalogProtocol protocol)
{
    return protocol == CatalogProtocol::Sru ? QStringLiteral("sru") : QStringLiteral("z3950");
}

} // namespace

// The first fault found, as a sentence to show, or nullopt where there is none. Only the fields of
// the target's own protocol are checked: a Z39.50 target may have a faulty web address, and an SRU
// one an empty host.
std::optional<QString> catalogTargetFault(const CatalogTarget& target)
{
    if (target.name.trimmed().isEmpty())
        return QStringLiteral("A katalógusnak nincs neve.");
    if (target.protocol == CatalogProtocol::Z3950) {
        if (target.host.trimmed().isEmpty())
            return QStringLiteral("„%1”: a kiszolgáló neve vagy címe üres.").arg(target.name);
        // Spaces around the name are forgiven, those inside it are not; a slash means that a web
        // address or a path was typed in place of a host.
        if (target.host.trimmed().contains(u' ') || target.host.contains(u'/'))
            return QStringLiteral("„%1”: a kiszolgáló neve nem lehet „%2”.").arg(target.name, target.host);
        if (target.port < lowestCatalogPort || target.port > highestCatalogPort)
            return QStringLiteral("„%1”: a port %2 és %3 közötti szám, nem %4.")
                .arg(target.name)
                .arg(lowestCatalogPort)
                .arg(highestCatalogPort)
                .arg(target.port);
        if (target.database.trimmed().isEmpty())
            return QStringLiteral("„%1”: az adatbázis neve üres.").arg(target.name);
        return std::nullopt;
    }
    const QUrl url(target.url.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")))
        return QStringLiteral("„%1”: „%2” nem http:// vagy https:// kezdetű webcím.").arg(target.name, target.url);
    return std::nullopt;
}

std::vector<CatalogTarget> shippedCatalogTargets()
{
    // The national library's Z39.50 target as other library systems list it; its
    // keeper's own page for it was not at hand, so the administrator checks it.
    CatalogTarget oszk;
    oszk.name = QStringLiteral("Országos Széchényi Könyvtár");
    oszk.protocol = CatalogProtocol::Z3950;
    oszk.host = QStringLiteral("amicus.oszk.hu");
    oszk.port = 1616;
    oszk.database = QStringLiteral("ANY");
    oszk.recordSyntax = QStringLiteral("usmarc");
    oszk.characterSet = QStringLiteral("utf-8");
    // Carries the doubt told above along with the target, and is saved and read back with it.
    oszk.toBeChecked = true;
    return {oszk};
}

std::vector<CatalogTarget> catalogTargets()
{
    QSettings settings(catalogOrganisation, catalogApplication);
    // The array's size is written even when it is 0, so its presence tells a list emptied on
    // purpose from one never saved.
    if (!settings.contains(targetsKey + QStringLiteral("/size")))
        return shippedCatalogTargets();
    std::vector<CatalogTarget> targets;
    const int count = settings.beginReadArray(targetsKey);
    for (int index = 0; index < count; ++index) {
        settings.setArrayIndex(index);
        CatalogTarget target;
        target.name = settings.value(QStringLiteral("nev")).toString();
        // Any word but "sru", a missing one too, reads as Z39.50.
        target.protocol = settings.value(QStringLiteral("protokoll")).toString() == QStringLiteral("sru")
            ? CatalogProtocol::Sru
            : CatalogProtocol::Z3950;
        target.host = settings.value(QStringLiteral("kiszolgalo")).toString();
        // Where a key is missing, the target's own initial value stays; the record syntax and
        // schema below work the same way.
        target.port = settings.value(QStringLiteral("port"), target.port).toInt();
        target.database = settings.value(QStringLiteral("adatbazis")).toString();
        target.recordSyntax = settings.value(QStringLiteral("rekordszintaxis"), target.recordSyntax).toString();
        target.url = settings.value(QStringLiteral("webcim")).toString();
        target.recordSchema = settings.value(QStringLiteral("rekordsema"), target.recordSchema).toString();
        target.characterSet = settings.value(QStringLiteral("karakterkeszlet")).toString();
        // An entry without this key counts as chosen, and one without the next as needing no
        // check.
        target.chosen = settings.value(QStringLiteral("valasztott"), true).toBool();
        target.toBeChecked = settings.value(QStringLiteral("ellenorizendo"), false).toBool();
        targets.push_back(target);
    }
    settings.endArray();
    return targets;
}

void setCatalogTargets(const std::vector<CatalogTarget>& targets)
{
    QSettings settings(catalogOrganisation, catalogApplication);
    // The old list goes first, since writing replaces only the entries it reaches: saving 3
    // targets over 5 would leave the keys of the fourth and fifth behind.
    settings.remove(targetsKey);
    settings.beginWriteArray(targetsKey, int(targets.size()));
    for (int index = 0; index < int(targets.size()); ++index) {
        const CatalogTarget& target = targets[std::size_t(index)];
        // Must precede the values, as it decides which entry the keys below belong to.
        settings.setArrayIndex(index);
        settings.setValue(QStringLiteral("nev"), target.name);
        settings.setValue(QStringLiteral("protokoll"), protocolName(target.protocol));
        settings.setValue(QStringLiteral("kiszolgalo"), target.host);
        settings.setValue(QStringLiteral("port"), target.port);
        settings.setValue(QStringLiteral("adatbazis"), target.database);
        settings.setValue(QStringLiteral("rekordszintaxis"), target.recordSyntax);
        settings.setValue(QStringLiteral("webcim"), target.url);
        settings.setValue(QStringLiteral("rekordsema"), target.recordSchema);
        settings.setValue(QStringLiteral("karakterkeszlet"), target.characterSet);
        settings.setValue(QStringLiteral("valasztott"), target.chosen);
        settings.setValue(QStringLiteral("ellenorizendo"), target.toBeChecked);
    }
    settings.endArray();
}

int catalogTimeout()
{
    const QSettings settings(catalogOrganisation, catalogApplication);
    bool isNumber = false;
    const int value = settings.value(timeoutKey).toInt(&isNumber);
    // A missing or non-numeric value gives the usual limit, while a number out of range is brought
    // to the nearer bound, so callers get a usable limit whatever the settings hold.
    return isNumber ? std::clamp(value, shortestCatalogTimeout, longestCatalogTimeout) : usualCatalogTimeout;
}

void setCatalogTimeout(int seconds)
{
    // Clamped before storing as well, so a value out of range is silently changed and reads back
    // as the bound.
    QSettings(catalogOrganisation, catalogApplication)
        .setValue(timeoutKey, std::clamp(seconds, shortestCatalogTimeout, longestCatalogTimeout));
}
