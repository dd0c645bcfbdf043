#include "app/tform1.h"

// The member register is filled afresh each time its page comes to the front; until
// the register is built here the page stays empty.
void TForm1::tagpageShow() {}
