#pragma once

#include "db/query.h"
#include "ui/form.h"

#include <cstdint>

// The publisher dialog: the book editor shows it modally to pick a publisher.
class TForm3 : public ui::Form {
public:
    TForm3();

    db::Query altalanosq;
};

namespace UKiadKeres {

extern TForm3* Form3;
extern std::int32_t aktkiadoazon;    // the publisher shown in the dialog's editor
extern bool ujkiado;                 // the prepared statement needs no id
extern std::int32_t valasztottkiado; // the publisher chosen, as a list position; -1 = cancelled

void resetState();

} // namespace UKiadKeres
