#include "catalogues/ukiadkeres.h"

TForm3::TForm3()
    : ui::Form(QStringLiteral("Form3"))
    , altalanosq(QStringLiteral("altalanosq"))
{
    setCaption(QStringLiteral("Kiadók listája"));
    setOuterBounds({200, 134, 595, 413});
    setSizeable(true);
}

namespace UKiadKeres {

TForm3* Form3 = nullptr;
std::int32_t aktkiadoazon = 0;
bool ujkiado = false;
std::int32_t valasztottkiado = 0;

void resetState()
{
    Form3 = nullptr;
    aktkiadoazon = 0;
    ujkiado = false;
    valasztottkiado = 0;
}

} // namespace UKiadKeres
