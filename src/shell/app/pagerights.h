#pragma once

class TForm1;

// The member and loans pages follow what the signed-in role may read on a shared
// server, as the server told it at the connect: a page the role may not read (a
// reading-room login's) is disabled when it first comes to the front, with a line
// saying why, and its fill never runs, so no statement is refused there. For every
// other role, and on an embedded register, the pages' own show handlers run as before.
void followReadRights(TForm1& form);
