#include "app/tform1.h"
#include "app/ufo.h"

void TForm1::createMemberPage() {}
void TForm1::tagpageShow() {}
void TForm1::btnfelvClick() {}
void TForm1::btnmodClick() {}
void TForm1::btntorolClick() {}
void TForm1::listtagClick() {}
void TForm1::btnmentClick() {}
void TForm1::btnmegsemClick() {}

namespace Ufo {
void taglathatosag(bool) {}
void tagbetolt() {}
void tagadat(std::int32_t) {}
void tagment(bool) {}
} // namespace Ufo
