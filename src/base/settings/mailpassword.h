#pragma once

#include <QString>

#include <optional>

// The mail login's password, kept in the desktop's keyring (the Secret Service or
// KWallet) under the login's name. Where no keyring answers, it is kept in this run's
// memory only and asked again the next time. It is never written to the settings file
// nor to any log.
namespace mailpassword {

enum class Kept { InKeyring, InMemoryOnly };

Kept keep(const QString& login, const QString& password);

// The password for the login, from this run's memory or the keyring; none where
// neither has one.
std::optional<QString> find(const QString& login);

} // namespace mailpassword
