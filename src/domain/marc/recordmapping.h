#pragma once

#include "marc/marcfields.h"
#include "marc/marcrecord.h"

#include <yaz/marcdisp.h>

#include <variant>

// Which MARC 21 field carries which part of the register's record, both ways:
//   leader 06/07  dokumentumtipus      020 $a  isbn           022 $a  issn
//   001           azonosito            003  azonositoForrasa
//   008/35-37     nyelv                080 $a  eto
//   100 $a        first author         700 $a  further authors
//   245 $a $b $c  cim, alcim, szerzosegikozles                246 $a  parhuzamoscim
//   250 $a        kiadasjelzes         260/264 $a $b $c  kiadashelye, kiado, kiadev
//   300 $a(+$b) $c  terjedelem, meret  490 $a $v  sorozat, sorozatszam
//   500 $a        megjegyzes (a field a line)                 520 $a  leiras
//   650/653 $a(--$x$y$z)  targyszavak  852 $p $h(+$i) $9, or Koha's 952 $p $o $g(or $v):
//                 a copy's inventory number, shelf mark and price
// Records written carry no ISBD punctuation (leader 18 "c"); a record read that
// carries it has it taken off the ends of its parts.
namespace marc {

// The record, or why it cannot be read (a sentence for the librarian).
std::variant<MarcRecord, QString> recordFromFields(const MarcFields& fields);

// What ISO 2709 has to tell of a record built, in bytes: its longest field (its length
// has four digits in the directory) and the whole record (five in the leader).
struct BuiltRecord {
    // The tag as written, a literal.
    const char* longestTag = "";
    qsizetype longestField = 0;
    qsizetype length = 0;
};

// Builds the record in the handle, emptied first, as UTF-8.
BuiltRecord buildRecord(yaz_marc_t handle, const MarcRecord& record);

} // namespace marc
