/*
 * Runs local servers for catalogue searches: Zebra over indexes built in a temporary folder, YAZ's
 * yaz-ztest beside it, and a plain TCP server that closes each connection it accepts. The
 * CatalogServers constructor writes the configuration, converts and indexes the records, then
 * starts the two servers in turn and waits until their ports accept. The first failure ends this
 * work and leaves its text in m_failure. The programs run with m_folder as their working folder,
 * which is what the relative names in arguments and configuration refer to. Ports are chosen by
 * the kernel on the loopback interface.
 */
#include "catalogservers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The macro has to be a string literal, since the compiler joins it with the folder's name.
const QString testData = QStringLiteral(VENDIRA_TEST_DATA "/catalogsearch");
// Used twice in start(), for the process to start and then for its port to accept, so one server
// may take up to 30 seconds before it is given up.
constexpr int startSeconds = 15;
// Indexing the benchmark's 100,000 records takes a while.
constexpr int indexSeconds = 600;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // write() returns the number of bytes taken, or -1, so a short write counts as a failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where Debian keeps Zebra's filters: under the machine's multiarch folder.
QString zebraModules()
{
    // The usual folders are tried first.
    for (const QString& pattern : {QStringLiteral("/usr/lib/x86_64-linux-gnu"),
                                   QStringLiteral("/usr/lib/aarch64-linux-gnu"), QStringLiteral("/usr/lib")}) {
        const QString folder = pattern + QStringLiteral("/idzebra-2.0/modules");
        if (QDir(folder).exists())
            return folder;
    }
    // Then each folder directly under /usr/lib, which finds the multiarch names of other machines,
    // such as arm-linux-gnueabihf.
    for (const QString& entry : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = QStringLiteral("/usr/lib/%1/idzebra-2.0/modules").arg(entry);
        if (QDir(folder).exists())
            return folder;
    }
    // Empty when no folder has the modules, which prepareZebra() turns into a failure.
    return {};
}

