#include "marc/marcfields.h"

#include <algorithm>

namespace marc {

namespace {

// Text in plain ASCII is composed already: only the rest is worth normalising.
QString composed(QByteArrayView utf8)
{
    QString text = QString::fromUtf8(utf8);
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char byte) { return uchar(byte) < 0x80; });
    return ascii ? text : text.normalized(QString::NormalizationForm_C);
}

QChar characterAt(QByteArrayView bytes, qsizetype index)
{
    return index < bytes.size() ? QChar(uchar(bytes[index])) : QChar(u' ');
}

Tag tagOf(QByteArrayView field)
{
    Tag tag;
    std::copy_n(field.begin(), std::min<qsizetype>(field.size(), 3), tag.characters.begin());
    return tag;
}

// After the tag and its blank: the control field's text, or the data field's
// indicators and subfields.
QByteArrayView afterTag(QByteArrayView field)
{
    return field.size() > 4 ? field.sliced(4) : QByteArrayView();
}

DataField dataField(QByteArrayView field)
{
    DataField data;
    data.tag = tagOf(field);
    const QByteArrayView rest = afterTag(field);
    qsizetype mark = rest.indexOf(subfieldMark[0]);
    const QByteArrayView indicators = mark < 0 ? rest : rest.first(mark);
    data.ind1 = characterAt(indicators, 0);
    data.ind2 = characterAt(indicators, 1);
    while (mark >= 0) {
        const qsizetype start = mark + 1;
        mark = rest.indexOf(subfieldMark[0], start);
        QByteArrayView subfield = rest.sliced(start, (mark < 0 ? rest.size() : mark) - start);
        const QChar code = characterAt(subfield, 0);
        // The code, then the blank YAZ puts between it and the text.
        subfield =
            subfield.sliced(std::min<qsizetype>(subfield.size(), subfield.size() > 1 && subfield[1] == ' ' ? 2 : 1));
        data.subfields.emplace_back(code, composed(subfield));
    }
    return data;
}

} // namespace

QString DataField::first(QChar code) const
{
    for (const auto& [subfieldCode, value] : subfields) {
        if (subfieldCode == code)
            return value;
    }
    return {};
}

QString MarcFields::control(const char* tag) const
{
    for (const ControlField& field : controlFields) {
        if (field.tag.is(tag))
            return field.value;
    }
    return {};
}

const DataField* MarcFields::firstField(const char* tag) const
{
    for (const DataField& field : dataFields) {
        if (field.tag.is(tag))
            return &field;
    }
    return nullptr;
}

RecordLines fieldsOfLines(QByteArrayView lines)
{
    RecordLines record;
    const qsizetype leaderEnd = lines.indexOf('\n');
    record.fields.leader = composed(lines.first(leaderEnd < 0 ? lines.size() : leaderEnd));
    qsizetype at = leaderEnd < 0 ? lines.size() : leaderEnd + 1;
    while (at < lines.size()) {
        const QByteArrayView rest = lines.sliced(at);
        if (rest.front() == '\n') {
            ++at;
            continue;
        }
        const qsizetype end = rest.indexOf(fieldEnd[0]);
        const qsizetype lineEnd = rest.indexOf('\n');
        // A note is a line of its own in brackets; a field goes on to its mark.
        if (rest.front() == '(' && lineEnd > 0 && (end < 0 || lineEnd < end) && rest[lineEnd - 1] == ')') {
            record.warnings.append(rest.sliced(1, lineEnd - 2).toByteArray()).append('\n');
            at += lineEnd + 1;
            continue;
        }
        const QByteArrayView field = rest.first(end < 0 ? rest.size() : end);
        // A data field without a subfield reads as a control field: it carries nothing
        // the mapping takes.
        if (afterTag(field).contains(subfieldMark[0]))
            record.fields.dataFields.push_back(dataField(field));
        else
            record.fields.controlFields.push_back({tagOf(field), composed(afterTag(field))});
        at += end < 0 ? rest.size() : end + 1;
    }
    return record;
}

} // namespace marc
