#pragma once

#include <QString>
#include <QStringList>

// What a printed PDF reads as, through pdftotext (poppler-utils, which
// scripts/setup.sh installs); the test program stops when it cannot be read.

// Laid out keeps each line's words where the page has them, a row of a table on one
// line; Flowing gives the words in their reading order.
enum class PdfLines { LaidOut, Flowing };

// Every page's text, each ended by a form feed.
QString pdfText(const QString& pdf, PdfLines lines = PdfLines::LaidOut);
// The pages' texts, one each.
QStringList pdfPages(const QString& pdf, PdfLines lines = PdfLines::LaidOut);
