/*
 * Drives the list box, drop-down, edit, up-down, label, button and grid controls as a user or the
 * program would, and compares their state and events with tables of expected results. Most tests
 * place the controls on a fresh ShownForm, and those that send mouse or key input show it first.
 * Input goes through the helpers in user or through QTest, while changes by code call the control
 * directly, so the tests can tell user events from program changes. The last test reads the
 * controls back through the accessibility tree, finding them by their descriptions.
 */
#include "core/failure.h"
#include "scriptedanswerer.h"
#include "ui/combobox.h"
#include "ui/form.h"
#include "ui/listbox.h"
#include "ui/stringgrid.h"
#include "ui/updown.h"
#include "ui/widgets.h"
#include "useractions.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QTest>

namespace {

// Tests address these entries by position, 0 to 5, and expect six of them; reordering or adding
// one changes the expected indexes and texts below.
const QStringList searchBases{"Szerző", "Cím", "Kiadás éve", "Szerző+cím", "Leírás", "Minden kilistázása"};

// Holds one form for the length of a test. Controls made on the stack must be declared after it,
// so that they are destroyed first and have left the form before it deletes its remaining
// children.
class ShownForm {
public:
    ShownForm() { form.setOuterBounds({100, 100, 600, 400}); }
    // Called after the controls are placed. It waits until the window is active, because simulated
    // keys depend on focus; without it a key test could fail for reasons outside the control.
    void show()
    {
        form.show();
        form.activateWindow();
        // qFatal ends the whole program. A QVERIFY here would only return from this helper, and
        // the test would go on with an inactive window.
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("the window did not get the focus");
    }
    ui::Form form{QStringLiteral("Form1")};
};

// Searches depth first, the node itself before its children, and returns the first match or null.
// The null check also covers children that the interface cannot supply, since the search calls
// itself on whatever child() gives.
QAccessibleInterface* findByDescription(QAccessibleInterface* node, const QString& description)
{
    if (!node)
        return nullptr;
    if (node->text(QAccessible::Description) == description)
        return node;
    for (int child = 0; child < node->childCount(); ++child) {
        if (QAccessibleInterface* found = findByDescription(node->child(child), description))
            return found;
    }
    return nullptr;
}

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listSelection_data();
    void listSelection();
    void listTextsSurviveARefill();
    void listIndexOutOfBounds_data();
    void listIndexOutOfBounds();
    void listNearestEntry_data();
    void listNearestEntry();
    void listClickOnlyForUser_data();
    void listClickOnlyForUser();
    void dropDownStartsUnselected();
    void dropDownChosenByUser_data();
    void dropDownChosenByUser();
    void dropDownTypedOverSelectsNothing();
    void upDownStaysInRange_data();
    void upDownStaysInRange();
    void typingHungarianText_data();
    void typingHungarianText();
    void textSetByTheProgramShowsFromItsStart();
    void clickSelectsTheInitialTextWhole_data();
    void clickSelectsTheInitialTextWhole();
    void controlsAreFoundByAssistiveTechnology();
};

// In both select columns -2 means that setItemIndex is not called at all. It cannot be -1, because
// -1 is itself an index under test: the one that deselects.
void ControlsTest::listSelection_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("selectBefore");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("select");
    QTest::addColumn<int>("itemIndex");

    QTest::newRow("freshly filled") << 3 << -2 << false << -2 << -1;
    QTest::newRow("selected") << 3 << -2 << false << 2 << 2;
    QTest::newRow("deselected") << 3 << 1 << false << -1 << -1;
    // Entry 1 is selected, then the list is emptied and filled with the same three texts; the old
    // selection must not come back, so -1 is expected.
    QTest::newRow("cleared and filled again") << 3 << 1 << true << -2 << -1;
    QTest::newRow("0 of an empty list") << 0 << -2 << false << 0 << -1;
    // Three entries have the indexes 0 to 2, so setting 3 drops the earlier selection of 1 instead
    // of keeping it or moving to the last entry.
    QTest::newRow("beyond the last") << 3 << 1 << false << 3 << -1;
}

