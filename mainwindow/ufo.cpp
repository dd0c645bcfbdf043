/*
 * Holds the one instance of each value the pages share, and puts them all back to their start
 * values.
 */
#include "mainwindow/ufo.h"

namespace Ufo {

TForm1* Form1 = nullptr;

std::int32_t konyvkiado = 0;
std::int32_t szerzo1azon = 0;
std::int32_t szerzo2azon = 0;
std::int32_t valasztottkonyv = 0;
std::int32_t valasztottsor = 0;
QString selectedBookAuthor;
QString selectedBookTitle;
std::int32_t valasztottkolcs = 0;
std::int32_t kolcstag = 0;
std::int32_t kolcskonyv = 0;

// A variable added to this unit needs its line here too, or its old value outlives the reset.
void resetState()
{
    Form1 = nullptr;
    konyvkiado = 0;
    szerzo1azon = 0;
    szerzo2azon = 0;
    valasztottkonyv = 0;
    valasztottsor = 0;
    selectedBookAuthor.clear();
    selectedBookTitle.clear();
    valasztottkolcs = 0;
    kolcstag = 0;
    kolcskonyv = 0;
}

} // namespace Ufo
