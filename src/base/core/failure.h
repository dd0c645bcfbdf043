#pragma once

#include <QString>

#include <stdexcept>

// A failure the user is shown as it stands: the database's own message, the data
// layer's, or a conversion's. Handlers never catch it; the control layer shows it.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};
