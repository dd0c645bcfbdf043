/*
 * Converts between the fields of one MARC 21 record and a MarcRecord, in both directions. Reading
 * takes the leader first, since it settles the kind of document and whether the parts need ISBD
 * punctuation stripped, then collects the fields tag by tag; a refused identifier or a missing
 * title ends it with a sentence instead of a record. Writing empties the YAZ handle, sets a leader
 * and adds the fields in ascending tag order through a FieldWriter, which also adds up the bytes
 * the record will take in ISO 2709. What one direction joins or codes the other splits or decodes,
 * so separators, indicators and codes have to change on both sides together.
 */
#include "marc/recordmapping.h"

#include "rules/isbn.h"

#include <QRegularExpression>
#include <QStringEncoder>

#include <array>

namespace marc {

namespace {

// Serves writing only. documentType reads more letters than are written from here (both 'e' and
// 'f' are maps, both 'i' and 'j' sound recordings), so a new kind needs a row here and a case
// there to survive an export and import.
struct TypeCode {
    const char* dokumentumtipus;
    char type; // leader 06
    char level; // leader 07 as written
};

// The statistics' kinds as MARC's type of record (and, for a periodical's volume,
// its bibliographic level) tell them.
constexpr std::array typeCodes{
    TypeCode{"könyv", 'a', 'm'},
    TypeCode{"bekötött periodikum", 'a', 's'},
    TypeCode{"térkép", 'e', 'm'},
    TypeCode{"kotta", 'c', 'm'},
    TypeCode{"kézirat", 't', 'm'},
    TypeCode{"kép", 'k', 'm'},
    TypeCode{"hangfelvétel", 'j', 'm'},
    TypeCode{"videofelvétel", 'g', 'm'},
    TypeCode{"elektronikus dokumentum", 'm', 'm'},
    TypeCode{"egyéb", 'p', 'm'},
};

QString documentType(const QString& leader)
{
    // A leader too short to hold the position counts as blank there, which ends in the default
    // kind, "egyéb".
    const QChar type = leader.size() > 6 ? leader[6] : u' ';
    const QChar level = leader.size() > 7 ? leader[7] : u' ';
    switch (type.unicode()) {
    case 'a':
        // The level matters only for type 'a': "as" gives a bound periodical, "am" a book. The
        // other types ignore it.
        return QString::fromUtf8(level == u'b' || level == u'i' || level == u's' ? "bekötött periodikum" : "könyv");
    case 'e':
    case 'f':
        return QStringLiteral("térkép");
    case 'c':
    case 'd':
        return QStringLiteral("kotta");
    case 't':
        return QStringLiteral("kézirat");
    case 'k':
        return QStringLiteral("kép");
    case 'i':
    case 'j':
        return QStringLiteral("hangfelvétel");
    case 'g':
        return QStringLiteral("videofelvétel");
    case 'm':
        return QStringLiteral("elektronikus dokumentum");
    default:
        return QStringLiteral("egyéb");
    }
}

const TypeCode& typeCode(const QString& dokumentumtipus)
{
    for (const TypeCode& code : typeCodes) {
        if (dokumentumtipus == QString::fromUtf8(code.dokumentumtipus))
            return code;
    }
    // An empty or unlisted kind is written as the first row, a book, so the order of the table
    // matters here.
    return typeCodes.front();
}

// A part without the ISBD punctuation that joins it to the next, and without blanks.
QString part(const QString& text, bool punctuated)
{
    // For a record without ISBD punctuation, trimming is all that happens: a stop or colon at the
    // end is then part of the text.
    QString trimmed = text.trimmed();
    if (!punctuated)
        return trimmed;
    // Takes one joining mark, with the blanks before it. It goes before the full stop is looked
    // at: "ill. :" becomes "ill.", whose stop then stays as an abbreviation's.
    static const QRegularExpression trailing(QStringLiteral("\\s*[/:;=,]$"));
    trimmed.remove(trailing);
    // A final full stop closes an area, but also ends an abbreviation ("ill.", "kiad.",
    // "szerk."), an initial ("K.") or an ordinal ("5."), which stay; centimetres have none.
    static const QRegularExpression abbreviation(QStringLiteral("(^|[\\s(\\[])([a-záéíóöőúüű]{1,6}|\\p{Lu}|\\d+)\\.$"));
    // "Pécs." loses its stop, as its last word is neither short and all lowercase, nor a single
    // capital, nor a number; "2. kiad." keeps it. "20 cm." needs its own test because "cm" would
    // pass for an abbreviation, and two or more stops at the end are left as an ellipsis.
    if (trimmed.endsWith(QLatin1String(" cm."))
        || (trimmed.endsWith(u'.') && !trimmed.endsWith(QLatin1String(".."))
            && !abbreviation.match(trimmed).hasMatch()))
        trimmed.chop(1);
    return trimmed.trimmed();
}

// Takes the first four digits in a row, wherever they stand: "cop. 1998" and "1998-2001" both give
// 1998, while "[199-?]" gives none.
std::optional<std::int32_t> yearIn(const QString& text)
{
    static const QRegularExpression year(QStringLiteral("(\\d{4})"));
    const QRegularExpressionMatch match = year.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

std::optional<std::int32_t> priceIn(const QString& text)
{
    // The whole text has to be a price: "1 200,50 Ft" captures "1 200" and drops the fraction
    // without rounding, giving 1200. Another currency or any further word makes it no price.
    static const QRegularExpression price(QStringLiteral("^\\s*(\\d[\\d ]*)(?:[.,]\\d*)?\\s*(?:Ft|HUF)?\\s*$"));
    const QRegularExpressionMatch match = price.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const std::int32_t forints = match.captured(1).remove(u' ').toInt(&ok);
    // Digits alone do not make it fit: a number too large for 32 bits fails in toInt and counts as
    // no price.
    return ok ? std::optional<std::int32_t>(forints) : std::nullopt;
}

// The leading number of an identifier's subfield, without a qualifier after it
// ("963 11 9539 2 (kötött)").
QString identifierPart(const QString& subfield)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([0-9Xx][0-9Xx \\-]*[0-9Xx])"));
    const QRegularExpressionMatch match = number.match(subfield);
    // Text that does not begin with such a number is passed on whole, so that the identifier's
    // reader judges what the record really holds.
    return match.hasMatch() ? match.captured(1) : subfield.trimmed();
}

// The parts come in the order of the field's subfields, not of the codes, and empty ones leave no
// separator behind. With codes "ab" and " : ", "215 p. :" and "ill. ;" give "215 p. : ill.", each
// part losing its own mark before the separator is put in.
QString joined(const DataField& field, QStringView codes, const QString& separator, bool punctuated)
{
    QStringList parts;
    for (const auto& [code, value] : field.subfields) {
        if (!codes.contains(code))
            continue;
        if (QString text = part(value, punctuated); !text.isEmpty())
            parts.append(std::move(text));
    }
    return parts.join(separator);
}

// Returns the reason for a refusal, so nullopt means either that a value was read or that there
// was none to read; in the latter case the target is left as it was. One function serves ISBN and
// ISSN, with the rule passed in.
std::optional<QString> readIdentifier(const MarcFields& fields, const char* tag, QString& into,
                                      rules::IdentifierReading (*read)(const QString&))
{
    // The first field with a text in $a decides: later ones are neither read after a success nor
    // tried after a refusal.
    for (const DataField& field : fields.fields(tag)) {
        const QString given = field.first(u'a');
        if (given.isEmpty())
            continue;
        const rules::IdentifierReading reading = read(identifierPart(given));
        if (const auto* refused = std::get_if<rules::identifier::Refused>(&reading))
            return QStringLiteral("%1 mező: %2").arg(QLatin1String(tag), refused->message);
        into = std::get<rules::identifier::Read>(reading).value;
        return std::nullopt;
    }
    return std::nullopt;
}

// Makes a copy of every field it is given, even where the number, shelf mark and price are all
// missing. The inventory number is in $p in both layouts; the other two are in different
// subfields.
MarcCopy copyFrom(const DataField& field, bool koha, bool punctuated)
{
    MarcCopy copy;
    copy.leltariszam = field.first(u'p').trimmed();
    copy.jelzet = koha ? field.first(u'o').trimmed() : joined(field, u"hi", QStringLiteral(" "), punctuated);
    // In the Koha layout $v is looked at only where $g is empty; a $g that holds something other
    // than a price is not replaced by it.
    const QString price =
        koha ? (field.first(u'g').isEmpty() ? field.first(u'v') : field.first(u'g')) : field.first(u'9');
    copy.ar = priceIn(price);
    return copy;
}

// Hands a record's fields to YAZ, each text turned to UTF-8 in one buffer kept for
// the record: a string or two for every subfield of a long export is dear.
class FieldWriter {
public:
    explicit FieldWriter(yaz_marc_t handle)
        : m_handle(handle)
    {
    }

