#pragma once

#include "records/table.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Query;
}
namespace ui {
class Button;
class Edit;
class ListBox;
} // namespace ui

namespace records {

// A column of the record and the edit that shows it. Where the edit has a text of
// its own to show while empty, it shows it greyed, and an empty edit stores no value:
// the text is never taken for the record's.
struct Field {
    QString column;
    ui::Edit* edit;
    QString placeholder = {};
};

// What a fill does to the editor's mode; either way the entry selected after it is
// the record the editor shows, or none.
enum class AfterFill {
    ModeKept,
    BrowseMode,
};

// What the list shows after a new record was saved.
enum class AfterAdd {
    // The list filled anew as after any save.
    AsAfterFill,
    // The new record's entry selected and the record loaded, so that a dialog's
    // "Ok" hands it back.
    NewRecordShown,
};

// The controls of one editor.
struct Controls {
    ui::ListBox* list;
    std::vector<Field> fields;
    // "Hozzáad", "Módosít", "Töröl": usable while browsing.
    std::vector<ui::Button*> browseButtons;
    // "Ment", "Mégsem": usable while editing.
    std::vector<ui::Button*> editButtons;
    AfterFill afterFill = AfterFill::ModeKept;
    AfterAdd afterAdd = AfterAdd::AsAfterFill;
};

// The editor of one record table beside the list of its records: it loads the record
// a list entry names, prepares an insert, a change or a delete on the change query,
// runs it and fills the list again. "Módosít" and "Töröl" act only on the record the
// editor shows; a record another program deleted meanwhile is told, not acted on,
// and a change of one another program changed since the load is asked about first.
class RecordEditor {
public:
    // The list is filled, and records loaded, on the list query; the changes run on
    // the change query, which may be the same object.
    RecordEditor(Table table, Controls controls, db::Query& listQuery, db::Query& changeQuery);

    enum class Mode { Browse, Edit };
    void setMode(Mode mode);

    // The list filled anew, the entry of the record shown selected (none where no
    // record is shown, or the list lacks it).
    void fillList();
    // After a fill: the record shown loaded again where the list has it, otherwise
    // the first entry; so that the entry selected is the one the editor shows.
    void showAgainOrFirst();
    // Loads the record of the entry at the position; one past either end stands for
    // the last or the first entry.
    void loadAt(int position);
    // Loads the record and selects its entry.
    void load(std::int32_t id);
    // Selects and loads the first entry from the position down whose text is exactly
    // the text, with case and spaces counting; false, with nothing changed, when none is.
    bool findName(const QString& text, int from);

    // Each enters edit mode with its statement prepared; a change only of a record
    // the editor shows. A new record starts from empty fields, never from another's.
    void prepareInsert();
    void prepareChange();
    // Binds the editor's fields and runs the prepared insert or change, then browses
    // the list filled anew, and a new record as the controls ask. False, with nothing done, when a change has no record.
    // The change is written only over the values the editor loaded; over others
    // only once the user agreed, and otherwise the editor loads them instead.
    bool save();
    // After the question, deletes the record the editor shows and fills the list anew,
    // its first entry selected when the delete ran.
    void deleteShown();

    // For a save whose rule lives above this editor (a check of its own, in one
    // transaction with the write): whether "Ment" would write now, the insert or the
    // change being prepared still; where not, save() fails or tells as it always did.
    bool writesOnSave() const;
    QStringList typedValues() const;
    // What the shown record held as the fields were given it, in the fields' order.
    const QStringList& loadedValues() const { return m_loaded; }
    // Shows what the record holds now, which the user chose to keep.
    void show(const QStringList& values);
    // After such a save: browses the list filled anew, the record still shown, or none
    // (a new record's fields, a record that was gone).
    void saved(std::optional<std::int32_t> stillShown);
    // Tells "Nincs betöltött bejegyzés!" where no record is shown.
    bool requireShown() const;
    // After a delete asked about: fills the list anew, the record no longer shown
    // (nor selected) when the answer was Yes.
    void afterDelete(bool answeredYes);

    bool isEditing() const { return m_mode == Mode::Edit; }
    // Whether leaving now would lose what was typed: a new record with anything in
    // it, or a change that differs from the record loaded.
    bool hasUnsavedEdit() const;
    // Gives the edit up: browse mode, the fields showing the record loaded (empty
    // where none is).
    void dropEdit();
    // Asks, where leaving would lose an edit, whether to save it (by the save given),
    // drop it or stay; true where the user may leave. An edit with nothing typed is
    // dropped without a word.
    bool mayLeave(const std::function<void()>& save);

    // The record the editor shows: none before a load, and none once the editor's
    // fields no longer show one record as it is stored (after a save of a new record,
    // a delete, a change that met no row, or a load that failed part-way).
    std::optional<std::int32_t> shownId() const { return m_shown; }
    // Whether the statement prepared last is the insert.
    bool isInserting() const { return m_inserting; }

private:
    void requireListStatement() const;
    // Stands the list query on the record, its statement set already where the
    // table has no load statement; false when no row holds the id.
    bool locate(std::int32_t id);
    // The record's values as they are stored now; none when it is gone.
    std::optional<QStringList> storedValues(std::int32_t id);
    void bindChange(const Statement& statement);
    // The insert; where the new record is to be shown, it gives back the id the
    // engine gave the record.
    Statement insertStatement() const;
    std::optional<std::int32_t> runInsert();
    // Selects the record's entry and loads it; nothing when the list lacks it.
    void showAdded(std::int32_t id);
    // The typed values, and the shown record's id unless a new record is being added.
    void bindTyped();
    // The change, run only where the record still holds what the editor loaded.
    Statement checkedChange() const;
    // False when the record was gone or the user kept the other program's change.
    bool saveChange();

    const Table m_table;
    const Controls m_controls;
    db::Query& m_listQuery;
    db::Query& m_changeQuery;
    std::optional<std::int32_t> m_shown;
    // What the shown record held as the fields were given it, in the fields' order.
    QStringList m_loaded;
    bool m_inserting = false;
    Mode m_mode = Mode::Browse;
};

} // namespace records
