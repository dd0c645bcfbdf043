/*
 * Gives the form's loans page methods empty bodies and has the Ufo name lookups return an empty
 * QString for every id, so calling them touches no grid or query.
 */
#include "app/tform1.h"
#include "app/ufo.h"

void TForm1::createLoansPage() {}
void TForm1::kolcspageShow() {}
void TForm1::Button4Click() {}
void TForm1::tagokSelectCell(int, int, bool&) {}
void TForm1::konyvekSelectCell(int, int, bool&) {}
void TForm1::kolcsbetolt() {}
void TForm1::Button5Click() {}
void TForm1::kolcsonzesSelectCell(int, int, bool&) {}

namespace Ufo {
QString kolcsszerzo(std::int32_t) { return {}; }
QString kolcskiado(std::int32_t) { return {}; }
QString kolcstagnev(std::int32_t) { return {}; }
QString kolcskonyvcim(std::int32_t) { return {}; }
} // namespace Ufo
