#pragma once

#include "rules/openloans.h"

#include <QString>

// What a delete refused for open loans tells: each loan's book or member and since
// when, and to take the books back first.
QString openLoansNotice(rules::LoansOf of, const std::vector<rules::OpenLoan>& loans);
