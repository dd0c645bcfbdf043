#pragma once

class TForm1;

// "Ment" and "Töröl" of the member page, on the member rules: a save asks before
// giving a member another's identity card number, and a member who has books out
// is not deleted.
void saveShownMember(TForm1& form);
void deleteShownMember(TForm1& form);
