#pragma once

#include <QString>

#include <utility>
#include <vector>

#include <libxml/tree.h>

// A MARC record's fields as YAZ gives them, in UTF-8 turned to text, composed (NFC):
// what the mapping to and from the register's record reads.
namespace marc {

struct DataField {
    QString tag;
    QChar ind1 = u' ';
    QChar ind2 = u' ';
    std::vector<std::pair<QChar, QString>> subfields;

    // The first subfield with the code; empty where there is none.
    QString first(QChar code) const;
};

struct MarcFields {
    QString leader;
    std::vector<std::pair<QString, QString>> controlFields;
    std::vector<DataField> dataFields;

    QString control(const QString& tag) const;
    // The data fields with the tag, in their order.
    std::vector<const DataField*> fields(const QString& tag) const;
};

// The fields of the MARCXML record element YAZ wrote.
MarcFields fieldsOfRecordElement(const xmlNode* record);

} // namespace marc