void ControlsTest::listSelection()
{
    QFETCH(int, entries);
    QFETCH(int, selectBefore);
    QFETCH(bool, clear);
    QFETCH(int, select);
    QFETCH(int, itemIndex);
    ShownForm window;
    ui::ListBox list(&window.form, QStringLiteral("listtag"), {8, 8, 200, 150});
    // Shared by the first fill and the refill, so that both add the same entries.
    const auto fill = [&] {
        for (int entry = 0; entry < entries; ++entry)
            list.addItem(QStringLiteral("Tag %1").arg(entry), entry + 1);
    };
    fill();
    if (selectBefore != -2)
        list.setItemIndex(selectBefore);
    if (clear) {
        list.clearItems();
        fill();
    }
    if (select != -2)
        list.setItemIndex(select);

    QCOMPARE(list.itemIndex(), itemIndex);
    // After a refill the count must still be that of one fill: 3 entries, not 6.
    QCOMPARE(list.count(), entries);
}

// The entries' texts share one buffer that a refill reuses: each entry must read its
// own text, in the program and in the view, after a fill of longer and shorter texts.
void ControlsTest::listTextsSurviveARefill()
{
    ShownForm window;
    ui::ListBox list(&window.form, QStringLiteral("ListBox1"), {8, 8, 200, 150});
    // Each text is read by three routes: itemText, the model's display data and the model's
    // accessible text. A failed QCOMPARE leaves only this lambda, so the later fills still run.
    const auto fillAndCheck = [&list](const QStringList& texts) {
        list.clearItems();
        for (qsizetype entry = 0; entry < texts.size(); ++entry)
            list.addItem(texts[entry], std::int32_t(entry) + 100);
        // The model is read below, so the view is brought up to date first.
        list.updateView();
        QCOMPARE(list.count(), texts.size());
        for (int entry = 0; entry < texts.size(); ++entry) {
            QCOMPARE(list.itemText(entry), texts[entry]);
            QCOMPARE(list.itemId(entry), entry + 100);
            QCOMPARE(list.model()->index(entry, 0).data().toString(), texts[entry]);
            QCOMPARE(list.model()->index(entry, 0).data(Qt::AccessibleTextRole).toString(), texts[entry]);
        }
    };
    // The empty second text takes no room in the buffer, so the third entry must begin where the
    // first one ended.
    fillAndCheck({QStringLiteral("Jókai Mór"), QString(), QStringLiteral("Őrző Ágnes"), QStringLiteral("A")});
    // The first text here has 39 characters, more than the 20 of the whole fill before it, so the
    // reused buffer has to hold more than it did.
    fillAndCheck({QStringLiteral("Petőfi Sándor, Kiskunfélegyháza és Pest"), QStringLiteral("Ű")});
    // An empty fill checks that no entry remains; the fill after it starts with an empty text, so
    // both of its entries begin at the same place in the buffer.
    fillAndCheck({});
    fillAndCheck({QString(), QStringLiteral("Móra")});
}

// The test adds two entries, so 0 and 1 are valid and 2 is the first index past the end. The
// message must carry the index just as it was passed, -1 included.
void ControlsTest::listIndexOutOfBounds_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("nothing selected") << -1;
    QTest::newRow("one past the last") << 2;
    QTest::newRow("far beyond") << 100;
}

void ControlsTest::listIndexOutOfBounds()
{
    QFETCH(int, index);
    // The list has no parent and is not shown: reading entries and refusing bad indexes must work
    // without a form.
    ui::ListBox list(nullptr, QStringLiteral("kiadolista"), {0, 0, 100, 100});
    list.addItem(QStringLiteral("Móra"), 7);
    list.addItem(QStringLiteral("Európa"), 9);
    QCOMPARE(list.itemText(1), QStringLiteral("Európa"));
    QCOMPARE(list.itemId(1), 9);

    const QString expected = QStringLiteral("List index out of bounds (%1)").arg(index);
    // Caught by hand because the message is compared too; for itemId below only the exception type
    // is checked.
    try {
        list.itemText(index);
        QFAIL("an entry was read where there is none");
    } catch (const Failure& failure) {
        QCOMPARE(failure.message(), expected);
    }
    QVERIFY_THROWS_EXCEPTION(Failure, list.itemId(index));
}

