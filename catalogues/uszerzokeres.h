#pragma once

#include "db/query.h"
#include "ui/form.h"

#include <cstdint>

// The author dialog: the book editor shows it modally to pick an author.
class TForm2 : public ui::Form {
public:
    TForm2();

    db::Query keresszerzo_query;
    db::Query altalanosq;
    std::int32_t aktszerzoazon = 0;
};

namespace Uszerzokeres {

extern TForm2* Form2;
extern std::int32_t valasztottszerzo; // the author chosen, as an id; -1 = cancelled
extern bool ujszerzo;                 // the prepared statement needs no id

void resetState();

} // namespace Uszerzokeres
