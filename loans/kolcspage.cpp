#include "app/tform1.h"

// The loans page lists members, books and loans afresh each time it comes to the
// front; until the loans are built here the page stays empty.
void TForm1::kolcspageShow() {}
