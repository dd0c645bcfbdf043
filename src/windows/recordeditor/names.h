#pragma once

#include "recordeditor/lookup.h"

#include <vector>

// The names and titles a row's id names, each found one way wherever it is shown.
namespace names {

extern const NameLookup author; // "tszerzo": "nev" by "szerzoazon"
extern const NameLookup publisher; // "kiado": "kiadnev" by "kiadazon"
extern const NameLookup member; // "tagok": "nev" by "tagazon"
extern const NameLookup bookTitle; // "tkonyvek": "cim" by "konyvazon"

// The tables of a few thousand rows at most that every long list names: a fill reads
// them whole, together, at its first lookup of any.
extern const std::vector<const NameLookup*> smallTables;

} // namespace names
