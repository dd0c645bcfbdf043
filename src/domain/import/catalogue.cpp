#include "import/catalogue.h"

#include "core/failure.h"
#include "import/authorcell.h"
#include "import/columns.h"
#include "import/copyvalues.h"
#include "import/csvrecords.h"
#include "import/recordcells.h"
#include "import/titlekey.h"
#include "import/yearspelling.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>

namespace bookimport {

namespace {

// As many copies as one addition in the copies window may make.
constexpr int maxCopiesPerRow = 999;
// A row's last number stays a whole number the register takes.
constexpr std::int32_t largestNumber = 2'000'000'000;

// The program's CSV export marks a cell a spreadsheet would run as a formula with a
// leading quote; the text itself is what comes back.
QString cellText(const QString& field)
{
    QString text = field.trimmed();
    if (text.size() > 1 && text.front() == u'\'' && QStringView(u"=@+-").contains(text.at(1)))
        text.remove(0, 1);
    return text;
}

bool blank(const QString& field)
{
    return std::all_of(field.cbegin(), field.cend(), [](QChar character) { return character.isSpace(); });
}

bool allBlank(const QStringList& fields)
{
    return std::all_of(fields.cbegin(), fields.cend(), blank);
}

class RowReader {
public:
    // Without a list for the problems and a table of the numbers' lines, it reads a
    // file again whose rows with problems were found the first time and are left out.
    RowReader(const ColumnMap& columns, int headerWidth, QList<RowProblem>* problems,
              QHash<std::int32_t, int>* numberLines)
        : m_columns(columns)
        , m_headerWidth(headerWidth)
        , m_problems(problems)
        , m_numberLines(numberLines)
        , m_recordColumns(hasRecordColumns(columns))
    {
    }

    // Whether the record is taken, as the book given.
    bool read(const CsvRecord& record, CatalogueBook& book)
    {
        m_record = &record;
        bool taken = true;
        book = CatalogueBook();
        book.line = record.line;
        book.title = cell(Column::Title);
        book.secondAuthor = authorName(cell(Column::SecondAuthor));
        book.furtherAuthors = furtherAuthorNames(cell(Column::FurtherAuthors));
        book.publisher = cell(Column::Publisher);
        book.description = cell(Column::Description);
        if (book.title.isEmpty())
            taken = problem(columnName(Column::Title), QStringLiteral("nincs cím"));
        readAuthors(book, taken);
        readYear(book, taken);
        readCopies(book, taken);
        rules::RecordDescription areas;
        if (m_recordColumns)
            readRecordCells(
                [this](Column column) { return cell(column); }, areas,
                [this, &taken](Column column, const QString& reason) { taken = problem(columnName(column), reason); });
        for (qsizetype extra = m_headerWidth; extra < record.fields.size(); ++extra) {
            if (!blank(record.fields.at(extra))) {
                taken = problem(QStringLiteral("%1. oszlop").arg(extra + 1),
                                QStringLiteral("több mező van a sorban, mint ahány oszlopot a fejléc megnevez (%1)")
                                    .arg(m_headerWidth));
                break;
            }
        }
        if (m_recordColumns)
            book.areas = std::make_shared<const rules::RecordDescription>(std::move(areas));
        m_record = nullptr;
        return taken;
    }

    // Whether the rows carry record areas: where the file has any of their columns.
    bool readsAreas() const { return m_recordColumns; }

private:
    void readAuthors(CatalogueBook& book, bool& taken)
    {
        const QString cellText = cell(Column::Author);
        const QStringList names = authorNames(cellText);
        if (names.size() == 1) {
            book.author = names.front();
        } else if (names.size() > 2) {
            taken = problem(columnName(Column::Author),
                            QStringLiteral("„%1” %2 szerzőt ad, ebben az oszlopban legfeljebb kettő lehet; a többit a "
                                           "„további szerzők” oszlopba írja")
                                .arg(cellText)
                                .arg(names.size()));
        } else if (!book.secondAuthor.isEmpty()) {
            taken =
                problem(columnName(Column::Author),
                        QStringLiteral("„%1” két szerzőt ad, de a „szerző 2” oszlop is ki van töltve").arg(cellText));
        } else {
            book.author = names.front();
            book.secondAuthor = names.back();
            book.authorCell = cellText;
        }
    }

    void readYear(CatalogueBook& book, bool& taken)
    {
        const QString year = cell(Column::Year);
        if (year.isEmpty())
            return;
        const std::optional<YearSpelling> spelling = readYearSpelling(year);
        if (!spelling) {
            taken = problem(columnName(Column::Year), QStringLiteral("„%1” nem egész szám").arg(year));
            return;
        }
        book.year = spelling->year;
        if (!spelling->uncertain)
            return;
        // The librarian's own words stay with the book, since the year alone says more
        // than the source did.
        book.yearAsWritten = year;
        if (!book.description.isEmpty())
            book.description += u'\n';
        book.description += yearAsWrittenNote(year);
    }

