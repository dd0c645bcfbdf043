#include "recordeditor/recordeditor.h"

#include "core/failure.h"
#include "db/query.h"
#include "recordeditor/namelist.h"
#include "recordeditor/recordchange.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/listbox.h"
#include "ui/widgets.h"

#include <QKeySequence>
#include <QShortcut>

#include <algorithm>

namespace records {

RecordEditor::RecordEditor(Table table, Controls controls, db::Query& listQuery, db::Query& changeQuery)
    : m_table(std::move(table))
    , m_controls(std::move(controls))
    , m_listQuery(listQuery)
    , m_changeQuery(changeQuery)
{
    for (const Field& field : m_controls.fields) {
        if (!field.placeholder.isEmpty())
            field.edit->setPlaceholderText(field.placeholder);
    }
    // Escape gives the edit up as "Mégsem" does, wherever in the editor the focus is.
    if (!m_controls.fields.empty()) {
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_controls.fields.front().edit->parentWidget());
        escape->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(escape, &QShortcut::activated, escape, [this] {
            if (isEditing())
                ui::guarded([this] { dropEdit(); });
        });
    }
}

void RecordEditor::setMode(Mode mode)
{
    m_mode = mode;
    const bool editing = mode == Mode::Edit;
    for (const Field& field : m_controls.fields)
        field.edit->setReadOnly(!editing);
    for (ui::Button* button : m_controls.browseButtons)
        button->setEnabled(!editing);
    for (ui::Button* button : m_controls.editButtons)
        button->setEnabled(editing);
}

void RecordEditor::fillList()
{
    setStatement(m_listQuery, m_table.list);
    fillNameList(*m_controls.list, m_listQuery, m_table.nameColumn, m_table.idColumn);
    if (m_controls.afterFill == AfterFill::BrowseMode)
        setMode(Mode::Browse);
    m_controls.list->setItemIndex(m_shown ? indexOfId(*m_controls.list, *m_shown) : -1);
}

void RecordEditor::showAgainOrFirst()
{
    if (m_shown && indexOfId(*m_controls.list, *m_shown) >= 0) {
        load(*m_shown);
    } else if (m_controls.list->count() > 0) {
        loadAt(0);
    } else {
        // Nothing is left to show, nor to hand back.
        m_shown.reset();
        m_loaded.clear();
        for (const Field& field : m_controls.fields)
            field.edit->clear();
    }
}

void RecordEditor::requireListStatement() const
{
    // Where the list query also takes the changes, a click must never run the change
    // it holds after "Hozzáad" or "Módosít"; one still without its values fails as
    // opening it would, before anything runs.
    if (!m_table.load.isEmpty() || holds(m_listQuery, m_table.list))
        return;
    m_listQuery.requireValues();
    throw Failure(m_listQuery.name() + QStringLiteral(": Error creating cursor handle"));
}

void RecordEditor::loadAt(int position)
{
    try {
        requireListStatement();
    } catch (const Failure&) {
        // Nothing was loaded: the entry selected stays the record shown.
        m_controls.list->setItemIndex(m_shown ? indexOfId(*m_controls.list, *m_shown) : -1);
        throw;
    }
    const int entry = m_controls.list->nearestIndex(position);
    if (entry >= 0)
        load(m_controls.list->itemId(entry));
}

bool RecordEditor::locate(std::int32_t id)
{
    if (!m_table.load.isEmpty()) {
        setStatement(m_listQuery, m_table.load);
        m_listQuery.bindInteger(m_table.idColumn, id);
    }
    return m_listQuery.locate(m_table.idColumn, id);
}

