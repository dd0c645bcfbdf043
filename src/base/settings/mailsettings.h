#pragma once

#include "mail/smtpsender.h"

#include <QList>
#include <QString>

#include <optional>

// The e-mail notices' settings, kept with the user's others: the SMTP server, the
// sender's address, and when notices go. The password is not among them: it is kept
// by mailpassword.h.

constexpr int usualSmtpPort = 587;

// The server as set, its password empty.
mail::Server mailServer();
void setMailServer(const mail::Server& server);

// "STARTTLS", "TLS", "nincs": the security as the settings window offers it.
QString securityName(mail::Security security);
mail::Security securityNamed(const QString& name);

QString senderAddress();
void setSenderAddress(const QString& address);

// A loan is told of its due day so many days before it; 0 tells none.
constexpr int mostDaysBeforeDue = 30;
constexpr int usualDaysBeforeDue = 3;
int daysBeforeDue();
void setDaysBeforeDue(int days);

// The days past due at which an overdue loan is reminded: "1, 14, 30" at first.
QList<int> overdueStages();
void setOverdueStages(const QList<int>& stages);
// "1, 14, 30" read as the stages, none where a part is not a number from 1 to 365.
std::optional<QList<int>> stagesFromText(const QString& text);
QString stagesText(const QList<int>& stages);

// Whether the notices due are sent once a day as the program starts, in their window;
// not at first.
bool sendsNoticesAtStart();
void setSendsNoticesAtStart(bool sends);