sockaddr_in loopback(int port)
{
    // The braces zero the whole structure. Port and address must be in network byte order, hence
    // htons() and htonl(). Port 0 is allowed and lets bind() choose a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A socket closed with its owner.
class Socket {
public:
    Socket()
        : m_descriptor(::socket(AF_INET, SOCK_STREAM, 0))
    {
    }
    ~Socket()
    {
        // socket() gives -1 on failure, and then there is nothing to close.
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    // A copy would close the same descriptor a second time, when its number might already belong
    // to something else.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

bool accepts(int port)
{
    // The connection is dropped again on return, as the question is just whether anybody listens.
    // If no socket could be made, connect() fails on the -1 and the answer is false.
    const Socket socket;
    const sockaddr_in address = loopback(port);
    return ::connect(socket.descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

} // namespace

// An empty path means the records of the test data. Another path replaces the UTF-8 set alone, and
// the MARC-8 set stays. yaz-marcdump is run in m_folder, so a relative path would be looked up
// there and not in the caller's folder.
CatalogServers::CatalogServers(QString utf8Records)
    : m_utf8Records(utf8Records.isEmpty() ? testData + QStringLiteral("/utf8-records.xml") : std::move(utf8Records))
{
    if (!m_folder.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return;
    }
    if (!prepareZebra())
        return;
    // The number is needed before the server runs, because it is written into yazgfs.xml.
    m_zebraPort = refusedPort();
    const QString listen = QStringLiteral("tcp:127.0.0.1:%1").arg(m_zebraPort);
    // arg() fills %1 in the listen element, so a percent sign followed by a digit elsewhere in
    // this text would be taken for a placeholder as well.
    const QByteArray gfs = QStringLiteral("<yazgfs>\n"
                                          "  <listen id=\"loopback\">%1</listen>\n"
                                          "  <server id=\"zebra\" listenref=\"loopback\">\n"
                                          "    <config>zebra.cfg</config>\n"
                                          "    <cql2rpn>/usr/share/yaz/etc/pqf.properties</cql2rpn>\n"
                                          // MARCXML as an SRU service sends it: the stored
                                          // record turned by YAZ, without Zebra's own data.
                                          "    <retrievalinfo>\n"
                                          "      <retrieval syntax=\"usmarc\"/>\n"
                                          "      <retrieval syntax=\"xml\" name=\"marcxml\"\n"
                                          "                 identifier=\"info:srw/schema/1/marcxml-v1.1\">\n"
                                          "        <backend syntax=\"usmarc\" name=\"F\">\n"
                                          "          <marc inputformat=\"marc\" outputformat=\"marcxml\"\n"
                                          "                inputcharset=\"utf-8\"/>\n"
                                          "        </backend>\n"
                                          "      </retrieval>\n"
                                          "    </retrievalinfo>\n"
                                          "  </server>\n"
                                          "</yazgfs>\n")
                               .arg(listen)
                               .toUtf8();
    if (!writeFile(m_folder.filePath(QStringLiteral("yazgfs.xml")), gfs)) {
        m_failure = QStringLiteral("cannot write yazgfs.xml");
        return;
    }
    // The port passed last must be the one written into yazgfs.xml, since start() knocks on it to
    // learn whether the server is up.
    if (!start(
            m_zebra, QStringLiteral("zebrasrv"),
            {QStringLiteral("-l"), QStringLiteral("zebrasrv.log"), QStringLiteral("-f"), QStringLiteral("yazgfs.xml")},
            m_zebraPort))
        return;
    // Asked for after zebrasrv has begun to listen, so the kernel cannot give out the same port
    // again.
    m_ztestPort = refusedPort();
    // The last step, so its result need not be looked at: a failure is already in m_failure and
    // nothing follows that would have to be skipped.
    start(m_ztest, QStringLiteral("yaz-ztest"),
          {QStringLiteral("-l"), QStringLiteral("yaz-ztest.log"), QStringLiteral("tcp:127.0.0.1:%1").arg(m_ztestPort)},
          m_ztestPort);
}

CatalogServers::~CatalogServers()
{
    // Runs before the members are destroyed, so the servers are stopped while their folder is
    // still there. Each is asked to end and gets 3 seconds before it is killed. One that was not
    // started is NotRunning and is passed over.
    for (QProcess* process : {&m_zebra, &m_ztest}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }
}

QString CatalogServers::sruUrl(const QString& database) const
{
    // The database is the path of the address. prepareZebra() builds two of them, Default and
    // Marc8.
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_zebraPort).arg(database);
}

// Nothing listens on the port returned, so a connection to it is refused. The constructor uses the
// same numbers for the servers it is about to start. Returns 0 on failure.
int CatalogServers::refusedPort()
{
    // The kernel's choice of a free port, given back as the socket closes.
    const Socket socket;
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // Binding to port 0 makes the kernel choose, and getsockname() then writes the chosen number
    // back into address.
    if (::bind(socket.descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(socket.descriptor(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool CatalogServers::prepareZebra()
{
    const QString modules = zebraModules();
    if (modules.isEmpty()) {
        m_failure = QStringLiteral("Zebra's modules are not installed (idzebra-2.0)");
        return false;
    }
    // Zebra's stock MARC 21 rules index no ISBN, and read records as Latin-1.
    const QByteArray stock = readFile(QStringLiteral("/usr/share/idzebra-2.0/tab/marc21.abs"));
    // The rules written below are made from this file, so without it there is nothing to go on
    // with.
    if (stock.isEmpty()) {
        m_failure = QStringLiteral("Zebra's marc21.abs is not installed (idzebra-2.0-common)");
        return false;
    }
    QByteArray utf8Rules = stock;
    // The new lines go directly after the attset line: the records' encoding, and an index on
    // field 020$a, where MARC 21 keeps the ISBN.
    utf8Rules.replace("\nattset bib1.att", "\nattset bib1.att\nencoding utf-8\nmelm 020$a\t\tISBN");
    QByteArray marc8Rules = stock;
    marc8Rules.replace("\nattset bib1.att", "\nattset bib1.att\nencoding marc8\nmelm 020$a\t\tISBN");
    // The second set of rules needs a name of its own. It matches the file marc21marc8.abs and the
    // record type given to zebraidx for the Marc8 database.
    marc8Rules.replace("\nname marc21", "\nname marc21marc8");
    // The profile path begins with the working folder, so the marc21.abs written here is found
    // before the stock file of the same name. recordType holds for the Default database, and the
    // Marc8 run replaces it with -t.
    const QByteArray config = QStringLiteral("profilePath: .:/usr/share/idzebra-2.0/tab\n"
                                             "modulePath: %1\n"
                                             "attset: bib1.att\n"
                                             "attset: explain.att\n"
                                             "recordType: grs.marcxml.marc21\n"
                                             "register: ./register:2G\n"
                                             "lockDir: ./lock\n"
                                             "setTmpDir: ./tmp\n"
                                             "keyTmpDir: ./tmp\n"
                                             "encoding: utf-8\n")
                                  .arg(modules)
                                  .toUtf8();
    // MARC-8 as YAZ writes it takes accents only as combining marks.
    const QByteArray marc8Source = QString::fromUtf8(readFile(testData + QStringLiteral("/marc8-records.xml")))
                                       .normalized(QString::NormalizationForm_D)
                                       .toUtf8();
    // The folders named in the configuration for the register, the locks and the temporary files.
    for (const char* folder : {"register", "lock", "tmp"})
        QDir(m_folder.path()).mkpath(QString::fromLatin1(folder));
    if (!writeFile(m_folder.filePath(QStringLiteral("marc21.abs")), utf8Rules)
        || !writeFile(m_folder.filePath(QStringLiteral("marc21marc8.abs")), marc8Rules)
        || !writeFile(m_folder.filePath(QStringLiteral("zebra.cfg")), config)
        || !writeFile(m_folder.filePath(QStringLiteral("string.chr")),
                      readFile(testData + QStringLiteral("/string.chr")))
        || !writeFile(m_folder.filePath(QStringLiteral("marc8-records.xml")), marc8Source)) {
        m_failure = QStringLiteral("cannot write Zebra's configuration");
        return false;
    }
    // Each record file has to be converted before it can be indexed, and the first failure skips
    // the rest, with run() having noted the reason. The option 9=32 puts a blank, character 32, at
    // leader position 9, which is how MARC 21 marks a record as MARC-8.
    return run(QStringLiteral("yaz-marcdump"),
               {QStringLiteral("-i"), QStringLiteral("marcxml"), QStringLiteral("-o"), QStringLiteral("marc"),
                m_utf8Records},
               QStringLiteral("utf8.mrc"))
        && run(QStringLiteral("yaz-marcdump"),
               {QStringLiteral("-i"), QStringLiteral("marcxml"), QStringLiteral("-o"), QStringLiteral("marc"),
                QStringLiteral("-f"), QStringLiteral("utf-8"), QStringLiteral("-t"), QStringLiteral("marc8"),
                QStringLiteral("-l"), QStringLiteral("9=32"), QStringLiteral("marc8-records.xml")},
               QStringLiteral("marc8.mrc"))
        && run(QStringLiteral("zebraidx"),
               {QStringLiteral("-c"), QStringLiteral("zebra.cfg"), QStringLiteral("-d"), QStringLiteral("Default"),
                QStringLiteral("update"), QStringLiteral("utf8.mrc")})
        && run(QStringLiteral("zebraidx"),
               {QStringLiteral("-c"), QStringLiteral("zebra.cfg"), QStringLiteral("-t"),
                QStringLiteral("grs.marcxml.marc21marc8"), QStringLiteral("-d"), QStringLiteral("Marc8"),
                QStringLiteral("update"), QStringLiteral("marc8.mrc")});
}

bool CatalogServers::run(const QString& program, const QStringList& arguments, const QString& output)
{
    QProcess process;
    process.setWorkingDirectory(m_folder.path());
    // yaz-marcdump writes the converted records to its standard output, so this is how utf8.mrc
    // and marc8.mrc come about.
    if (!output.isEmpty())
        process.setStandardOutputFile(m_folder.filePath(output));
    process.start(program, arguments);
    // waitForFinished() is false when the time runs out and also when the program could not be
    // started. The other two conditions catch a crash and an exit code that is not 0.
    if (!process.waitForFinished(indexSeconds * 1000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        m_failure = QStringLiteral("%1 %2 failed: %3")
                        .arg(program, arguments.join(u' '), QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

// True once the port accepts a connection, which is later than the start of the process: a server
// that runs may not be listening yet.
bool CatalogServers::start(QProcess& process, const QString& program, const QStringList& arguments, int port)
{
    process.setWorkingDirectory(m_folder.path());
    // A server's children inherit its output: a file keeps them off the test's.
    process.setStandardOutputFile(m_folder.filePath(program + QStringLiteral(".out")));
    // Appends because standard output goes to the same file, which opening in the default mode
    // would empty.
    process.setStandardErrorFile(m_folder.filePath(program + QStringLiteral(".out")), QIODevice::Append);
    process.start(program, arguments);
    if (!process.waitForStarted(startSeconds * 1000)) {
        m_failure = QStringLiteral("%1 did not start").arg(program);
        return false;
    }
    const QDeadlineTimer deadline(startSeconds * 1000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        if (accepts(port))
            return true;
        // A pause of 50 ms makes at most about 300 tries in the 15 seconds.
        QThread::msleep(50);
    }
    m_failure = QStringLiteral("%1 does not listen on port %2").arg(program).arg(port);
    return false;
}

// On any failure the constructor returns without a thread and without setting the port. The
// destructor copes with that state.
ClosingServer::ClosingServer()
{
    m_listening = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    // getsockname() reads this as the size of the buffer and writes the size used into it.
    socklen_t length = sizeof address;
    if (m_listening < 0 || ::bind(m_listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listening, 8) != 0
        || ::getsockname(m_listening, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    // Set before the thread begins. The socket is listening by now, so a client that connects
    // early waits in the queue until it is accepted.
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] {
        while (!m_stopping) {
            // poll() waits 50 ms at the longest, so m_stopping is looked at again soon. Waiting in
            // accept() instead would hold up join() in the destructor until some client came.
            pollfd waiting{m_listening, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int accepted = ::accept(m_listening, nullptr, nullptr);
            // The client sees its connection succeed and then end without a byte of answer.
            if (accepted >= 0)
                ::close(accepted);
        }
    });
}

ClosingServer::~ClosingServer()
{
    // The order matters: the thread uses the listening socket until it ends, so the flag is set,
    // the thread joined and the descriptor closed after that. joinable() is false when the
    // constructor gave up early.
    m_stopping = true;
    if (m_acceptor.joinable())
        m_acceptor.join();
    if (m_listening >= 0)
        ::close(m_listening);
}