void RecordEditor::load(std::int32_t id)
{
    requireListStatement();
    if (!locate(id)) {
        m_listQuery.close();
        tellRecordGone();
        // The editor still shows the record it showed: so does the list.
        m_controls.list->setItemIndex(m_shown ? indexOfId(*m_controls.list, *m_shown) : -1);
        return;
    }
    // From here a failed read leaves the fields mixing two records.
    m_shown.reset();
    QStringList values;
    for (const Field& field : m_controls.fields) {
        values.append(m_listQuery.fieldText(field.column));
        field.edit->setText(values.last());
    }
    m_loaded = values;
    m_shown = m_listQuery.fieldInteger(m_table.idColumn);
    m_listQuery.close();
    m_controls.list->setItemIndex(indexOfId(*m_controls.list, *m_shown));
}

bool RecordEditor::findName(const QString& text, int from)
{
    const int found = selectName(*m_controls.list, text, from);
    if (found >= m_controls.list->count())
        return false;
    loadAt(found);
    return true;
}

std::optional<QStringList> RecordEditor::storedValues(std::int32_t id)
{
    if (m_table.load.isEmpty())
        setStatement(m_listQuery, m_table.list);
    std::optional<QStringList> values;
    if (locate(id)) {
        values.emplace();
        for (const Field& field : m_controls.fields)
            values->append(m_listQuery.fieldText(field.column));
    }
    m_listQuery.close();
    return values;
}

void RecordEditor::show(const QStringList& values)
{
    for (std::size_t index = 0; index < m_controls.fields.size(); ++index)
        m_controls.fields[index].edit->setText(values[qsizetype(index)]);
    m_loaded = values;
}

QStringList RecordEditor::typedValues() const
{
    QStringList values;
    for (const Field& field : m_controls.fields)
        values.append(field.edit->text());
    return values;
}

bool RecordEditor::requireShown() const
{
    if (!m_shown)
        ui::showNotice(QStringLiteral("Nincs betöltött bejegyzés!"));
    return m_shown.has_value();
}

Statement RecordEditor::insertStatement() const
{
    if (m_controls.afterAdd != AfterAdd::NewRecordShown)
        return m_table.insert;
    Statement statement = m_table.insert;
    statement.append(QStringLiteral("returning %1").arg(m_table.idColumn));
    return statement;
}

std::optional<std::int32_t> RecordEditor::runInsert()
{
    bindTyped();
    if (m_controls.afterAdd != AfterAdd::NewRecordShown) {
        m_changeQuery.execute();
        return std::nullopt;
    }
    m_changeQuery.open();
    const std::int32_t id = m_changeQuery.fieldInteger(m_table.idColumn);
    m_changeQuery.close();
    return id;
}

void RecordEditor::showAdded(std::int32_t id)
{
    const int entry = indexOfId(*m_controls.list, id);
    if (entry < 0)
        return;
    m_controls.list->setItemIndex(entry);
    load(id);
}

void RecordEditor::prepareInsert()
{
    for (const Field& field : m_controls.fields)
        field.edit->clear();
    setStatement(m_changeQuery, insertStatement());
    m_inserting = true;
    setMode(Mode::Edit);
}

void RecordEditor::prepareChange()
{
    if (!requireShown())
        return;
    m_inserting = false;
    setStatement(m_changeQuery, m_table.change);
    setMode(Mode::Edit);
}

Statement RecordEditor::checkedChange() const
{
    Statement statement = m_table.change;
    // A value stored as none loads as empty text, which may bind as none again: both
    // sides count as empty.
    for (const Field& field : m_controls.fields)
        statement.append(QStringLiteral("and coalesce(%1,'')=coalesce(:regi_%1,'')").arg(field.column));
    return statement;
}

void RecordEditor::bindChange(const Statement& statement)
{
    setStatement(m_changeQuery, statement);
    bindTyped();
}

void RecordEditor::bindTyped()
{
    if (!m_inserting)
        m_changeQuery.bindInteger(m_table.idColumn, *m_shown);
    for (const Field& field : m_controls.fields) {
        if (field.placeholder.isEmpty())
            m_changeQuery.bindText(field.column, field.edit->text());
        else
            m_changeQuery.bindTextOrNone(field.column, field.edit->text());
    }
}

