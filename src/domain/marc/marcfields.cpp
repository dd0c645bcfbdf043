#include "marc/marcfields.h"

#include <libxml/xmlstring.h>

namespace marc {

namespace {

QString composed(const xmlChar* utf8)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8)).normalized(QString::NormalizationForm_C);
}

QString contentOf(const xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    const QString text = content ? composed(content) : QString();
    xmlFree(content);
    return text;
}

QString attribute(const xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    const QString text = value ? composed(value) : QString();
    xmlFree(value);
    return text;
}

bool named(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

QChar firstOr(const QString& text, QChar none)
{
    return text.isEmpty() ? none : text.front();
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

QString MarcFields::control(const QString& tag) const
{
    for (const auto& [fieldTag, value] : controlFields) {
        if (fieldTag == tag)
            return value;
    }
    return {};
}

std::vector<const DataField*> MarcFields::fields(const QString& tag) const
{
    std::vector<const DataField*> found;
    for (const DataField& field : dataFields) {
        if (field.tag == tag)
            found.push_back(&field);
    }
    return found;
}

MarcFields fieldsOfRecordElement(const xmlNode* record)
{
    MarcFields fields;
    for (const xmlNode* child = record->children; child; child = child->next) {
        if (named(child, "leader")) {
            fields.leader = contentOf(child);
        } else if (named(child, "controlfield")) {
            fields.controlFields.emplace_back(attribute(child, "tag"), contentOf(child));
        } else if (named(child, "datafield")) {
            DataField field;
            field.tag = attribute(child, "tag");
            field.ind1 = firstOr(attribute(child, "ind1"), u' ');
            field.ind2 = firstOr(attribute(child, "ind2"), u' ');
            for (const xmlNode* subfield = child->children; subfield; subfield = subfield->next) {
                if (named(subfield, "subfield"))
                    field.subfields.emplace_back(firstOr(attribute(subfield, "code"), u' '), contentOf(subfield));
            }
            fields.dataFields.push_back(std::move(field));
        }
    }
    return fields;
}

} // namespace marc
