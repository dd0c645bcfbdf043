#include "catalogues/ukiadkeres.h"

TForm3::TForm3()
    : ui::Form(QStringLiteral("Form3"))
    , altalanosq(QStringLiteral("altalanosq"))
{
    setCaption(QStringLiteral("Kiadók listája"));
    setOuterBounds({200, 134, 595, 413});
    setSizeable(true);
}

void TForm3::FormShow() {}
void TForm3::listkiadClick() {}
void TForm3::buttonkeresClick() {}
void TForm3::hozzabuttonClick() {}
void TForm3::modbuttonClick() {}
void TForm3::buttontorolClick() {}
void TForm3::buttonmentClick() {}
void TForm3::buttonmegsemClick() {}
void TForm3::buttonokClick() {}
void TForm3::buttoncancelClick() {}
void TForm3::lathatosag(bool) {}
std::int32_t TForm3::kiadazonAt(int) const { return 0; }

namespace UKiadKeres {

TForm3* Form3 = nullptr;
std::int32_t aktkiadoazon = 0;
bool ujkiado = false;
std::int32_t valasztottkiado = 0;
LoadedRecord publisherInEditor;

void kiadobetolt() {}
void kiadoadat(std::int32_t) {}
void kiadoment(bool) {}

void resetState()
{
    Form3 = nullptr;
    aktkiadoazon = 0;
    ujkiado = false;
    valasztottkiado = 0;
    publisherInEditor = LoadedRecord();
}

} // namespace UKiadKeres