bool RecordEditor::hasUnsavedEdit() const
{
    if (!isEditing())
        return false;
    const QStringList typed = typedValues();
    if (m_inserting)
        return std::any_of(typed.begin(), typed.end(), [](const QString& value) { return !value.isEmpty(); });
    return m_shown && typed != m_loaded;
}

void RecordEditor::dropEdit()
{
    m_inserting = false;
    if (m_shown) {
        show(m_loaded);
    } else {
        for (const Field& field : m_controls.fields)
            field.edit->clear();
    }
    setMode(Mode::Browse);
}

bool RecordEditor::mayLeave(const std::function<void()>& save)
{
    if (!hasUnsavedEdit()) {
        if (isEditing())
            dropEdit();
        return true;
    }
    switch (ui::askAboutUnsaved(
        m_inserting ? QStringLiteral("Az új bejegyzés nincs elmentve. Menti, elveti, vagy marad?")
                    : QStringLiteral("A bejegyzés változása nincs elmentve. Menti, elveti, vagy marad?"))) {
    case ui::UnsavedChoice::Save:
        save();
        // A save that was refused or asked back keeps the edit open.
        return !isEditing();
    case ui::UnsavedChoice::Drop:
        dropEdit();
        return true;
    case ui::UnsavedChoice::Stay:
        break;
    }
    return false;
}

bool RecordEditor::saveChange()
{
    bindChange(checkedChange());
    for (std::size_t index = 0; index < m_controls.fields.size(); ++index)
        m_changeQuery.bindText(QStringLiteral("regi_") + m_controls.fields[index].column, m_loaded[qsizetype(index)]);
    if (m_changeQuery.execute() > 0) {
        m_loaded = typedValues();
        return true;
    }
    // No row held the id with the values loaded: gone, or changed by another program.
    const std::optional<QStringList> now = storedValues(*m_shown);
    if (!now) {
        tellRecordGone();
        return false;
    }
    if (!askOverwrite(*now)) {
        show(*now);
        return true;
    }
    bindChange(m_table.change);
    if (!executeOnRecord(m_changeQuery))
        return false;
    m_loaded = typedValues();
    return true;
}

bool RecordEditor::writesOnSave() const
{
    if (m_inserting)
        return holds(m_changeQuery, m_table.insert);
    return m_shown && holds(m_changeQuery, m_table.change);
}

void RecordEditor::saved(std::optional<std::int32_t> stillShown)
{
    m_shown = stillShown;
    if (m_shown)
        m_loaded = typedValues();
    // Saved: were the fill below to fail, a second "Ment" must not save it twice.
    setMode(Mode::Browse);
    fillList();
}

bool RecordEditor::save()
{
    std::optional<std::int32_t> added;
    if (m_inserting) {
        added = runInsert();
        // Until the list shows it, the editor holds the new record's texts beside the
        // id of the one it loaded.
        m_shown.reset();
    } else if (!requireShown()) {
        return false;
    } else if (holds(m_changeQuery, m_table.change)) {
        if (!saveChange())
            m_shown.reset();
    } else {
        // The statement prepared last may have given way to another one; binding
        // the values then fails as it always did.
        bindTyped();
        if (!executeOnRecord(m_changeQuery))
            m_shown.reset();
    }
    // Saved: were the fill below to fail, a second "Ment" must not save it twice.
    setMode(Mode::Browse);
    fillList();
    if (added)
        showAdded(*added);
    return true;
}

void RecordEditor::deleteShown()
{
    if (!requireShown())
        return;
    afterDelete(deleteRecord(m_changeQuery, m_table.remove, m_table.idColumn, *m_shown));
}

void RecordEditor::afterDelete(bool answeredYes)
{
    m_inserting = false;
    if (answeredYes)
        m_shown.reset();
    fillList();
}

} // namespace records
