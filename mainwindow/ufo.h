#pragma once

#include <QString>

#include <cstdint>

class TForm1;

// The main window's unit: the window instance and the values its pages hand to one
// another. All of them are zero at start and live for the whole run.
namespace Ufo {

extern TForm1* Form1;

extern std::int32_t konyvkiado;      // publisher id of the book in the editor; 0 = none
extern std::int32_t szerzo1azon;     // first-author id of the book in the editor; -1 = none
extern std::int32_t szerzo2azon;     // second-author id of the book in the editor; -1 = none
extern std::int32_t valasztottkonyv; // book selected in the grid; 0 = none
extern std::int32_t valasztottsor;   // grid row of the selected book
// The selected book's first author and title as the grid showed them when it was
// selected, for the questions of change and delete: a later search may have put
// another book in its row.
extern QString selectedBookAuthor;
extern QString selectedBookTitle;
extern std::int32_t valasztottkolcs; // loan selected in the loan grid
extern std::int32_t kolcstag;        // member for a new loan
extern std::int32_t kolcskonyv;      // book for a new loan

// Sets every variable above to its start value.
void resetState();

// Names looked up on the main window's second query object, so that a walk over the
// first one is not disturbed. An id without a row gives an empty name.
QString szerzonev(const QString& szerzoazon);
QString kiadonev(const QString& kiadoazon);

// The member page: entry points into its record editor.
void taglathatosag(bool browse); // true: browse mode, false: edit mode
void tagbetolt();
void tagadat(std::int32_t tagazon);
void tagment(bool torles); // true: delete, false: save

// The loans page's lookups, on the main window's first query object while the
// second one walks the books or the loans.
QString kolcsszerzo(std::int32_t szerzoazon);
QString kolcskiado(std::int32_t kiadazon);
QString kolcstagnev(std::int32_t tagazon);
QString kolcskonyvcim(std::int32_t konyvazon);
// A member and a book the loans page's member and book walks read, so that its loans
// name them without reading them again.
void rememberMember(std::int32_t tagazon, const QString& nev);
void rememberBook(std::int32_t konyvazon, const QString& cim);

} // namespace Ufo
