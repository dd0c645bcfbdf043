#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>

// How many requests each client may make: a bucket per address that fills at the rate
// and holds a burst of twice that, so a reader paging along is never stopped while a
// client that floods the server is answered at once with a refusal and costs no search.
class ClientLimit {
public:
    // Requests a second per client; 0 lets every request through (behind a reverse
    // proxy, where every request comes from the proxy and the proxy limits).
    explicit ClientLimit(int perSecond);

    // Whether the client may make a request now, counting it.
    bool admit(const QHostAddress& client);

private:
    struct Bucket {
        double tokens = 0;
        qint64 filledAt = 0;
    };
    int m_perSecond;
    QElapsedTimer m_clock;
    QHash<QHostAddress, Bucket> m_buckets;
};