// nearestIndex brings a position into the valid range: with three entries 3 becomes 2 and -1
// becomes 0. An empty list has no nearest entry and gives -1.
void ControlsTest::listNearestEntry_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("nearest");
    QTest::newRow("inside") << 3 << 1 << 1;
    QTest::newRow("past the last") << 3 << 3 << 2;
    QTest::newRow("before the first") << 3 << -1 << 0;
    QTest::newRow("empty list") << 0 << 0 << -1;
}

void ControlsTest::listNearestEntry()
{
    QFETCH(int, entries);
    QFETCH(int, position);
    QFETCH(int, nearest);
    ShownForm window;
    ui::ListBox list(&window.form, QStringLiteral("listkiad"), {8, 8, 200, 150});
    for (int entry = 0; entry < entries; ++entry)
        list.addItem(QStringLiteral("Kiadó %1").arg(entry), entry + 10);

    QCOMPARE(list.nearestIndex(position), nearest);
    list.updateView();
    // The distance is measured between the tops of entries 0 and 1, so it needs at least two
    // entries.
    if (entries > 1) {
        // Entries stand 13 pixels apart, as designed.
        QCOMPARE(list.visualRect(list.model()->index(1, 0)).top() - list.visualRect(list.model()->index(0, 0)).top(),
                 13);
    }
}

// A digit at the end of a mouse or ctrl action is the entry to click. The clicks column counts
// handler calls: a click on the entry already selected still counts, while a key that cannot move
// the selection and changes made by code do not.
void ControlsTest::listClickOnlyForUser_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("itemIndex");

    QTest::newRow("mouse on an entry") << "mouse 2" << 1 << 2;
    QTest::newRow("mouse on the selected entry") << "mouse 1" << 1 << 1;
    // With Ctrl held, a Qt list may toggle the entry off, depending on its selection mode; here
    // the entry must stay selected and the click must still be reported.
    QTest::newRow("ctrl-click on the selected entry keeps it") << "ctrl 1" << 1 << 1;
    QTest::newRow("key down") << "down" << 1 << 2;
    QTest::newRow("key up at the top") << "top up" << 0 << 0;
    QTest::newRow("set by code") << "code 2" << 0 << 2;
    QTest::newRow("cleared by code") << "clear" << 0 << -1;
}

void ControlsTest::listClickOnlyForUser()
{
    QFETCH(QString, action);
    QFETCH(int, clicks);
    QFETCH(int, itemIndex);
    ShownForm window;
    auto* list = new ui::ListBox(&window.form, QStringLiteral("listtag"), {8, 8, 200, 150});
    for (const QString& name : {QStringLiteral("Kovács"), QStringLiteral("Nagy"), QStringLiteral("Szabó")})
        list->addItem(name);
    window.show();
    // The selection is set before the handler is attached, so this step cannot add to the count.
    // The "top up" case starts on entry 0, where the Up key has nowhere to go; the others start on
    // entry 1.
    list->setItemIndex(action == QLatin1String("top up") ? 0 : 1);
    int fired = 0;
    QList<int> seen;
    // The index is read inside the handler to prove that the new selection is already in place
    // when the handler runs.
    list->onClick([&] {
        ++fired;
        seen.append(list->itemIndex());
    });

    // For "mouse 2" the last character gives entry 2. The order of the tests matters only at the
    // end: whatever matches none of them, which is "clear", empties the list.
    if (action.startsWith(QLatin1String("mouse")))
        user::clickListEntry(*list, action.back().digitValue());
    else if (action.startsWith(QLatin1String("ctrl")))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualRect(list->model()->index(action.back().digitValue(), 0)).center());
    else if (action == QLatin1String("down"))
        user::pressKey(*list, Qt::Key_Down);
    else if (action == QLatin1String("top up"))
        user::pressKey(*list, Qt::Key_Up);
    else if (action == QLatin1String("code 2"))
        list->setItemIndex(2);
    else
        list->clearItems();

    QCOMPARE(fired, clicks);
    QCOMPARE(list->itemIndex(), itemIndex);
    // Without clicks there is no index to compare, and the count above has already shown that the
    // handler did not run.
    if (clicks)
        QCOMPARE(seen, QList<int>{itemIndex});
}

