#include "import/csvrecords.h"

#include "core/failure.h"

#include <array>

namespace bookimport {

namespace {

constexpr std::array<char16_t, 3> candidates{u';', u'\t', u','};

// The separator the first line holds most often, and whether the text holds the whole
// of that line.
QChar detectSeparator(QStringView text, bool* lineEnded = nullptr)
{
    std::array<int, candidates.size()> counts{};
    bool quoted = false;
    for (const QChar character : text) {
        if (character == u'"') {
            quoted = !quoted;
        } else if (!quoted && (character == u'\n' || character == u'\r')) {
            if (lineEnded)
                *lineEnded = true;
            break;
        } else if (!quoted) {
            for (std::size_t i = 0; i < candidates.size(); ++i)
                counts[i] += character == candidates[i] ? 1 : 0;
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return QChar(candidates[best]);
}

// A record the text given so far ends inside of: the rest comes with the next piece.
struct Unfinished { };

class Reader {
public:
    // The text's first line is the file's line given; a text that is not the file's
    // last may end inside a record, which is then left for the next.
    Reader(const QString& text, QChar separator, int line = 1, bool last = true)
        : m_text(text)
        , m_separator(separator)
        , m_line(line)
        , m_last(last)
    {
    }

    void records(const std::function<void(CsvRecord&&)>& take)
    {
        while (m_at < m_text.size()) {
            const qsizetype start = m_at;
            CsvRecord record{m_line, {}};
            try {
                readRecord(record.fields);
            } catch (const Unfinished&) {
                m_at = start;
                m_line = record.line;
                return;
            }
            // A blank line holds one empty field and no data.
            if (record.fields.size() > 1 || !record.fields.front().isEmpty())
                take(std::move(record));
        }
    }

    // Where the records read end: the unfinished one's start and line.
    qsizetype readUpTo() const { return m_at; }
    int line() const { return m_line; }

private:
    // Reads up to and past the end of the record.
    void readRecord(QStringList& fields)
    {
        for (;;) {
            fields.append(readField());
            if (m_at >= m_text.size())
                return untilNextPiece();
            const QChar ending = m_text.at(m_at++);
            if (ending == m_separator)
                continue;
            skipLineBreak(ending);
            return;
        }
    }

    // A record the text ends in may go on in the next piece, but for the file's last.
    void untilNextPiece() const
    {
        if (!m_last)
            throw Unfinished{};
    }

    void skipLineBreak(QChar first)
    {
        if (first == u'\r' && m_at == m_text.size())
            untilNextPiece();
        if (first == u'\r' && m_at < m_text.size() && m_text.at(m_at) == u'\n')
            ++m_at;
        ++m_line;
    }

    // The field from here up to its separator or line break, which is not taken.
    QString readField()
    {
        if (m_at < m_text.size() && m_text.at(m_at) == u'"')
            return readQuotedField();
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !endsField(m_text.at(m_at)))
            ++m_at;
        return m_text.mid(start, m_at - start);
    }

    bool endsField(QChar character) const
    {
        return character == m_separator || character == u'\n' || character == u'\r';
    }

    QString readQuotedField()
    {
        const int openedOn = m_line;
        ++m_at;
        QString field;
        for (;;) {
            const qsizetype quote = m_text.indexOf(u'"', m_at);
            if (quote < 0) {
                untilNextPiece();
                throw Failure(QStringLiteral("A fájl nem olvasható CSV-ként: a(z) %1. sorban nyitott idézőjel "
                                             "nincs lezárva.")
                                  .arg(openedOn));
            }
            const QStringView part = QStringView(m_text).mid(m_at, quote - m_at);
            countLineBreaks(part);
            field += part;
            m_at = quote + 1;
            if (m_at < m_text.size() && m_text.at(m_at) == u'"') {
                field += u'"';
                ++m_at;
                continue;
            }
            break;
        }
        // Text after the closing quote belongs to the field, as spreadsheets read it.
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !endsField(m_text.at(m_at)))
            ++m_at;
        field += QStringView(m_text).mid(start, m_at - start);
        return field;
    }

    void countLineBreaks(QStringView part)
    {
        for (qsizetype i = 0; i < part.size(); ++i) {
            if (part[i] == u'\n' || (part[i] == u'\r' && (i + 1 == part.size() || part[i + 1] != u'\n')))
                ++m_line;
        }
    }

    const QString& m_text;
    const QChar m_separator;
    qsizetype m_at = 0;
    int m_line = 1;
    const bool m_last = true;
};

} // namespace

CsvTable readCsv(const QString& text)
{
    CsvTable table;
    table.separator = readCsvRecords(text, [&table](CsvRecord&& record) { table.records.append(std::move(record)); });
    return table;
}

QChar readCsvRecords(const QString& text, const std::function<void(CsvRecord&&)>& take)
{
    const QChar separator = detectSeparator(text);
    Reader(text, separator).records(take);
    return separator;
}

CsvPieces::CsvPieces(std::function<void(CsvRecord&&)> take)
    : m_take(std::move(take))
{
}

void CsvPieces::add(const QString& piece)
{
    m_pending += piece;
    if (m_separator.isNull()) {
        bool lineEnded = false;
        const QChar separator = detectSeparator(m_pending, &lineEnded);
        if (!lineEnded)
            return;
        m_separator = separator;
    }
    read(false);
}

QChar CsvPieces::finish()
{
    if (m_separator.isNull())
        m_separator = detectSeparator(m_pending);
    read(true);
    return m_separator;
}

void CsvPieces::read(bool last)
{
    Reader reader(m_pending, m_separator, m_line, last);
    reader.records(m_take);
    m_pending.remove(0, reader.readUpTo());
    m_line = reader.line();
}

QString separatorName(QChar separator)
{
    switch (separator.unicode()) {
    case u';':
        return QStringLiteral("pontosvessző");
    case u',':
        return QStringLiteral("vessző");
    case u'\t':
        return QStringLiteral("tabulátor");
    default:
        return QString(separator);
    }
}

} // namespace bookimport
