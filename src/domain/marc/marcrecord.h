#pragma once

#include "rules/cataloguerecord.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// A bibliographic record as MARC 21 carries it between library systems: names and
// texts, not the register's ids, with the copies another system holds of it.
namespace marc {

struct MarcCopy {
    // The inventory number (barcode) as the source gives it.
    QString leltariszam;
    QString jelzet;
    // Whole forints; none where the source gives no price.
    std::optional<std::int32_t> ar;

    bool operator==(const MarcCopy&) const = default;
};

struct MarcRecord {
    // The source's control number (001); empty where it has none.
    QString azonosito;
    // Whose control number it is (003, the MARC organisation code, as "HU-BuOSZ");
    // empty where the record does not say.
    QString azonositoForrasa;
    QString cim;
    // The main entry first (100), then the added entries (700), in their order.
    QStringList szerzok;
    QString kiado;
    std::optional<std::int32_t> kiadev;
    // The summary (520): what the register calls a title's description.
    QString leiras;
    rules::RecordDescription description;
    std::vector<MarcCopy> peldanyok;

    bool operator==(const MarcRecord&) const = default;
};

} // namespace marc
