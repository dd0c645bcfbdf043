/*
 * Turns the stored entries of the mail notices into checked values and back. Each function opens
 * the same user settings anew and caches nothing, so a change is seen at the next read. Entries
 * that are missing or cannot be read give the usual values, while numbers out of range are handled
 * setting by setting.
 */
#include "settings/mailsettings.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString hostKey = QStringLiteral("ertesites/kiszolgalo");
const QString portKey = QStringLiteral("ertesites/port");
const QString securityKey = QStringLiteral("ertesites/biztonsag");
const QString loginKey = QStringLiteral("ertesites/felhasznalo");
const QString senderKey = QStringLiteral("ertesites/felado");
const QString daysBeforeKey = QStringLiteral("ertesites/lejaratElott");
const QString stagesKey = QStringLiteral("ertesites/felszolitasok");
const QString atStartKey = QStringLiteral("ertesites/inditaskor");

// QSettings cannot be copied or moved: the object is built directly in the caller's place, and
// returning a named local here would not compile.
QSettings userSettings()
{
    return QSettings(QStringLiteral("vendira"), QStringLiteral("vendira"));
}

} // namespace

QString securityName(mail::Security security)
{
    switch (security) {
    case mail::Security::None:
        return QStringLiteral("nincs");
    case mail::Security::Tls:
        return QStringLiteral("TLS");
    case mail::Security::StartTls:
        // STARTTLS shares the return after the switch, which also answers for a value outside the
        // enumeration.
        break;
    }
    return QStringLiteral("STARTTLS");
}

mail::Security securityNamed(const QString& name)
{
    if (name == QStringLiteral("nincs"))
        return mail::Security::None;
    if (name == QStringLiteral("TLS"))
        return mail::Security::Tls;
    // A missing or unknown name means STARTTLS, so a damaged entry does not turn encryption off.
    // The comparison is case-sensitive: "tls" ends here too.
    return mail::Security::StartTls;
}

mail::Server mailServer()
{
    const QSettings settings = userSettings();
    mail::Server server;
    server.host = settings.value(hostKey).toString();
    bool isNumber = false;
    const int port = settings.value(portKey).toInt(&isNumber);
    // A port out of range is replaced, not clamped: 70000 reads as 587, not as 65535.
    server.port = isNumber && port >= 1 && port <= 65535 ? port : usualSmtpPort;
    server.security = securityNamed(settings.value(securityKey).toString());
    server.login = settings.value(loginKey).toString();
    return server;
}

void setMailServer(const mail::Server& server)
{
    QSettings settings = userSettings();
    settings.setValue(hostKey, server.host.trimmed());
    // Writing does clamp, so 70000 is stored as 65535.
    settings.setValue(portKey, std::clamp(server.port, 1, 65535));
    settings.setValue(securityKey, securityName(server.security));
    settings.setValue(loginKey, server.login.trimmed());
}

QString senderAddress()
{
    return userSettings().value(senderKey).toString();
}

void setSenderAddress(const QString& address)
{
    userSettings().setValue(senderKey, address.trimmed());
}

int daysBeforeDue()
{
    bool isNumber = false;
    const int days = userSettings().value(daysBeforeKey).toInt(&isNumber);
    // A stored 0 is kept as a choice, 45 becomes 30, and only a missing or non-numeric entry gives
    // 3.
    return isNumber ? std::clamp(days, 0, mostDaysBeforeDue) : usualDaysBeforeDue;
}

void setDaysBeforeDue(int days)
{
    userSettings().setValue(daysBeforeKey, std::clamp(days, 0, mostDaysBeforeDue));
}

std::optional<QList<int>> stagesFromText(const QString& text)
{
    QList<int> stages;
    // Empty parts are skipped, so "30,,1,1" gives 1 and 30, and an empty text gives an empty list,
    // not none. A part of spaces alone is not skipped: it fails as a number and rejects the whole
    // text.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int days = part.trimmed().toInt(&isNumber);
        if (!isNumber || days < 1 || days > 365)
            return std::nullopt;
        if (!stages.contains(days))
            stages.append(days);
    }
    std::sort(stages.begin(), stages.end());
    return stages;
}

QString stagesText(const QList<int>& stages)
{
    QStringList parts;
    for (const int days : stages)
        parts.append(QString::number(days));
    return parts.join(QStringLiteral(", "));
}

QList<int> overdueStages()
{
    const QSettings settings = userSettings();
    // Tested first because a missing entry would read as empty text, and so as a list without
    // stages, which is a valid choice.
    if (!settings.contains(stagesKey))
        return {1, 14, 30};
    return stagesFromText(settings.value(stagesKey).toString()).value_or(QList<int>{1, 14, 30});
}

void setOverdueStages(const QList<int>& stages)
{
    // The stages must lie between 1 and 365: a single one outside makes the whole list read back
    // as 1, 14, 30.
    userSettings().setValue(stagesKey, stagesText(stages));
}

bool sendsNoticesAtStart()
{
    return userSettings().value(atStartKey, false).toBool();
}

void setSendsNoticesAtStart(bool sends)
{
    userSettings().setValue(atStartKey, sends);
}
