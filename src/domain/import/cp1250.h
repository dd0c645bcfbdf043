#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace bookimport {

// Windows-1250 decoded from a table of its own: Qt decodes it only where it was built
// with ICU, and a catalogue must read the same on every computer. Nothing when a byte
// is one the code page leaves undefined.
std::optional<QString> decodeWindows1250(QByteArrayView bytes);

} // namespace bookimport