    // A data field of the given subfields, those with a text; none where all are empty.
    void add(const char* tag, const char* indicators, std::initializer_list<std::pair<char, QStringView>> subfields)
    {
        // Looks through all the subfields before anything is begun, since a field once added to
        // the handle would stay there empty. This is why buildRecord can pass absent values
        // without checking them.
        bool any = false;
        for (const auto& subfield : subfields)
            any = any || !subfield.second.isEmpty();
        if (!any)
            return;
        // The field must be begun first: YAZ attaches each subfield to the field added last.
        yaz_marc_add_datafield(m_handle, tag, indicators, 2);
        // The indicators, then each subfield behind its delimiter, then the terminator.
        qsizetype length = 2 + 1;
        for (const auto& [code, text] : subfields) {
            if (!text.isEmpty()) {
                // The subfield's bytes for YAZ: its code, then its text.
                const QByteArrayView bytes = utf8(text, code);
                yaz_marc_add_subfield(m_handle, bytes.data(), size_t(bytes.size()));
                length += 1 + bytes.size();
            }
        }
        // A 13-byte ISBN in 020 counts 2 + 1 + (1 + 14) = 18 bytes, its code being among the 14.
        count(tag, length);
    }

    // Unlike add, writes the field even if the text is empty, so the caller decides. A control
    // field has neither indicators nor subfields: its length is the text and the terminator.
    void addControl(const char* tag, QStringView text)
    {
        const QByteArrayView bytes = utf8(text);
        yaz_marc_add_controlfield(m_handle, tag, bytes.data(), size_t(bytes.size()));
        count(tag, bytes.size() + 1);
    }

