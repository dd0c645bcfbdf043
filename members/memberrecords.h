#pragma once

#include "records/recordeditor.h"

// The member table as the member page's editor works on it.
const records::Table& tagtabla();
