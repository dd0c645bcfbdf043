#include "marc/marcwriting.h"

#include "core/failure.h"
#include "marc/recordmapping.h"
#include "marc/yazhandles.h"

namespace marc {

QByteArray writeMarc(const std::vector<MarcRecord>& records, MarcFormat format)
{
    const MarcHandle handle = newMarcHandle();
    yaz_marc_xml(handle.get(), format == MarcFormat::Iso2709 ? YAZ_MARC_ISO2709 : YAZ_MARC_MARCXML);
    if (format == MarcFormat::Marcxml)
        yaz_marc_enable_collection(handle.get());
    const Wrbuf buffer = newWrbuf();
    for (const MarcRecord& record : records) {
        buildRecord(handle.get(), record);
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