    const BuiltRecord& built() const { return m_built; }

private:
    // Keeps the tag's pointer, not a copy, so tags have to be literals. Of two fields equally long
    // the first stays named.
    void count(const char* tag, qsizetype length)
    {
        if (length > m_built.longestField) {
            m_built.longestField = length;
            m_built.longestTag = tag;
        }
        // Its entry in the directory and its bytes.
        m_built.length += 12 + length;
    }

    // The view points into the shared buffer and holds only until the next call, so each text must
    // be handed to YAZ before another is converted.
    QByteArrayView utf8(QStringView text, std::optional<char> lead = std::nullopt)
    {
        const qsizetype before = lead ? 1 : 0;
        // requiredSpace gives the most the text could need, not its true length; the view is
        // therefore cut at the end the encoder reports.
        m_bytes.resize(before + m_encoder.requiredSpace(text.size()));
        if (lead)
            m_bytes[0] = *lead;
        const char* end = m_encoder.appendToBuffer(m_bytes.data() + before, text);
        return QByteArrayView(m_bytes.constData(), end - m_bytes.constData());
    }

    yaz_marc_t m_handle;
    // The leader, the directory's terminator and the record's.
    BuiltRecord m_built{{}, 0, 24 + 1 + 1};
    QByteArray m_bytes;
    // Stateless, so that half a character at the end of one text is not carried into the next.
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

// 008 of a record with no more known than its year and language.
QString fixedData(const MarcRecord& record)
{
    // Each replacement below is exactly as long as what it covers, which keeps the string at 40
    // characters and every position in place.
    QString data(40, u' ');
    if (record.kiadev) {
        data[6] = u's';
        // Brought to four digits whatever the year: 850 becomes "0850".
        data.replace(7, 4, QString::number(*record.kiadev).rightJustified(4, u'0').right(4));
    } else {
        data[6] = u'n';
        data.replace(7, 4, QStringLiteral("uuuu"));
    }
    const QString language = record.description.nyelv.left(3);
    // A shorter language would shift the positions after it, so it is left blank here.
    if (language.size() == 3)
        data.replace(35, 3, language);
    data[39] = u'd';
    return data;
}

} // namespace

// The identifiers are checked before the title, so a record with both faults is reported for its
// ISBN or ISSN.
std::variant<MarcRecord, QString> recordFromFields(const MarcFields& fields)
{
    MarcRecord record;
    rules::RecordDescription& description = record.description;
    // Only a "c" at position 18 turns the stripping off; any other value, or a leader too short to
    // tell, is read as punctuated.
    const bool punctuated = fields.leader.size() <= 18 || fields.leader[18] != u'c';
    record.azonosito = fields.control("001").trimmed();
    record.azonositoForrasa = fields.control("003").trimmed();
    description.dokumentumtipus = documentType(fields.leader);

    const QString fixed = fields.control("008");
    // Positions 35 to 37 exist only from 38 characters on. A shorter 008 gives no language, nor do
    // blanks or the fill character "|".
    if (fixed.size() >= 38) {
        const QString language = fixed.mid(35, 3).trimmed();
        if (language.size() == 3 && !language.contains(u'|'))
            description.nyelv = language;
    }
    // 041 outranks 008. Several codes may be run together in one $a, so "engfre" gives "eng".
    if (const DataField* language = fields.firstField("041"); language && !language->first(u'a').trimmed().isEmpty())
        description.nyelv = language->first(u'a').trimmed().left(3);

    if (const std::optional<QString> refused = readIdentifier(fields, "020", description.isbn, rules::readIsbn))
        return *refused;
    if (const std::optional<QString> refused = readIdentifier(fields, "022", description.issn, rules::readIssn))
        return *refused;

    QStringList udc;
    for (const DataField& field : fields.fields("080")) {
        if (const QString given = field.first(u'a').trimmed(); !given.isEmpty())
            udc.append(given);
    }
    // buildRecord splits at this same separator to get one 080 field for each number again.
    description.eto = udc.join(QStringLiteral("; "));

    // The order of the tags puts the main entry at the front, where buildRecord looks for it. In a
    // record with only 700 fields, the first of them takes that place.
    for (const char* tag : {"100", "700"}) {
        for (const DataField& field : fields.fields(tag)) {
            const QString name = part(field.first(u'a'), punctuated);
            if (!name.isEmpty())
                record.szerzok.append(name);
        }
    }

    const DataField* title = fields.firstField("245");
    // Tested after the punctuation is taken off, so a $a holding nothing but "/" counts as no
    // title.
    if (!title || part(title->first(u'a'), punctuated).isEmpty())
        return QStringLiteral("nincs címe (245 $a).");
    record.cim = part(title->first(u'a'), punctuated);
    description.alcim = part(title->first(u'b'), punctuated);
    description.szerzosegikozles = part(title->first(u'c'), punctuated);
    if (const DataField* parallel = fields.firstField("246"))
        description.parhuzamoscim = part(parallel->first(u'a'), punctuated);
    if (const DataField* edition = fields.firstField("250"))
        description.kiadasjelzes = part(edition->first(u'a'), punctuated);

    // The pointer is used after the loop, so it relies on fields() going through the fields that
    // the argument itself holds. A 264 whose second indicator is not 1 is passed over, and 260 is
    // used only where no 264 qualifies.
    const DataField* publication = nullptr;
    for (const DataField& field : fields.fields("264")) {
        if (field.ind2 == u'1') {
            publication = &field;
            break;
        }
    }
    if (!publication)
        publication = fields.firstField("260");
    if (publication) {
        description.kiadashelye = part(publication->first(u'a'), punctuated);
        record.kiado = part(publication->first(u'b'), punctuated);
        record.kiadev = yearIn(publication->first(u'c'));
    }
    if (const DataField* extent = fields.firstField("300")) {
        description.terjedelem = joined(*extent, u"ab", QStringLiteral(" : "), punctuated);
        description.meret = part(extent->first(u'c'), punctuated);
    }
    if (const DataField* series = fields.firstField("490")) {
        description.sorozat = part(series->first(u'a'), punctuated);
        description.sorozatszam = part(series->first(u'v'), punctuated);
    }
    QStringList notes;
    for (const DataField& field : fields.fields("500")) {
        if (const QString note = field.first(u'a').trimmed(); !note.isEmpty())
            notes.append(note);
    }
    // One line for each note; buildRecord splits at the line breaks, so a note with a break inside
    // is written as two fields.
    description.megjegyzes = notes.join(u'\n');
    if (const DataField* summary = fields.firstField("520"))
        record.leiras = summary->first(u'a').trimmed();
    for (const char* tag : {"650", "653"}) {
        for (const DataField& field : fields.fields(tag)) {
            // The subdivisions become one text, as "Magyar irodalom -- történet", which is written
            // back whole in the $a of a 650, also where it came from a 653.
            const QString heading = joined(field, u"axyz", QStringLiteral(" -- "), punctuated);
            if (!heading.isEmpty())
                description.targyszavak.append(heading);
        }
    }
    // Both layouts are read, so a record that carries 852 and 952 fields gets the copies of both,
    // the 852 ones first.
    for (const DataField& field : fields.fields("852"))
        record.peldanyok.push_back(copyFrom(field, false, punctuated));
    for (const DataField& field : fields.fields("952"))
        record.peldanyok.push_back(copyFrom(field, true, punctuated));
    return record;
}

BuiltRecord buildRecord(yaz_marc_t handle, const MarcRecord& record)
{
    const rules::RecordDescription& description = record.description;
    // The handle is used again for each record of an export: without this the fields of the one
    // before would still be in it.
    yaz_marc_reset(handle);
    const TypeCode& code = typeCode(description.dokumentumtipus);
    // Status new, UTF-8, no ISBD punctuation; YAZ fills the lengths.
    const QByteArray leader = QByteArray("00000n") + code.type + code.level + " a2200000 c 4500";
    // YAZ hands back the figures it reads from the leader through these; nothing here needs them.
    int indicatorLength = 0, identifierLength = 0, baseAddress = 0, dataEntryLength = 0, startingLength = 0,
        implementationLength = 0;
    yaz_marc_set_leader(handle, leader.constData(), &indicatorLength, &identifierLength, &baseAddress, &dataEntryLength,
                        &startingLength, &implementationLength);
    FieldWriter fields(handle);
    if (!record.azonosito.isEmpty())
        fields.addControl("001", record.azonosito);
    if (!record.azonositoForrasa.isEmpty())
        fields.addControl("003", record.azonositoForrasa);
    fields.addControl("008", fixedData(record));
    fields.add("020", "  ", {{'a', description.isbn}});
    fields.add("022", "  ", {{'a', description.issn}});
    for (const QString& udc : description.eto.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        fields.add("080", "  ", {{'a', udc}});
    if (!record.szerzok.isEmpty())
        fields.add("100", "1 ", {{'a', record.szerzok.front()}});
    // The first indicator tells whether a 100 was written before it: 1 with an author, 0 without.
    fields.add("245", record.szerzok.isEmpty() ? "00" : "10",
               {{'a', record.cim}, {'b', description.alcim}, {'c', description.szerzosegikozles}});
    fields.add("246", "31", {{'a', description.parhuzamoscim}});
    fields.add("250", "  ", {{'a', description.kiadasjelzes}});
    // The second indicator 1 is what recordFromFields looks for when it picks the publication out
    // of the 264 fields.
    fields.add("264", " 1",
               {{'a', description.kiadashelye},
                {'b', record.kiado},
                {'c', record.kiadev ? QString::number(*record.kiadev) : QString()}});
    fields.add("300", "  ", {{'a', description.terjedelem}, {'c', description.meret}});
    fields.add("490", "0 ", {{'a', description.sorozat}, {'v', description.sorozatszam}});
    for (const QString& note : description.megjegyzes.split(u'\n', Qt::SkipEmptyParts))
        fields.add("500", "  ", {{'a', note}});
    fields.add("520", "  ", {{'a', record.leiras}});
    for (const QString& heading : description.targyszavak)
        fields.add("650", " 4", {{'a', heading}});
    // Starts from 1 because the first author is already in 100.
    for (qsizetype index = 1; index < record.szerzok.size(); ++index)
        fields.add("700", "1 ", {{'a', record.szerzok[index]}});
    // The shelf mark goes whole into $h, even if it was read from $h and $i, and the price as bare
    // digits, which priceIn reads back.
    for (const MarcCopy& copy : record.peldanyok)
        fields.add(
            "852", "  ",
            {{'h', copy.jelzet}, {'p', copy.leltariszam}, {'9', copy.ar ? QString::number(*copy.ar) : QString()}});
    // Complete only now that every field is counted, and returned as a copy because the writer
    // ends here.
    return fields.built();
}

} // namespace marc