// The start text is none of the six items, so the box shows it while no item is selected. That is
// possible only because the box is editable.
void ControlsTest::dropDownStartsUnselected()
{
    ui::ComboBox box(nullptr, QStringLiteral("keresesalapja"), {152, 24, 145, 21}, QStringLiteral("kereses alapja"),
                     searchBases);
    // Its items stand 13 pixels apart, as designed.
    QCOMPARE(box.view()->sizeHintForRow(0), 13);
    QCOMPARE(box.itemIndex(), -1);
    QCOMPARE(box.text(), QStringLiteral("kereses alapja"));
    QCOMPARE(box.count(), 6);
    QCOMPARE(box.itemText(5), QStringLiteral("Minden kilistázása"));
    QVERIFY(box.isEditable());
}

// The arrow key starts from no selection, index -1, so one press down lands on item 0.
void ControlsTest::dropDownChosenByUser_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("itemIndex");

    QTest::newRow("mouse on the list") << "mouse" << 1;
    QTest::newRow("mouse on the last item") << "mouse last" << 5;
    QTest::newRow("arrow key") << "down" << 0;
}

// The index and the shown text are both compared, since choosing an item must replace the start
// text as well as select the item.
void ControlsTest::dropDownChosenByUser()
{
    QFETCH(QString, how);
    QFETCH(int, itemIndex);
    ShownForm window;
    auto* box = new ui::ComboBox(&window.form, QStringLiteral("keresesalapja"), {152, 24, 145, 21},
                                 QStringLiteral("kereses alapja"), searchBases);
    window.show();

    if (how == QLatin1String("mouse"))
        user::chooseItem(*box, 1);
    else if (how == QLatin1String("mouse last"))
        user::chooseItem(*box, 5);
    else
        user::pressKey(*box, Qt::Key_Down);

    QCOMPARE(box->itemIndex(), itemIndex);
    QCOMPARE(box->text(), searchBases.at(itemIndex));
}

// Choosing item 1 shows "Cím"; the typed letter makes it "Címő". That matches no item, so the
// index must fall back to -1 and not stay on the item the text came from.
void ControlsTest::dropDownTypedOverSelectsNothing()
{
    ShownForm window;
    auto* box = new ui::ComboBox(&window.form, QStringLiteral("keresesalapja"), {152, 24, 145, 21},
                                 QStringLiteral("kereses alapja"), searchBases);
    window.show();
    user::chooseItem(*box, 1);

    // The letter is expected behind the chosen text, so choosing an item must leave the caret at
    // the end with nothing selected; otherwise typing would replace the text.
    user::type(*box, QStringLiteral("ő"));

    QCOMPARE(box->itemIndex(), -1);
    QCOMPARE(box->text(), searchBases.at(1) + QStringLiteral("ő"));
}

// In presses and events "^" stands for up and "v" for down. The range is 0 to 3, and a press that
// cannot move the position must raise no event: "^^^^v" climbs to 3, ignores the fourth press,
// then steps down to 2, which gives "^^^v".
void ControlsTest::upDownStaysInRange_data()
{
    QTest::addColumn<QString>("presses");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("events");

    QTest::newRow("down at the minimum") << "v" << 0 << "";
    QTest::newRow("up") << "^" << 1 << "^";
    QTest::newRow("up then down") << "^v" << 0 << "^v";
    QTest::newRow("up past the maximum") << "^^^^" << 3 << "^^^";
    QTest::newRow("back from the maximum") << "^^^^v" << 2 << "^^^v";
}

void ControlsTest::upDownStaysInRange()
{
    QFETCH(QString, presses);
    QFETCH(int, position);
    QFETCH(QString, events);
    ShownForm window;
    auto* upDown = new ui::UpDown(&window.form, QStringLiteral("UpDown1"), {408, 64, 17, 25}, 0, 3);
    QString fired;
    upDown->onClick(
        [&](ui::UpDown::Direction direction) { fired += direction == ui::UpDown::Direction::Up ? u'^' : u'v'; });
    window.show();
    // Checked before any press, since the expected positions count from the minimum.
    QCOMPARE(upDown->position(), 0);

    for (const QChar press : presses)
        user::pressUpDown(*upDown, press == u'^' ? ui::UpDown::Direction::Up : ui::UpDown::Direction::Down);

    QCOMPARE(upDown->position(), position);
    QCOMPARE(fired, events);
}