    // The copies' columns; a problem makes the row not taken.
    void readCopies(CatalogueBook& book, bool& taken)
    {
        const QString number = cell(Column::InventoryNumber);
        const QString count = cell(Column::CopyCount);
        if (!count.isEmpty()) {
            bool isNumber = false;
            book.copies = count.toInt(&isNumber);
            if (!isNumber || book.copies < 1 || book.copies > maxCopiesPerRow)
                taken = problem(columnName(Column::CopyCount),
                                QStringLiteral("„%1” nem 1 és %2 közötti egész szám").arg(count).arg(maxCopiesPerRow));
        }
        if (!number.isEmpty()) {
            const BoundedNumber read = readPositiveNumber(number, largestNumber);
            book.firstNumber = read.value;
            if (read.tooLarge)
                taken = problem(
                    columnName(Column::InventoryNumber),
                    QStringLiteral("„%1” túl nagy leltári szám (legfeljebb %2 lehet)").arg(number).arg(largestNumber));
            else if (!read.value)
                taken = problem(columnName(Column::InventoryNumber),
                                QStringLiteral("„%1” nem pozitív egész szám").arg(number));
        }
        const QString accession = cell(Column::Accession);
        if (!accession.isEmpty()) {
            if (const std::optional<QString> day = readAccessionDay(accession))
                book.accession = *day;
            else
                taken =
                    problem(columnName(Column::Accession),
                            QStringLiteral("„%1” nem dátum (így írja: 2026-12-31 vagy 2026.12.31.)").arg(accession));
        }
        const QString source = cell(Column::Source);
        if (!source.isEmpty()) {
            const auto known =
                std::find_if(copySources().cbegin(), copySources().cend(),
                             [&source](const QString& name) { return name.compare(source, Qt::CaseInsensitive) == 0; });
            if (known != copySources().cend())
                book.source = *known;
            else
                taken = problem(columnName(Column::Source),
                                QStringLiteral("„%1” nem %2").arg(source, copySources().join(QStringLiteral(", "))));
        }
        const QString price = cell(Column::Price);
        if (!price.isEmpty()) {
            book.price = readForints(price);
            if (!book.price)
                taken = problem(columnName(Column::Price), QStringLiteral("„%1” nem egész forint").arg(price));
        }
        book.shelfMark = cell(Column::ShelfMark);
        book.note = cell(Column::Note);
        if (!taken || !book.firstNumber || !m_numberLines)
            return;
        // Two rows of the file never give one number.
        const NumberRange numbers = numbersOf(book);
        for (std::int32_t n = numbers.first; n <= numbers.last; ++n) {
            const auto earlier = m_numberLines->constFind(n);
            if (earlier != m_numberLines->cend()) {
                taken =
                    problem(columnName(Column::InventoryNumber),
                            QStringLiteral("a(z) %1 leltári szám a(z) %2. sorban is szerepel").arg(n).arg(*earlier));
                return;
            }
        }
        for (std::int32_t n = numbers.first; n <= numbers.last; ++n)
            m_numberLines->insert(n, book.line);
    }

    QString cell(Column column) const
    {
        const int position = m_columns.position(column);
        return position < 0 ? QString() : cellText(m_record->fields.value(position));
    }

    // Always false: the row is not taken.
    bool problem(const QString& column, const QString& reason)
    {
        if (m_problems)
            m_problems->append({m_record->line, column, reason});
        return false;
    }

    const ColumnMap& m_columns;
    const int m_headerWidth;
    QList<RowProblem>* const m_problems;
    QHash<std::int32_t, int>* const m_numberLines;
    // Most catalogues have none of the record's columns: their rows skip them.
    const bool m_recordColumns;
    const CsvRecord* m_record = nullptr;
};

} // namespace

const QStringList& copySources()
{
    static const QStringList sources{QStringLiteral("vétel"), QStringLiteral("ajándék"), QStringLiteral("csere"),
                                     QStringLiteral("egyéb")};
    return sources;
}

NumberRange numbersOf(const CatalogueBook& book)
{
    if (!book.firstNumber)
        return {};
    return {*book.firstNumber, *book.firstNumber + book.copies - 1};
}

// A CSV file's bytes and what its first reading found, for reading its books again.
struct CsvBooks {
    QByteArray bytes;
    TextBytes text;
    qsizetype pieceSize = 0;
    // The lines of the rows not taken, ascending.
    std::vector<int> badLines;
    qsizetype count = 0;
    std::shared_ptr<const BookKeys> keys;

