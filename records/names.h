#pragma once

#include "records/lookup.h"

// The names and titles a row's id names, each found one way wherever it is shown.
namespace names {

extern const NameLookup author;    // "tszerzo": "nev" by "szerzoazon"
extern const NameLookup publisher; // "kiado": "kiadnev" by "kiadazon"
extern const NameLookup member;    // "tagok": "nev" by "tagazon"
extern const NameLookup bookTitle; // "tkonyvek": "cim" by "konyvazon"

} // namespace names
