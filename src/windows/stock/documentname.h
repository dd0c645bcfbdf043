#pragma once

#include <QString>

namespace stock {

// A printed record's name as the print dialog offers it for a PDF file: a list's
// "2027/2" would make the dialog look for a folder "2027", so every character that
// some file system refuses becomes "-", and the trailing dots and spaces that Windows
// drops go.
QString fileSafeName(const QString& name);

} // namespace stock
