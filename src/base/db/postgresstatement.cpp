#include "db/postgresstatement.h"

#include "core/failure.h"
#include "db/engineerror.h"

#include <libpq-fe.h>

#include <cerrno>

#include <poll.h>

namespace db {

namespace {

constexpr Oid int4Oid = 23;
// The engine's code for a lock timeout.
constexpr char lockNotAvailable[] = "55P03";

// libpq numbers its parameters: every "?" outside a quoted text or name becomes "$n".
QByteArray numbered(const QString& statement)
{
    const QByteArray text = statement.toUtf8();
    QByteArray result;
    result.reserve(text.size() + 16);
    int number = 0;
    char quote = 0;
    for (const char c : text) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            result += '$' + QByteArray::number(++number);
            continue;
        }
        result += c;
    }
    return result;
}

// The words Qt's driver gives a failure, so that a message reads the same on either path.
QString libpqMessage(pg_conn* connection, const PGresult* result)
{
    QString message = QString::fromUtf8(PQerrorMessage(connection));
    if (result)
        message += QStringLiteral("(%1)").arg(QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)));
    return message.trimmed();
}

[[noreturn]] void silent()
{
    throw Failure(QStringLiteral("Az adatbázis-kiszolgáló %1 másodperce nem válaszol; a kapcsolata megszakadt.")
                      .arg(postgresSilenceMilliseconds / 1000));
}

// Waits until the socket is ready for the events or fails; the server's silence ends it.
void await(pg_conn* connection, short events)
{
    pollfd socket{PQsocket(connection), events, 0};
    int ready = 0;
    do
        ready = ::poll(&socket, 1, postgresSilenceMilliseconds);
    while (ready < 0 && errno == EINTR);
    if (ready == 0)
        silent();
}

void send(pg_conn* connection)
{
    for (;;) {
        const int flushed = PQflush(connection);
        if (flushed == 0)
            return;
        if (flushed < 0)
            throw Failure(libpqMessage(connection, nullptr));
        await(connection, POLLIN | POLLOUT);
        if (!PQconsumeInput(connection))
            throw Failure(libpqMessage(connection, nullptr));
    }
}

void receive(pg_conn* connection)
{
    while (PQisBusy(connection)) {
        await(connection, POLLIN);
        if (!PQconsumeInput(connection))
            return; // PQgetResult then tells what broke
    }
}

struct ResultFree {
    void operator()(PGresult* result) const { PQclear(result); }
};
using OwnedResult = std::unique_ptr<PGresult, ResultFree>;

bool succeeded(const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY;
}

} // namespace

std::unique_ptr<PostgresResult> runOnPostgres(pg_conn* connection, const QString& statement,
                                              const std::vector<QVariant>& values)
{
    std::vector<QByteArray> texts;
    std::vector<Oid> types;
    std::vector<const char*> pointers;
    texts.reserve(values.size());
    for (const QVariant& value : values) {
        // An integer goes typed, as Qt's driver writes it as a number; a text goes
        // untyped, as Qt's quoted literal does, and takes the type its place needs.
        const bool integer = value.typeId() == QMetaType::Int;
        texts.push_back(integer ? QByteArray::number(value.toInt()) : value.toString().toUtf8());
        types.push_back(integer ? int4Oid : 0);
    }
    // A value bound as none goes as SQL's NULL.
    for (std::size_t i = 0; i < texts.size(); ++i)
        pointers.push_back(values[i].isNull() ? nullptr : texts[i].constData());

    if (!PQsendQueryParams(connection, numbered(statement).constData(), int(values.size()), types.data(),
                           pointers.data(), nullptr, nullptr, 0))
        throw Failure(libpqMessage(connection, nullptr));
    send(connection);

    // One statement gives one result; the first failure is the one to tell.
    OwnedResult kept;
    for (;;) {
        receive(connection);
        OwnedResult next(PQgetResult(connection));
        if (!next)
            break;
        if (!kept || succeeded(kept.get()))
            kept = std::move(next);
    }
    if (!kept)
        throw Failure(libpqMessage(connection, nullptr));
    if (!succeeded(kept.get())) {
        const char* const code = PQresultErrorField(kept.get(), PG_DIAG_SQLSTATE);
        QString message = withPrivilegeSentence(libpqMessage(connection, kept.get()), QString::fromLatin1(code));
        if (const QString sentence = librarianSentence(QString::fromLatin1(code)); !sentence.isEmpty())
            message.prepend(sentence + u'\n');
        if (qstrcmp(code, lockNotAvailable) == 0)
            message.prepend(QStringLiteral("A bejegyzést egy másik program tartja zárolva; próbálja újra később.\n"));
        throw Failure(message);
    }
    return std::make_unique<PostgresResult>(kept.release());
}

} // namespace db
