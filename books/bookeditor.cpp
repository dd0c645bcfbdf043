#include "app/tform1.h"

void TForm1::createBookEditor() {}
void TForm1::Button1Click() {}
void TForm1::Button2Click() {}
void TForm1::szerzoker(QString&) {}
void TForm1::kiadkeres(QString&) {}
void TForm1::Button3Click() {}
void TForm1::UpDown1Click(ui::UpDown::Direction) {}
void TForm1::konyvhozzabuttonClick() {}
void TForm1::tablazatSelectCell(int, int, bool&) {}
void TForm1::modbuttonClick() {}
void TForm1::KonyvtorolClick() {}
