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

void TForm2::FormShow() {}
void TForm2::ListBox1Click() {}
void TForm2::KeresButton1Click() {}
void TForm2::Button6Click() {}
void TForm2::hozzaButtonClick() {}
void TForm2::modbuttonClick() {}
void TForm2::delbuttonClick() {}
void TForm2::mentbuttonClick() {}
void TForm2::megsembuttonClick() {}
void TForm2::Button2Click() {}
void TForm2::Button3Click() {}
void TForm2::lathatosag(bool) {}

namespace Uszerzokeres {

TForm2* Form2 = nullptr;
std::int32_t valasztottszerzo = 0;
bool ujszerzo = false;

void szerzobetolt() {}
void szerzoadat(const std::int32_t&) {}
void szerzoment(bool) {}

void resetState()
{
    Form2 = nullptr;
    valasztottszerzo = 0;
    ujszerzo = false;
}

} // namespace Uszerzokeres
