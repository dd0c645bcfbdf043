#pragma once

namespace db {

// What the signed-in role may read of the register. On a shared server the server's
// rights decide (a reading-room login reads the catalogue alone); an embedded register
// is its user's own, all of it.
struct ReadRights {
    bool members = true;
    bool loans = true;
};

} // namespace db
