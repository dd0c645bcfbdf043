#include "catalogues/uszerzokeres.h"

TForm2::TForm2()
    : ui::Form(QStringLiteral("Form2"))
    , keresszerzo_query(QStringLiteral("keresszerzo_query"))
    , altalanosq(QStringLiteral("altalanosq"))
{
    setCaption(QStringLiteral("Szerző adatai"));
    setOuterBounds({355, 215, 521, 362});
    setSizeable(true);
    keresszerzo_query.add(QStringLiteral("Select * from"));
    keresszerzo_query.add(QStringLiteral("tszerzo"));
}

namespace Uszerzokeres {

TForm2* Form2 = nullptr;
std::int32_t valasztottszerzo = 0;
bool ujszerzo = false;

void resetState()
{
    Form2 = nullptr;
    valasztottszerzo = 0;
    ujszerzo = false;
}

} // namespace Uszerzokeres
