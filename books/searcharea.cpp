/*
 * Builds the search area of the book page: the text box, the list of search bases and the button,
 * with the result grid below them. The button and Return in the text box both lead to
 * KeresButton1Click, and activating the form runs FormActivate. The grid's menu entries and its
 * row descriptions find their data by bookcolumn position, so those positions must agree with what
 * a search writes into the rows.
 */
#include "mainwindow/tform1.h"

#include "changelog/recordlog.h"
#include "books/bookcolumns.h"
#include "import/bookimport.h"
#include "loans/loanhistory.h"
#include "ui/exportmenu.h"
#include "ui/combobox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <array>

void TForm1::createBookSearchArea()
{
    Panel1 = new ui::Panel(konyvpage, QStringLiteral("Panel1"), {80, 16, 521, 225});
    keresedit = new ui::Edit(Panel1, QStringLiteral("keresedit"), {24, 24, 121, 21}, QStringLiteral("szöveg"));
    // The entries must keep the order of SearchBasis, because the position picked is taken as the
    // basis: "Kiadás éve" at position 2 is ByYear.
    keresesalapja = new ui::ComboBox(Panel1, QStringLiteral("keresesalapja"), {152, 24, 145, 21},
                                     QStringLiteral("kereses alapja"),
                                     {QStringLiteral("Szerző"), QStringLiteral("Cím"), QStringLiteral("Kiadás éve"),
                                      QStringLiteral("Szerző+cím"), QStringLiteral("Leírás"),
                                      QStringLiteral("Minden kilistázása")});
    KeresButton1 = new ui::Button(Panel1, QStringLiteral("KeresButton1"), {304, 24, 75, 25}, QStringLiteral("Keresés"));
    KeresButton1->onClick([this] { KeresButton1Click(); });
    keresedit->onReturn([this] { KeresButton1Click(); });

    tablazat = new ui::StringGrid(Panel1, QStringLiteral("tablazat"), {16, 48, 489, 161}, 8, 3);
    constexpr std::array widths{101, 101, 112, 89, 78, 64, 64, 64};
    tablazat->setColumnWidths(widths);
    // A saved list reads back through the import with its descriptions.
    ui::addSavedColumn(*tablazat, bookcolumn::Description, QStringLiteral("leírás"));
    bookimport::addImportEntry(*tablazat);
    ui::addMenuEntry(*tablazat, QStringLiteral("Kölcsönzési előzmények…"),
                     [this] { showBookHistory(*this, *tablazat, bookcolumn::BookId, bookcolumn::Title); });
    changelog::addRecordLogEntry(*tablazat, bookcolumn::BookId, QStringLiteral("tkonyvek"),
                                 QStringLiteral("Válasszon könyvet!"));

    // Each book's description is read where the librarian points, wrapped as rich
    // text is, without loading the book.
    tablazat->setRowLooks([grid = tablazat](int row) {
        // Row 0 holds the headings and has no description. The text is escaped before the
        // paragraph tags go round it, so a typed "<" shows as a letter while the tags still work.
        const QString description = row > 0 ? grid->cell(bookcolumn::Description, row) : QString();
        return ui::RowLook{description.isEmpty() ? QString() : QStringLiteral("<p>%1</p>").arg(description.toHtmlEscaped()),
                           QColor()};
    });

    ui::setTabOrder({keresedit, keresesalapja, KeresButton1, tablazat});
    onActivate([this] { FormActivate(); });
}