// The text column holds the start text plus the typed text, except for the read-only edit, where
// typing must leave "szöveg" unchanged. The letters cover the accented Hungarian vowels, among
// them ő and ű, which Latin-1 lacks.
void ControlsTest::typingHungarianText_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    const QString letters = QStringLiteral("Árvíztűrő tükörfúrógép ÁÉÍÓÖŐÚÜŰ");
    QTest::newRow("edit") << "edit" << letters << QStringLiteral("szöveg") + letters;
    QTest::newRow("read-only edit") << "read-only" << letters << QStringLiteral("szöveg");
    QTest::newRow("drop-down text field")
        << "drop-down" << QStringLiteral("Gárdonyi%") << QStringLiteral("kereses alapjaGárdonyi%");
}

void ControlsTest::typingHungarianText()
{
    QFETCH(QString, target);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    ShownForm window;
    auto* edit = new ui::Edit(&window.form, QStringLiteral("keresedit"), {24, 24, 121, 21}, QStringLiteral("szöveg"));
    edit->setReadOnly(target == QLatin1String("read-only"));
    auto* box = new ui::ComboBox(&window.form, QStringLiteral("keresesalapja"), {152, 24, 145, 21},
                                 QStringLiteral("kereses alapja"), searchBases);
    window.show();

    if (target == QLatin1String("drop-down")) {
        // end(false) puts the caret behind the start text and drops any selection, so that typing
        // appends to the text instead of replacing it.
        box->lineEdit()->end(false);
        user::type(*box, typed);
        QCOMPARE(box->text(), text);
        // The typed text matches no item, so nothing may be selected.
        QCOMPARE(box->itemIndex(), -1);
    } else {
        edit->end(false);
        user::type(*edit, typed);
        QCOMPARE(edit->text(), text);
    }
}

// QLineEdit's own setText leaves the caret at the end, which in a narrow field shows the tail of a
// long text. The control must put it back to 0, so that the reader sees the beginning.
void ControlsTest::textSetByTheProgramShowsFromItsStart()
{
    ShownForm window;
    auto* edit = new ui::Edit(&window.form, QStringLiteral("kiadedit"), {24, 24, 121, 21}, QStringLiteral("kiadó"));
    edit->setReadOnly(true);
    auto* focused = new ui::Edit(&window.form, QStringLiteral("cimedit"), {24, 64, 121, 21}, QString());
    window.show();
    // The focus goes to another field, so the text is set while the user is not in the tested one.
    focused->setFocus();

    edit->setText(QStringLiteral("Móra Ferenc Ifjúsági Könyvkiadó"));

    QCOMPARE(edit->cursorPosition(), 0);
}

// What counts is whether the text equals the initial one, not whether the user has edited it:
// typing "szöveg" over "szöveg" still leaves a text that a click selects whole.
void ControlsTest::clickSelectsTheInitialTextWhole_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("before"); // null: the initial text left as it is
    QTest::addColumn<bool>("replaced");

    QTest::newRow("the initial text") << QStringLiteral("Nevet keres") << QString() << true;
    QTest::newRow("the initial text typed again") << QStringLiteral("szöveg") << QStringLiteral("szöveg") << true;
    QTest::newRow("another text typed over it") << QStringLiteral("szöveg") << QStringLiteral("Kossuth") << false;
    // With an empty initial text "Kossuth" is the user's own, so a click must not select it.
    QTest::newRow("no initial text") << QString() << QStringLiteral("Kossuth") << false;
}

