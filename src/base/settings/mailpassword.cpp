#include "settings/mailpassword.h"

#include <QEventLoop>
#include <QHash>
#include <QMutex>

#include <qt6keychain/keychain.h>

namespace mailpassword {

namespace {

const QString service = QStringLiteral("vendira-ertesites");

// The passwords of this run, by login: where the keyring failed, and so that the
// keyring is asked once a run.
QHash<QString, QString>& remembered()
{
    static QHash<QString, QString> passwords;
    return passwords;
}

QMutex& guard()
{
    static QMutex mutex;
    return mutex;
}

// A keyring job run to its end: the jobs answer by a signal, from the desktop's bus.
bool finished(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    // Never the settings file, even where the keyring is missing.
    job.setInsecureFallback(false);
    // A keyring that cannot be reached may answer inside start(), before the loop runs:
    // a loop started after its quit would wait for ever.
    QEventLoop loop;
    bool answered = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&loop, &answered] {
        answered = true;
        loop.quit();
    });
    job.start();
    if (!answered)
        loop.exec();
    return job.error() == QKeychain::NoError;
}

} // namespace

Kept keep(const QString& login, const QString& password)
{
    {
        const QMutexLocker locker(&guard());
        remembered().insert(login, password);
    }
    QKeychain::WritePasswordJob job(service);
    job.setKey(login);
    job.setTextData(password);
    return finished(job) ? Kept::InKeyring : Kept::InMemoryOnly;
}

std::optional<QString> find(const QString& login)
{
    {
        const QMutexLocker locker(&guard());
        if (const auto known = remembered().constFind(login); known != remembered().cend())
            return *known;
    }
    QKeychain::ReadPasswordJob job(service);
    job.setKey(login);
    if (!finished(job))
        return std::nullopt;
    const QMutexLocker locker(&guard());
    remembered().insert(login, job.textData());
    return job.textData();
}

} // namespace mailpassword
