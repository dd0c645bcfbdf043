#include "marc/marcwriting.h"

#include "core/failure.h"
#include "marc/recordmapping.h"
#include "marc/yazhandles.h"

namespace marc {

namespace {

// YAZ writes a field or a record longer than ISO 2709's lengths can tell as it comes,
// and no reader reads it back: the export is refused whole, its record named.
void requireIso2709Lengths(const MarcRecord& record, const BuiltRecord& built)
{
    if (built.longestField > 9999)
        throw Failure(QStringLiteral("A(z) „%1” rekord %2 mezője %3 bájt, az ISO 2709 egy mezőben legfeljebb 9999 "
                                     "bájtot tud leírni. Mentse a rekordokat MARCXML-be.")
                          .arg(record.cim, QLatin1String(built.longestTag))
                          .arg(built.longestField));
    if (built.length > 99999)
        throw Failure(QStringLiteral("A(z) „%1” rekord %2 bájt, az ISO 2709 egy rekordban legfeljebb 99999 bájtot tud "
                                     "leírni. Mentse a rekordokat MARCXML-be.")
                          .arg(record.cim)
                          .arg(built.length));
}

} // namespace

QByteArray writeMarc(const std::vector<MarcRecord>& records, MarcFormat format)
{
    const MarcHandle handle = newMarcHandle();
    yaz_marc_xml(handle.get(), format == MarcFormat::Iso2709 ? YAZ_MARC_ISO2709 : YAZ_MARC_MARCXML);
    if (format == MarcFormat::Marcxml)
        yaz_marc_enable_collection(handle.get());
    const Wrbuf buffer = newWrbuf();
    for (const MarcRecord& record : records) {
        const BuiltRecord built = buildRecord(handle.get(), record);
        if (format == MarcFormat::Iso2709)
            requireIso2709Lengths(record, built);
        if (yaz_marc_write_mode(handle.get(), buffer.get()) != 0)
            throw Failure(QStringLiteral("A(z) „%1” rekordot a MARC-író nem tudta kiírni.").arg(record.cim));
    }
    if (format == MarcFormat::Marcxml) {
        if (records.empty()) {
            // YAZ opens the collection with its first record: an empty one is written whole.
            wrbuf_puts(buffer.get(), "<collection xmlns=\"http://www.loc.gov/MARC21/slim\">\n</collection>\n");
        } else {
            yaz_marc_write_trailer(handle.get(), buffer.get());
        }
    }
    return bytesOf(buffer);
}

} // namespace marc
