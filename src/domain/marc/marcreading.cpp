#include "marc/marcreading.h"

#include "marc/recordmapping.h"
#include "marc/yazhandles.h"

#include <libxml/parser.h>

#include <algorithm>
#include <limits>

namespace marc {

namespace {

// YAZ writes each record it read in its line format, the fields' texts in UTF-8 (from
// MARC-8 where its converter is set), with the marks the fields are read by: no tree
// is built between YAZ's record and the register's.
MarcHandle lineWritingHandle()
{
    MarcHandle handle = newMarcHandle();
    yaz_marc_xml(handle.get(), YAZ_MARC_LINE);
    yaz_marc_subfield_str(handle.get(), subfieldMark);
    yaz_marc_endline_str(handle.get(), fieldEnd);
    return handle;
}

class RecordReader {
public:
    explicit RecordReader(MarcReading& reading)
        : m_reading(reading)
    {
    }

    // Maps the record YAZ holds now, the record at the position; a note YAZ made
    // while reading it makes it a bad one.
    void take(int position)
    {
        wrbuf_rewind(m_lines.get());
        if (yaz_marc_write_line(m_handle.get(), m_lines.get()) != 0) {
            m_reading.bad.push_back({position, {}, QStringLiteral("a MARC-olvasó nem tudta értelmezni.")});
            return;
        }
        const RecordLines lines = fieldsOfLines(QByteArrayView(wrbuf_buf(m_lines.get()), wrbuf_len(m_lines.get())));
        const MarcFields& fields = lines.fields;
        const QString azonosito = fields.control("001").trimmed();
        if (!lines.warnings.trimmed().isEmpty()) {
            m_reading.bad.push_back({position, azonosito,
                                     QStringLiteral("a szerkezete hibás (%1).")
                                         .arg(QString::fromUtf8(lines.warnings.trimmed()).replace(u'\n', u' '))});
            return;
        }
        std::variant<MarcRecord, QString> mapped = recordFromFields(fields);
        if (const auto* reason = std::get_if<QString>(&mapped))
            m_reading.bad.push_back({position, azonosito, *reason});
        else {
            m_reading.records.push_back(std::move(std::get<MarcRecord>(mapped)));
            m_reading.positions.push_back(position);
        }
    }

    yaz_marc_t handle() { return m_handle.get(); }

private:
    MarcReading& m_reading;
    MarcHandle m_handle = lineWritingHandle();
    // Kept from record to record, its room with it.
    Wrbuf m_lines = newWrbuf();
};

void readIso2709(const QByteArray& bytes, MarcReading& reading)
{
    RecordReader reader(reading);
    // Each record ends in the record terminator: room for as many is made once.
    const auto terminators = std::count(bytes.begin(), bytes.end(), '\x1d');
    reading.records.reserve(std::size_t(terminators));
    reading.positions.reserve(std::size_t(terminators));
    const Iconv marc8(yaz_iconv_open("utf-8", "marc8"));
    qsizetype offset = 0;
    int position = 0;
    while (offset < bytes.size()) {
        // Blank lines and line ends some tools put between records are no record.
        const char here = bytes[offset];
        if (here == '\n' || here == '\r' || here == ' ' || here == '\x1a') {
            ++offset;
            continue;
        }
        ++position;
        const char* start = bytes.constData() + offset;
        const qsizetype left = bytes.size() - offset;
        const int size = int(qMin(left, qsizetype(std::numeric_limits<int>::max())));
        // The leader's 09 tells the record's character set: blank for MARC-8.
        const bool utf8 = left > 9 && start[9] == 'a';
        yaz_marc_iconv(reader.handle(), utf8 ? nullptr : marc8.get());
        const int length = yaz_marc_read_iso2709(reader.handle(), start, size);
        if (length <= 0) {
            // YAZ found no record here: the rest is named, not guessed at.
            reading.bad.push_back({position,
                                   {},
                                   QStringLiteral("a MARC-olvasó itt nem talált érvényes rekordot; a "
                                                  "fájl hátralevő részét nem olvasta.")});
            return;
        }
        reader.take(position);
        offset += length;
    }
}

bool isElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

void readMarcxml(const QByteArray& bytes, MarcReading& reading)
{
    const XmlDoc document(
        xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_HUGE | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (!root) {
        reading.bad.push_back({1, {}, QStringLiteral("a fájl nem érvényes XML.")});
        return;
    }
    RecordReader reader(reading);
    std::vector<const xmlNode*> records;
    if (isElement(root, "record")) {
        records.push_back(root);
    } else {
        for (const xmlNode* child = root->children; child; child = child->next) {
            if (isElement(child, "record"))
                records.push_back(child);
        }
    }
    reading.records.reserve(records.size());
    reading.positions.reserve(records.size());
    int position = 0;
    for (const xmlNode* record : records) {
        ++position;
        // YAZ reads the first record element from the one it is given, and no further.
        if (yaz_marc_read_xml(reader.handle(), record) != 0) {
            reading.bad.push_back({position, {}, QStringLiteral("nem MARCXML-rekord.")});
            continue;
        }
        reader.take(position);
    }
}

bool looksLikeXml(const QByteArray& bytes)
{
    for (const char character : bytes) {
        if (character == '<')
            return true;
        if (character != ' ' && character != '\n' && character != '\r' && character != '\t' && character != '\xef'
            && character != '\xbb' && character != '\xbf')
            return false;
    }
    return false;
}

} // namespace

QString badRecordSentence(const BadRecord& bad)
{
    const QString which = bad.azonosito.isEmpty()
        ? QStringLiteral("A fájl %1. rekordja").arg(bad.position)
        : QStringLiteral("A fájl %1. rekordja (001: %2)").arg(bad.position).arg(bad.azonosito);
    return QStringLiteral("%1 nem olvasható: %2").arg(which, bad.reason);
}

MarcReading readMarc(const QByteArray& bytes)
{
    MarcReading reading;
    if (looksLikeXml(bytes))
        readMarcxml(bytes, reading);
    else
        readIso2709(bytes, reading);
    return reading;
}

} // namespace marc