    QByteArrayView content() const { return QByteArrayView(bytes).sliced(text.start); }
    void walk(const BookVisitor& visit) const;
};

namespace {

// A file's text is decoded and read a piece of about this size at a time.
constexpr qsizetype textPiece = 1024 * 1024;

// Reads the text's records a piece at a time: neither the text nor a record is kept
// once handed over. The first record is the header; a record with no data is none.
QChar readRecords(QByteArrayView content, Encoding encoding, qsizetype pieceSize,
                  const std::function<void(const CsvRecord& header)>& header,
                  const std::function<void(const CsvRecord& row)>& row)
{
    bool headerRead = false;
    CsvPieces records([&](CsvRecord&& record) {
        if (!headerRead) {
            headerRead = true;
            header(record);
        } else if (!allBlank(record.fields)) {
            row(record);
        }
    });
    forEachPiece(content, pieceSize, [&](QByteArrayView piece) { records.add(decodePiece(piece, encoding)); });
    const QChar separator = records.finish();
    if (!headerRead)
        throw Failure(QStringLiteral("A fájl üres."));
    return separator;
}

// The first reading: every row's problems found, only what the register is read by
// kept of the books.
Catalogue readBytes(const QByteArray& bytes, qsizetype pieceSize)
{
    auto file = std::make_shared<CsvBooks>();
    file->bytes = bytes;
    file->text = checkText(bytes);
    file->pieceSize = pieceSize;
    auto keys = std::make_shared<BookKeys>();
    // Room for a title a line, made once.
    keys->titleHashes.reserve(std::size_t(file->content().count('\n')));
    Catalogue catalogue;
    catalogue.encoding = file->text.encoding;
    std::optional<ColumnMap> columns;
    std::optional<RowReader> rows;
    QHash<std::int32_t, int> numberLines;
    CatalogueBook book;
    catalogue.separator = readRecords(
        file->content(), file->text.encoding, pieceSize,
        [&](const CsvRecord& header) {
            columns = mapColumns(header.fields);
            catalogue.unknownColumns = columns->unknown;
            rows.emplace(*columns, int(header.fields.size()), &catalogue.problems, &numberLines);
            catalogue.recordAreas = rows->readsAreas();
        },
        [&](const CsvRecord& record) {
            if (!rows->read(record, book))
                return;
            ++file->count;
            keys->titleHashes.push_back(titleHash(book.title));
            if (const NumberRange numbers = numbersOf(book); !numbers.empty()) {
                keys->lowestNumber = std::min(keys->lowestNumber, numbers.first);
                keys->highestNumber = std::max(keys->highestNumber, numbers.last);
            }
        });
    std::vector<std::size_t>& hashes = keys->titleHashes;
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
    hashes.shrink_to_fit();
    for (const RowProblem& problem : std::as_const(catalogue.problems)) {
        if (file->badLines.empty() || file->badLines.back() != problem.line)
            file->badLines.push_back(problem.line);
    }
    file->keys = std::move(keys);
    catalogue.file = std::move(file);
    return catalogue;
}

BookKeys keysOf(const QList<CatalogueBook>& books)
{
    BookKeys keys;
    for (const CatalogueBook& book : books) {
        keys.titleHashes.push_back(titleHash(book.title));
        if (const NumberRange numbers = numbersOf(book); !numbers.empty()) {
            keys.lowestNumber = std::min(keys.lowestNumber, numbers.first);
            keys.highestNumber = std::max(keys.highestNumber, numbers.last);
        }
    }
    std::sort(keys.titleHashes.begin(), keys.titleHashes.end());
    keys.titleHashes.erase(std::unique(keys.titleHashes.begin(), keys.titleHashes.end()), keys.titleHashes.end());
    return keys;
}

// The file's bytes in room of their own size: reading to the end grows the room by
// half again as it goes, and a long file would hold that half for nothing.
QByteArray wholeFile(QFile& file)
{
    if (file.isSequential())
        return file.readAll();
    QByteArray bytes(file.size(), Qt::Uninitialized);
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read < 0)
        throw Failure(QStringLiteral("Nem sikerült beolvasni: %1 (%2)")
                          .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    bytes.truncate(read);
    return bytes;
}

} // namespace

void CsvBooks::walk(const BookVisitor& visit) const
{
    std::optional<ColumnMap> columns;
    std::optional<RowReader> rows;
    auto bad = badLines.cbegin();
    qsizetype index = 0;
    CatalogueBook book;
    readRecords(
        content(), text.encoding, pieceSize,
        [&](const CsvRecord& header) {
            columns = mapColumns(header.fields);
            rows.emplace(*columns, int(header.fields.size()), nullptr, nullptr);
        },
        [&](const CsvRecord& record) {
            while (bad != badLines.cend() && *bad < record.line)
                ++bad;
            if (bad != badLines.cend() && *bad == record.line)
                return;
            if (rows->read(record, book))
                visit(index++, book);
        });
}

qsizetype Catalogue::size() const
{
    return file ? file->count : books.size();
}

void Catalogue::forEachBook(const BookVisitor& visit) const
{
    if (file) {
        file->walk(visit);
        return;
    }
    for (qsizetype index = 0; index < books.size(); ++index)
        visit(index, books.at(index));
}

std::shared_ptr<const BookKeys> Catalogue::keys() const
{
    return file ? file->keys : std::make_shared<const BookKeys>(keysOf(books));
}

Catalogue readCatalogue(const QByteArray& bytes)
{
    return readBytes(bytes, textPiece);
}

Catalogue readCatalogueInPieces(const QByteArray& bytes, qsizetype pieceSize)
{
    return readBytes(bytes, pieceSize);
}

Catalogue readCatalogueFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(
            QStringLiteral("Nem sikerült megnyitni: %1 (%2)").arg(QDir::toNativeSeparators(path), file.errorString()));
    return readCatalogue(wholeFile(file));
}

} // namespace bookimport
