#pragma once

#include "rules/exhibitionloans.h"
#include "rules/partners.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace stock {

// The loan agreement of an exhibition loan as both sides sign it: the lender (the
// library), the institution, the exhibition, its place and days, each copy with its
// insurance value and its condition as it leaves, the values' sum, and the lines for
// the signatures; the institution's address and contact where it is a partner of the
// register. Every text is escaped.
QString exhibitionAgreementHtml(const QString& library, std::int32_t id, const rules::ExhibitionLoan& loan,
                                const std::optional<rules::Partner>& partner,
                                const std::vector<rules::ExhibitionCopyRow>& copies);

} // namespace stock
