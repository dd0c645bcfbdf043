#pragma once

#include "publiccatalogue/publicrecords.h"
#include "publiccatalogue/readersearch.h"

#include <QByteArray>
#include <QString>

// The catalogue's pages, in Hungarian, whole HTML documents that work without scripts
// and with a keyboard and a screen reader: a label for every field, one heading per
// level, the search box first, every text from the register escaped.
namespace cataloguepages {

// The search box alone, the basis chosen.
QByteArray searchPage(publiccatalogue::Basis basis);

// The search box as the reader filled it, the number found, the page of records and
// the links to the pages before and after.
QByteArray resultsPage(const publiccatalogue::ReaderSearch& search, const publiccatalogue::ResultPage& page);

// One record, at the address that can be kept and shared.
QByteArray recordPage(const publiccatalogue::PublicRecord& record);

// A page that tells the reader why nothing is shown: its heading and its sentence,
// with the search box as the reader left it.
QByteArray messagePage(const QString& heading, const QString& message, const QString& typed = {},
                       publiccatalogue::Basis basis = publiccatalogue::Basis::AllWords);

// The pages' one style sheet, served from the catalogue's own address.
QByteArray styleSheet();

// A record's own address, "/konyv/<id>".
QString recordAddress(std::int32_t id);

} // namespace cataloguepages