void ControlsTest::clickSelectsTheInitialTextWhole()
{
    QFETCH(QString, initial);
    QFETCH(QString, before);
    QFETCH(bool, replaced);
    ShownForm window;
    // A second field is needed to take the focus away, so that the later click enters the tested
    // field anew.
    auto* other = new ui::Edit(&window.form, QStringLiteral("Edit2"), {24, 64, 121, 21}, QString());
    auto* edit = new ui::Edit(&window.form, QStringLiteral("Edit1"), {24, 24, 121, 21}, initial);
    window.show();
    // Null and empty differ here: only a null value skips the typing.
    if (!before.isNull()) {
        // Ctrl+A selects the present text, so the typed text replaces it instead of joining it.
        user::pressKey(*edit, Qt::Key_A, Qt::ControlModifier);
        user::type(*edit, before);
    }
    const QString shown = edit->text();
    user::clickInto(*other);

    user::clickInto(*edit);
    // Read before typing, because the first typed letter replaces the selection and clears it.
    const QString selected = edit->selectedText();
    user::type(*edit, QStringLiteral("Kiss"));

    if (replaced) {
        QCOMPARE(selected, shown);
        QCOMPARE(edit->text(), QStringLiteral("Kiss"));
    } else {
        // The caret goes where the click put it, and the typing joins the text there.
        QCOMPARE(selected, QString());
        // Where the click puts the caret depends on the font, so the test does not expect a
        // position. Taking "Kiss" out again must leave the old text, wherever it was inserted.
        QCOMPARE(QString(edit->text()).remove(QStringLiteral("Kiss")), shown);
    }
}

// The name given to each control's constructor is expected as its accessible description, which is
// how the test finds it. The name read aloud is a separate value: the caption, the cell text or
// the entry text.
void ControlsTest::controlsAreFoundByAssistiveTechnology()
{
    ShownForm window;
    auto* label = new ui::Label(&window.form, QStringLiteral("Label1"), {40, 32, 56, 20}, QStringLiteral("szerző:"));
    auto* grid = new ui::StringGrid(&window.form, QStringLiteral("tablazat"), {16, 48, 489, 161}, 5, 3);
    grid->setCell(0, 0, QStringLiteral("cÍm"));
    grid->setCell(1, 1, QStringLiteral("Gárdonyi Géza"));
    auto* list = new ui::ListBox(&window.form, QStringLiteral("listtag"), {16, 220, 200, 100});
    list->addItem(QStringLiteral("Kovács Anna"));
    // No pointer is kept: the form owns the button as its parent, and the test finds it by its
    // description.
    new ui::Button(&window.form, QStringLiteral("KeresButton1"), {304, 24, 75, 25}, QStringLiteral("Keresés"));
    window.show();
    user::settle();
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window.form);

    QAccessibleInterface* table = findByDescription(root, QStringLiteral("tablazat"));
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QVERIFY(table->tableInterface());
    // The fixed row is read as the column headers, the other rows as the table's rows.
    QCOMPARE(table->tableInterface()->rowCount(), 2);
    // setCell takes the column first, cellAt the row first. Cell (1, 1) of the grid lies in column
    // 1 of the first row below the fixed one, so it is row 0, column 1 here.
    QCOMPARE(table->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Gárdonyi Géza"));
    // The headers are gathered by role from all children of the table, so the test does not depend
    // on where they stand among the cells.
    QStringList headers;
    for (int index = 0; index < table->childCount(); ++index) {
        if (table->child(index)->role() == QAccessible::ColumnHeader)
            headers.append(table->child(index)->text(QAccessible::Name));
    }
    // value(0) gives an empty string when no header was found, so the comparison fails instead of
    // reading past the end of the list.
    QCOMPARE(headers.value(0), QStringLiteral("cÍm"));

    QAccessibleInterface* caption = findByDescription(root, QStringLiteral("Label1"));
    QVERIFY(caption);
    QCOMPARE(caption->text(QAccessible::Name), label->text());

    QAccessibleInterface* button = findByDescription(root, QStringLiteral("KeresButton1"));
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Keresés"));

    QAccessibleInterface* entries = findByDescription(root, QStringLiteral("listtag"));
    QVERIFY(entries);
    QCOMPARE(entries->role(), QAccessible::List);
    QCOMPARE(entries->child(0)->text(QAccessible::Name), list->itemText(0));
}

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
