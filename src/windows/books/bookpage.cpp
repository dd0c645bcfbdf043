#include "books/bookpage.h"

#include "books/bookcolumns.h"
#include "books/recordcolumns.h"
#include "catalogwindow/recordfillwindow.h"
#include "changelog/recordlog.h"
#include "copies/copieswindow.h"
#include "importwindow/bookimport.h"
#include "importwindow/marcfile.h"
#include "loans/loanhistory.h"
#include "recordeditor/rowchoice.h"
#include "recordwindow/marcexport.h"
#include "recordwindow/recordwindow.h"
#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/exportmenu.h"
#include "ui/guard.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QMenu>

#include <array>

namespace {

constexpr int labelFontHeight = 16;

ui::Label* makeLabel(ui::Panel* panel, const QString& name, ui::Bounds bounds, const QString& caption)
{
    return new ui::Label(panel, name, bounds, caption, labelFontHeight);
}

// The initial text shows greyed until the box holds a value of its own, so that it is
// never taken for the book's.
ui::Edit* makeEdit(ui::Panel* panel, const QString& name, ui::Bounds bounds, const QString& initialText)
{
    auto* edit = new ui::Edit(panel, name, bounds, QString());
    edit->setPlaceholderText(initialText);
    return edit;
}

ui::Edit* makeReadOnlyEdit(ui::Panel* panel, const QString& name, ui::Bounds bounds, const QString& initialText)
{
    ui::Edit* edit = makeEdit(panel, name, bounds, initialText);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

BookPage::BookPage(ui::Page& page, db::Database& database, TForm2& authors, TForm3& publishers)
    : altalanosq(QStringLiteral("altalanosq"))
    , altalanosq2(QStringLiteral("altalanosq2"))
    , m_database(database)
    , m_authors(authors)
    , m_publishers(publishers)
{
    createSearchArea(page);
    createEditor(page);
}

void BookPage::createSearchArea(ui::Page& page)
{
    Panel1 = new ui::Panel(&page, QStringLiteral("Panel1"), {80, 16, 521, 225});
    keresedit = new ui::Edit(Panel1, QStringLiteral("keresedit"), {24, 24, 121, 21}, QStringLiteral("szöveg"));
    keresesalapja =
        new ui::ComboBox(Panel1, QStringLiteral("keresesalapja"), {152, 24, 145, 21}, QStringLiteral("kereses alapja"),
                         {QStringLiteral("Szerző"), QStringLiteral("Cím"), QStringLiteral("Kiadás éve"),
                          QStringLiteral("Szerző+cím"), QStringLiteral("Leírás"), QStringLiteral("Minden kilistázása"),
                          QStringLiteral("ISBN"), QStringLiteral("Tárgyszó")});
    KeresButton1 = new ui::Button(Panel1, QStringLiteral("KeresButton1"), {304, 24, 75, 25}, QStringLiteral("Keresés"));
    KeresButton1->onClick([this] { KeresButton1Click(); });
    keresedit->onReturn([this] { KeresButton1Click(); });
    // In the room right of "Keresés", above the list.
    ekezetnelkul = new QCheckBox(QStringLiteral("ékezet nélkül is"), Panel1);
    ui::place(*ekezetnelkul, QStringLiteral("ekezetnelkul"), {384, 26, 129, 19});

    tablazat = new ui::StringGrid(Panel1, QStringLiteral("tablazat"), {16, 48, 489, 161}, 8, 3);
    constexpr std::array widths{101, 101, 112, 89, 78, 64, 64, 64};
    tablazat->setColumnWidths(widths);
    // A saved list reads back through the import with its descriptions.
    ui::addSavedColumn(*tablazat, bookcolumn::Description, QStringLiteral("leírás"));
    // The record's fields too, read as the list is saved: the grid holds only what it shows.
    ui::addReadColumns(*tablazat, bookcolumn::BookId, bookrecord::recordCaptions(),
                       [this](const QStringList& ids) { return bookrecord::recordCells(m_database, ids); });
    bookimport::addImportEntry(*tablazat);
    bookimport::addMarcImportEntry(*tablazat);
    ui::addMenuEntry(*tablazat, QStringLiteral("Kölcsönzési előzmények…"),
                     [this] { showBookHistory(*tablazat, bookcolumn::BookId, bookcolumn::Title); });
    changelog::addRecordLogEntry(*tablazat, bookcolumn::BookId, QStringLiteral("tkonyvek"),
                                 QStringLiteral("Válasszon könyvet!"));
    ui::addMenuEntry(*tablazat, QStringLiteral("Példányok…"),
                     [this] { copies::showCopiesOfChosenBook(m_database, *tablazat, bookcolumn::BookId); });
    // The whole record beside the page's few fields; with no book chosen, a new title.
    ui::addMenuEntry(*tablazat, QStringLiteral("Katalógusrekord…"), [this] {
        if (recordwindow::showRecordOfChosenBook(m_database, *tablazat, bookcolumn::BookId))
            kereses();
    });
    // A new title's record taken from another library's catalogue instead of typed.
    ui::addMenuEntry(*tablazat, QStringLiteral("Új könyv katalógusból…"), [this] {
        if (recordwindow::showNewTitleFromCatalogue(tablazat->window(), m_database))
            kereses();
    });
    // The records of many titles that came from a list with their ISBN alone.
    ui::addMenuEntry(*tablazat, QStringLiteral("Katalógusrekordok pótlása…"), [this] {
        if (catalogwindow::showRecordFill(tablazat->window(), m_database))
            kereses();
    });
    recordwindow::addMarcExportEntry(m_database, *tablazat, bookcolumn::BookId);

    // Each book's description is read where the librarian points, wrapped as rich
    // text is, without loading the book.
    tablazat->setRowLooks([grid = tablazat](int row) {
        const QString description = row > 0 ? grid->cell(bookcolumn::Description, row) : QString();
        return ui::RowLook{
            description.isEmpty() ? QString() : QStringLiteral("<p>%1</p>").arg(description.toHtmlEscaped()), QColor()};
    });
    tablazat->onSelectCell(
        [this](int column, int row, bool& canSelect) { tablazatSelectCell(column, row, canSelect); });
}

void BookPage::createEditor(ui::Page& page)
{
    Panel2 = new ui::Panel(&page, QStringLiteral("Panel2"), {72, 248, 545, 177});
    Label1 = makeLabel(Panel2, QStringLiteral("Label1"), {40, 32, 56, 20}, QStringLiteral("szerző:"));
    Label2 = makeLabel(Panel2, QStringLiteral("Label2"), {24, 64, 69, 20}, QStringLiteral("szerző 2:"));
    Label3 = makeLabel(Panel2, QStringLiteral("Label3"), {56, 96, 35, 20}, QStringLiteral("Cím:"));
    Label4 = makeLabel(Panel2, QStringLiteral("Label4"), {320, 32, 47, 20}, QStringLiteral("Kiadó:"));
    Label5 = makeLabel(Panel2, QStringLiteral("Label5"), {288, 64, 81, 20}, QStringLiteral("Kiadási év:"));
    Label6 = makeLabel(Panel2, QStringLiteral("Label6"), {320, 96, 52, 20}, QStringLiteral("Leírás:"));

    szerzoEdit1 =
        makeReadOnlyEdit(Panel2, QStringLiteral("szerzoEdit1"), {104, 32, 121, 21}, QStringLiteral("szerző1"));
    szerzoEdit2 =
        makeReadOnlyEdit(Panel2, QStringLiteral("szerzoEdit2"), {104, 64, 121, 21}, QStringLiteral("szerző2"));
    cimedit = makeEdit(Panel2, QStringLiteral("cimedit"), {104, 96, 121, 21}, QStringLiteral("cím"));
    kiadedit = makeReadOnlyEdit(Panel2, QStringLiteral("kiadedit"), {376, 32, 121, 21}, QStringLiteral("kiadó"));
    // A new book has no year until one is typed.
    kiadevedit = new ui::Edit(Panel2, QStringLiteral("kiadevedit"), {376, 64, 33, 21}, QString());
    leiredit = makeEdit(Panel2, QStringLiteral("leiredit"), {376, 96, 121, 21}, QStringLiteral("leírás"));

    Button1 = new ui::Button(Panel2, QStringLiteral("Button1"), {232, 32, 25, 25}, QStringLiteral("..."));
    Button1->onClick([this] { Button1Click(); });
    Button2 = new ui::Button(Panel2, QStringLiteral("Button2"), {232, 64, 25, 25}, QStringLiteral("..."));
    Button2->onClick([this] { Button2Click(); });
    Button3 = new ui::Button(Panel2, QStringLiteral("Button3"), {504, 32, 25, 25}, QStringLiteral("..."));
    Button3->onClick([this] { Button3Click(); });
    UpDown1 = new ui::UpDown(Panel2, QStringLiteral("UpDown1"), {408, 64, 17, 25}, 0, 100);
    UpDown1->onClick([this](ui::UpDown::Direction button) { UpDown1Click(button); });
    konyvhozzabutton =
        new ui::Button(Panel2, QStringLiteral("konyvhozzabutton"), {144, 128, 75, 25}, QStringLiteral("Hozzáad"));
    konyvhozzabutton->onClick([this] { konyvhozzabuttonClick(); });
    Konyvtorol = new ui::Button(Panel2, QStringLiteral("Konyvtorol"), {320, 128, 75, 25}, QStringLiteral("Töröl"));
    Konyvtorol->onClick([this] { KonyvtorolClick(); });
    modbutton = new ui::Button(Panel2, QStringLiteral("modbutton"), {232, 128, 75, 25}, QStringLiteral("Módosít"));
    modbutton->onClick([this] { modbuttonClick(); });

    // The whole record of the editor's book, or of a new title, without a button the
    // page's fixed layout has no room for.
    Panel2->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* editorMenu = new QMenu(Panel2);
    editorMenu->addAction(QStringLiteral("Katalógusrekord…"), Panel2,
                          [this] { ui::guarded([this] { showEditorRecord(); }); });
    QObject::connect(Panel2, &QWidget::customContextMenuRequested, Panel2,
                     [this, editorMenu](QPoint at) { editorMenu->popup(Panel2->mapToGlobal(at)); });

    // The search area comes first, then the editor in its own order; the accents' choice,
    // added later, last.
    ui::setTabOrder({keresedit, keresesalapja, KeresButton1, tablazat, szerzoEdit1, szerzoEdit2, cimedit, kiadedit,
                     kiadevedit, leiredit, Button1, Button2, Button3, UpDown1, konyvhozzabutton, Konyvtorol, modbutton,
                     ekezetnelkul});
}

void BookPage::showEditorRecord()
{
    const std::optional<std::int32_t> book =
        valasztottkonyv == 0 ? std::nullopt : std::optional<std::int32_t>(valasztottkonyv);
    if (!recordwindow::showRecord(Panel2->window(), m_database, book))
        return;
    kereses();
    if (book)
        selectBook(*book);
}
