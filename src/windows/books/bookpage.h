#pragma once

#include "db/query.h"
#include "rules/books.h"
#include "ui/updown.h"

#include <QString>

#include <cstdint>
#include <optional>

class QCheckBox;
class TForm2;
class TForm3;

namespace db {
class Database;
}

namespace ui {
class Button;
class ComboBox;
class Edit;
class Label;
class Page;
class Panel;
class StringGrid;
} // namespace ui

// The book page: the search and its list above, the editor of one book below. It owns
// its controls, the book chosen and the ids the editor holds, and the two query
// objects its search walks and names its rows on.
class BookPage {
public:
    // Fills the page; the author and publisher dialogs are those its "..." buttons show.
    BookPage(ui::Page& page, db::Database& database, TForm2& authors, TForm3& publishers);
    BookPage(const BookPage&) = delete;
    BookPage& operator=(const BookPage&) = delete;

    // The search area.
    void FormActivate();
    void KeresButton1Click();
    void kereses();
    void tablazatSelectCell(int column, int row, bool& canSelect);

    // The editor's picks and actions.
    void Button1Click();
    void Button2Click();
    // Runs the author dialog: the author picked, or -1 with an empty name after
    // "Mégsem"; none when it picked nothing (its close box, or "Ok" with no author
    // selected).
    std::optional<std::int32_t> szerzoker(QString& nev);
    // The name of the publisher with the id, which must be there.
    void kiadkeres(std::int32_t kiadazon, QString& nev);
    void Button3Click();
    void UpDown1Click(ui::UpDown::Direction button);
    void konyvhozzabuttonClick();
    void modbuttonClick();
    void KonyvtorolClick();
    // "Katalógusrekord…" of the editor's context menu: the editor's book, or a new title.
    void showEditorRecord();

    // The search area.
    ui::Panel* Panel1 = nullptr;
    ui::Edit* keresedit = nullptr;
    ui::ComboBox* keresesalapja = nullptr;
    ui::Button* KeresButton1 = nullptr;
    // The text bases search forgiving accents and case, as the readers' catalogue does.
    QCheckBox* ekezetnelkul = nullptr;
    ui::StringGrid* tablazat = nullptr;

    // The editor.
    ui::Panel* Panel2 = nullptr;
    ui::Label* Label1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::Label* Label4 = nullptr;
    ui::Label* Label5 = nullptr;
    ui::Label* Label6 = nullptr;
    ui::Edit* szerzoEdit1 = nullptr;
    ui::Edit* szerzoEdit2 = nullptr;
    ui::Edit* cimedit = nullptr;
    ui::Edit* kiadedit = nullptr;
    ui::Edit* kiadevedit = nullptr;
    ui::Edit* leiredit = nullptr;
    ui::Button* Button1 = nullptr;
    ui::Button* Button2 = nullptr;
    ui::Button* Button3 = nullptr;
    ui::UpDown* UpDown1 = nullptr;
    ui::Button* konyvhozzabutton = nullptr;
    ui::Button* Konyvtorol = nullptr;
    ui::Button* modbutton = nullptr;

    // The book in the editor.
    std::int32_t konyvkiado = 0; // publisher id; 0 = none
    std::int32_t szerzo1azon = 0; // first-author id; -1 = none
    std::int32_t szerzo2azon = 0; // second-author id; -1 = none
    std::int32_t valasztottkonyv = 0; // book selected in the grid; 0 = none
    std::int32_t valasztottsor = 0; // grid row of the selected book

    // The search walks its books on the first, and names their authors and
    // publishers on the second.
    db::Query altalanosq;
    db::Query altalanosq2;

private:
    void createSearchArea(ui::Page& page);
    void createEditor(ui::Page& page);
    void clearEditor();
    rules::Book typedBook() const;
    QString aboutSelectedBook(const QString& question) const;
    QString szerzonev(const QString& szerzoazon);
    QString kiadonev(const QString& kiadoazon);
    QStringList shownValues(const rules::bookchange::ChangedMeanwhile& now);
    // Shows the book of the grid's row again in the editor, where a search found it.
    void selectBook(std::int32_t book);
    // After a search: the row selected is the book the editor holds, where the grid
    // lists it, so that "Módosít" and "Töröl" act on the book seen selected.
    void followLoadedBook();

    db::Database& m_database;
    TForm2& m_authors;
    TForm3& m_publishers;
    // The selected book as the editor was loaded with it: the question of a change
    // and the check that nobody changed it meanwhile read these, whatever a later
    // search put into the grid.
    QString m_selectedAuthor;
    QString m_selectedTitle;
    std::optional<rules::Book> m_loaded;
};
