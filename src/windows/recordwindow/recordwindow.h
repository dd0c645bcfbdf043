#pragma once

#include "marc/marcrecord.h"
#include "recordwindow/namechoice.h"
#include "rules/cataloguerecord.h"
#include "rules/takenrecord.h"
#include "ui/form.h"

#include <QDate>

#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
class ComboBox;
class Edit;
class Label;
class ListBox;
class StringGrid;
} // namespace ui

namespace recordwindow {

// "Katalógusrekord": a title's whole catalogue record, every field of it, or an empty
// one for a new title. "Mentés" stores it through the record's rules: a new title with
// its first copy, a change only while nobody changed the record since it was shown
// (otherwise the librarian sees what it holds now and chooses). An ISBN another title
// has already is told with that title, and a new copy of it is offered instead of a
// second title. Closing it with typing not saved asks what becomes of that.
class RecordWindow : public ui::Form {
public:
    // None for a new title. A copy added comes in today.
    RecordWindow(db::Database& database, std::optional<std::int32_t> book, QDate today = QDate::currentDate());

    // The title the window holds now; none while a new title is not saved yet.
    std::optional<std::int32_t> book() const { return m_book; }
    // Fills the fields from another catalogue's record (the catalogue's name as the
    // settings give it) where it has a value, keeping what was typed where it has none;
    // its authors and publisher chosen where the catalogues have their names, the
    // others offered as new. Nothing is stored until the librarian saves, and then
    // with its source.
    void takeRecord(const marc::MarcRecord& record, const QString& catalogue);
    // Whether a save or a copy changed the register since the window opened.
    bool changedRegister() const { return m_changedRegister; }

    ui::Label* cimkeLabel = nullptr;
    ui::Label* forrasLabel = nullptr;
    ui::Button* katalogusbolButton = nullptr;
    ui::Edit* cimEdit = nullptr;
    ui::Edit* alcimEdit = nullptr;
    ui::Edit* parhuzamoscimEdit = nullptr;
    ui::ComboBox* szerzoBox = nullptr;
    ui::ComboBox* szerzo2Box = nullptr;
    ui::ListBox* tovabbiSzerzokList = nullptr;
    ui::ComboBox* tovabbiSzerzoBox = nullptr;
    ui::Button* tovabbiHozzaButton = nullptr;
    ui::Button* tovabbiTorolButton = nullptr;
    ui::Edit* szerzosegikozlesEdit = nullptr;
    ui::Edit* kiadasjelzesEdit = nullptr;
    ui::Edit* kiadashelyeEdit = nullptr;
    ui::ComboBox* kiadoBox = nullptr;
    ui::Edit* kiadevEdit = nullptr;
    ui::Edit* terjedelemEdit = nullptr;
    ui::Edit* meretEdit = nullptr;
    ui::Edit* sorozatEdit = nullptr;
    ui::Edit* sorozatszamEdit = nullptr;
    ui::Edit* isbnEdit = nullptr;
    ui::Label* isbnUzenet = nullptr;
    ui::Edit* issnEdit = nullptr;
    ui::Edit* nyelvEdit = nullptr;
    ui::ComboBox* dokumentumtipusBox = nullptr;
    ui::Edit* etoEdit = nullptr;
    ui::ListBox* targyszavakList = nullptr;
    ui::Edit* targyszoEdit = nullptr;
    ui::Button* targyszoHozzaButton = nullptr;
    ui::Button* targyszoTorolButton = nullptr;
    ui::Edit* leirasEdit = nullptr;
    ui::Edit* megjegyzesEdit = nullptr;
    // The provenance marks the title's copies bear, read only: they are kept with each
    // copy, in the copies window.
    ui::Label* bejegyzesekLabel = nullptr;
    ui::Button* mentesButton = nullptr;
    ui::Button* elojegyzesButton = nullptr;
    ui::Button* bezarButton = nullptr;

protected:
    // Typing not saved yet is not lost by the close box, Escape or "Bezárás": the
    // librarian saves it, drops it, or stays.
    void closeEvent(QCloseEvent* event) override;

private:
    bool hasUnsavedEdit() const;
    void createControls();
    void readNameChoices();
    void showSource();
    void KatalogusbolClick();
    void addTaken();
    void fillTaken();
    void layOut();
    void display(const rules::CatalogueRecord& record);
    rules::CatalogueRecord typedRecord() const;
    void showCaption();
    void showProvenanceMarks();

    void IsbnExit();
    void TovabbiHozzaClick();
    void TovabbiTorolClick();
    void TargyszoHozzaClick();
    void TargyszoTorolClick();
    void MentesClick();
    void addNew();
    void change();
    // The librarian chose a new copy of the title that has the ISBN.
    void addCopyOf(const rules::TitleWithIsbn& title);
    QStringList shownValues(const rules::CatalogueRecord& record) const;

    db::Database& m_database;
    const QDate m_today;
    std::optional<std::int32_t> m_book;
    std::optional<rules::CatalogueRecord> m_loaded;
    bool m_changedRegister = false;
    std::unique_ptr<NameChoice> m_author;
    std::unique_ptr<NameChoice> m_secondAuthor;
    std::unique_ptr<NameChoice> m_furtherAuthor;
    std::unique_ptr<NameChoice> m_publisher;
    // What a record taken and not saved yet brings beside its fields.
    struct Taken {
        rules::NewNames newNames;
        rules::RecordSource source;
    };
    std::optional<Taken> m_taken;
};

// Opens the record modally over the parent; none opens an empty record for a new title.
// True where the register changed. A title deleted meanwhile is told so instead.
bool showRecord(QWidget* parent, db::Database& database, std::optional<std::int32_t> book);

// Opens a new title filled from another catalogue's record modally over the parent;
// true where the register changed.
bool showTakenRecord(QWidget* parent, db::Database& database, const marc::MarcRecord& record, const QString& catalogue,
                     QDate today = QDate::currentDate());

// "Új könyv katalógusból…": the catalogues searched, each hit taken opens as a new
// title; true where the register changed.
bool showNewTitleFromCatalogue(QWidget* parent, db::Database& database, QDate today = QDate::currentDate());

// "Katalógusrekord…" of a book grid's context menu: the record of the book in the
// grid's current row, whose id cell is idColumn; with no book chosen, an empty record
// for a new title.
bool showRecordOfChosenBook(db::Database& database, const ui::StringGrid& grid, int idColumn);

} // namespace recordwindow
