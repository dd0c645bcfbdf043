// The member register as a librarian uses it: the page reached by its tab, members
// picked in the list, typed into the editor and added, changed or deleted with the
// buttons; on SQLite and on PostgreSQL, with ids that have gaps.

#include "modalscript.h"
#include "pdftext.h"
#include "programfixture.h"
#include "registerqueries.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "shown.h"
#include "useractions.h"

#include "backup/automaticbackup.h"
#include "core/clock.h"
#include "mainwindow/tform1.h"
#include "members/expiredmembershipswindow.h"
#include "members/memberdetailswindow.h"
#include "members/memberpage.h"
#include "rules/loandates.h"
#include "settings/usersettings.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/widgets.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <optional>

using testdb::Engine;
using Answer = ScriptedAnswerer::Answer;

namespace {

// The fields' read-only flags (R or W), then the enabled flags (E or -) of "Felvétel",
// "Módosít", "Töröl" and of "Ment", "Mégsem".
const QString designedMode = QStringLiteral("WWWWW EEE EE");
// The state between edits, which firstShowListsMembersAndLoadsNone() expects from the first show
// of the page on. "Ment" and "Mégsem" take no click here, which
// savedMemberIsNotSavedTwiceWhenTheListFails() relies on for its second click on "Ment".
const QString browseMode = QStringLiteral("RRRRR EEE --");
// The opposite of browseMode in each of its ten places. It also differs from designedMode, in
// which the fields are writable and the five buttons are enabled together, so that one string
// comparison tells the three states apart.
const QString editMode = QStringLiteral("WWWWW --- EE");

// Reads the state off the widgets themselves, ten letters in the order of the mode strings above.
// A test thus compares the whole page at once, and a failed comparison prints both strings, where
// the differing place names the field or button.
QString modeOf(const TForm1& form)
{
    QString mode;
    for (const ui::Edit* field : {form.members->editnev, form.members->editanyja, form.members->editcim,
                                  form.members->edittel, form.members->editszemig})
        mode += field->isReadOnly() ? u'R' : u'W';
    mode += u' ';
    for (const ui::Button* button : {form.members->btnfelv, form.members->btnmod, form.members->btntorol})
        mode += button->isEnabled() ? u'E' : u'-';
    mode += u' ';
    for (const ui::Button* button : {form.members->btnment, form.members->btnmegsem})
        mode += button->isEnabled() ? u'E' : u'-';
    return mode;
}

// The five fields, joined by "|".
QString editorText(const TForm1& form)
{
    // An empty field still adds its empty text, so five empty fields give "||||", four bars and no
    // more. The order of the fields is that of the seed constants below and of the columns in
    // storedMembers(), which lets one constant serve for the three.
    QStringList texts;
    for (const ui::Edit* field : {form.members->editnev, form.members->editanyja, form.members->editcim,
                                  form.members->edittel, form.members->editszemig})
        texts.append(field->text());
    return texts.join(u'|');
}

// Each entry as "name|id".
QStringList listed(const ui::ListBox& list)
{
    // Reads names and ids in list order, so a comparison covers the entries, their order and the
    // id behind each. An entry without a name comes out as "|4", which
    // memberWithoutNameIsListedAndTheFillGoesOn() expects.
    QStringList entries;
    for (int index = 0; index < list.count(); ++index)
        entries.append(list.itemText(index) + u'|' + QString::number(list.itemId(index)));
    return entries;
}

// Every stored member as "id|nev|anyjanev|cim|telszam|szemigszam", in id order; a
// column without a value as "<null>".
QStringList storedMembers()
{
    // Reads the table itself and not the page, so it also sees rows that the list has not been
    // filled with yet. The marker keeps a null apart from an empty text: a phone saved from an
    // empty field gives "||", a null one "|<null>|".
    return testdb::registerRows({QStringLiteral("select * from tagok order by tagazon")},
                                {QStringLiteral("tagazon"), QStringLiteral("nev"), QStringLiteral("anyjanev"),
                                 QStringLiteral("cim"), QStringLiteral("telszam"), QStringLiteral("szemigszam")},
                                {}, QStringLiteral("<null>"));
}

// The seed constants follow the column order of the insert in addMember() and the field order of
// editorText(). The same text is therefore the input of the seeding, the editor text expected
// after a load and, behind "1|", the stored row.
const QString kiss = QStringLiteral("Kiss Anna|Kiss Mária|Pécs, Fő u. 1|72/111-111|AB111111");
const QString toth = QStringLiteral("Tóth Csilla|Tóth Irén|Szeged, Kossuth tér 3|62/333-333|CD333333");
const QString szabo = QStringLiteral("Szabó Dénes|Szabó Ilona|Győr, Rába utca 4|96/444-444|EF444444");
const QString varga = QStringLiteral("Varga Éva|Varga Rózsa|Eger, Dobó tér 5|36/555-555|GH555555");
const QString zold = QStringLiteral("Zöld Ferenc|Zöld Anna|Vác, Piac tér 6|27/666-666|IJ666666");

// Stores a member straight in the table, past the page, so the tests also use it as the other
// program that changes the register meanwhile. No id is given: the database assigns it, and the
// order of the calls decides which member gets which.
void addMember(ProgramFixture& program, const QString& fields)
{
    // The text is cut at each bar and each part put in quotes, so "Pécs, Fő u. 1" stays one value
    // in spite of its comma. A value must hold neither a bar nor an apostrophe: the one would
    // shift the columns, the other would end the SQL text early.
    QStringList values = fields.split(u'|');
    for (QString& value : values)
        value = u'\'' + value + u'\'';
    program.run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) values (%1)")
                    .arg(values.join(QStringLiteral(", "))));
}

// Members 1, 3, 4 and 5: member 2 was deleted, so list position p no longer holds id p + 1.
void seedMembers(ProgramFixture& program)
{
    // The order of these five calls is what gives Kiss 1, Nagy 2, Tóth 3, Szabó 4 and Varga 5. The
    // tests name these ids in their statements, so the register must have had no member before,
    // and a member added later is expected as number 6.
    addMember(program, kiss);
    addMember(program, QStringLiteral("Nagy Béla|Nagy Erzsébet|Budapest, Váci út 2|1/222-2222|BC222222"));
    addMember(program, toth);
    addMember(program, szabo);
    addMember(program, varga);
    // Taking a member out of the middle makes position and id drift apart: position 0 still holds
    // id 1, but position 1 holds id 3 and position 3 holds id 5. Code that took the one for the
    // other would load or delete the wrong member.
    program.run(QStringLiteral("delete from tagok where tagazon = 2"));
}

// Tóth Csilla's registration data, a renewal, a book she brought back and one
// she holds.
void giveTothDataAndLoans(ProgramFixture& program)
{
    // The statements name member 3, so seedMembers() must have run before. The dates are written
    // in ISO form here, while the PDF is searched for them in the form "1990. 02. 03.".
    program.run(QStringLiteral(
        "update tagok set szuletesinev = 'Tóth Csilla Mária', szuletesihely = 'Makó', szuletesidatum = "
        "'1990-02-03', email = 'csilla@pelda.hu', email_hozzajarulas = '2026-12-01', email_hozzajarulas_modja = "
        "'írásban', ervenyes = '2027-12-31' where tagazon = 3"));
    program.run(QStringLiteral("insert into tmegujitasok (tag, nap, ervenyes) values (3, '2026-12-30', '2027-12-31')"));
    program.run(QStringLiteral("insert into tkonyvek (cim) values ('Egri csillagok')"));
    program.run(QStringLiteral("insert into tkonyvek (cim) values ('Kincskereső kisködmön')"));
    // The loan of book 1 is entered and then taken away again, which makes it the book she brought
    // back. The delete names no row, so it has to stand before the two loans that are to stay.
    program.run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (3, 1)"));
    program.run(QStringLiteral("delete from tkolcsonzes"));
    program.run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (3, 2)"));
    // Kiss Anna now holds the very book that Tóth Csilla brought back. The data given out about
    // Tóth must name the book without naming its present holder.
    program.run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (1, 1)"));
}

// What listed() gives after seedMembers(). The index in this list is the position on the page, so
// seededList[1] is member 3, and pick(1) clicks her.
const QStringList seededList{QStringLiteral("Kiss Anna|1"), QStringLiteral("Tóth Csilla|3"),
                             QStringLiteral("Szabó Dénes|4"), QStringLiteral("Varga Éva|5")};
// The same members in the same order as seededList, in the form of storedMembers(). Both are in id
// order, so index 1 is member 3 in either, and a test can leave out or replace the same index in
// both.
const QStringList seededRows{QStringLiteral("1|") + kiss, QStringLiteral("3|") + toth, QStringLiteral("4|") + szabo,
                             QStringLiteral("5|") + varga};

// Compared character by character with the text of altalanosq, so the line breaks and the blank
// before "where" in the next statement count too. The comparison shows which statement a button
// has put into the query.
const QString insertStatement = QStringLiteral("INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam)\n"
                                               " VALUES (:nev,:anyjanev,:cim,:telszam,:szemigszam)");
const QString updateStatement = QStringLiteral("Update tagok set nev=:nev,\n"
                                               "anyjanev=:anyjanev, cim=:cim,\n"
                                               "telszam=:telszam,szemigszam=:szemigszam \n"
                                               "where tagazon=:tagazon");
// The text altalanosq holds once the list has been filled. A test that finds it there knows that
// the fill came after whatever statement an edit had prepared.
const QString listStatement = QStringLiteral("Select nev,tagazon from tagok");

// The expected log entries begin with the kind of box, such as "notice", "question", "unsaved" or
// "error", then a colon and the text. A message of the right words in the wrong kind of box
// therefore fails the comparison.
const QString noMember = QStringLiteral("notice: Nincs betöltött bejegyzés!");
const QString memberGone = QStringLiteral("notice: A bejegyzés már nem létezik!");
// The question names the member it deletes.
const QString deleteQuestion = QStringLiteral("question: Biztos hogy törli a bejegyzést? %1");
// The two questions about unsaved work differ by whether the edit began with "Felvétel" or
// "Módosít". leavingAnUnsavedEditAsks() picks the one to expect by the same distinction.
const QString unsavedNew = QStringLiteral("unsaved: Az új bejegyzés nincs elmentve. Menti, elveti, vagy marad?");
const QString unsavedChange =
    QStringLiteral("unsaved: A bejegyzés változása nincs elmentve. Menti, elveti, vagy marad?");
// The name filled in for %1 is that of the member who has the number already, not of the one being
// saved.
const QString cardQuestion = QStringLiteral("question: Ez a személyi igazolvány szám már %1 tagé. Mégis rögzíti?");

} // namespace

// Makes the answers a type that QVariant can hold, which QTest::addColumn and QFETCH need for the
// columns of type Answer. The macro has to stand outside the anonymous namespace and before the
// first use in the class.
Q_DECLARE_METATYPE(Answer)

class MemberPageTest : public QObject {
    Q_OBJECT

private:
    // Both are optional because each test builds its own pair and cleanup() takes it down again.
    // The answerer is declared first, so that the members' reverse order of destruction would also
    // end the program before it.
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    // Dereferences the optional, so it may be called only after startOn(), or after a test has
    // made m_program itself. The same holds for list() and shownMember(), which go through it.
    TForm1& form() { return m_program->form1(); }
    ui::ListBox& list() { return *form().members->listtag; }
    // The id of the member the editor shows, or "none".
    QString shownMember() { return shownRecord(*form().members->memberEditor); }

    // The answerer stands before the program is made and started, so that a box raised during the
    // start already meets it and lands in its log. The register is still empty when this returns;
    // the member page has not been clicked yet.
    void startOn(Engine engine)
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
    }

    // The program on a register of members with a gap in their ids, its member page in front.
    void openSeededPage(Engine engine = Engine::Sqlite)
    {
        // The members are stored after the start but before the page is first shown. Showing the
        // page is what fills the list, so rows added after showPage() would be missing from it
        // until the next fill.
        startOn(engine);
        seedMembers(*m_program);
        showPage();
    }

    // Goes to the page by its tab, as every test here does that needs the list filled. Tests that
    // check the page as designed leave this call out, because the first show turns designedMode
    // into browseMode.
    void showPage()
    {
        user::clickTab(*form().Lapkezelo, 1);
        user::settle();
    }

    // Leaving the page with a changed edit raises the unsaved question, so a test must have queued
    // its answer before calling this. Coming back fills the list anew, which brings in rows
    // changed in the database meanwhile.
    void showBookPageAndBack()
    {
        user::clickTab(*form().Lapkezelo, 0);
        showPage();
    }

    // Settles after the click, as showPage() and pick() do, so the tests can compare right after
    // the call. A box or modal window opened by the button is dealt with inside the click, which
    // is why answers and scripts are set up before it.
    void click(ui::Button* button)
    {
        user::click(*button);
        user::settle();
    }

    // Takes the position in the list, counted from 0, and not the member's id. On the seeded
    // register, pick(1) is Tóth Csilla with id 3 and pick(3) is Varga Éva with id 5.
    void pick(int position)
    {
        user::clickListEntry(list(), position);
        user::settle();
    }

    // As a user: the field's text selected and typed over, or deleted for an empty one.
    void typeOver(ui::Edit* field, const QString& text)
    {
        user::pressKey(*field, Qt::Key_A, Qt::ControlModifier);
        // Typing an empty text would press no key and leave the selected text standing, so the
        // empty case needs a key of its own. Deleting also counts as the user's change to the
        // field, which a plain setText() would not imitate.
        if (text.isEmpty())
            user::pressKey(*field, Qt::Key_Delete);
        else
            user::type(*field, text);
    }

    // The ways the editor comes to show no member, each after member 3 was shown.
    enum EditorState { NoLoad, NewMemberSaved, MemberDeleted, ChangeMetNoRow };

    // Brings the page into one of the states in which texts may stand in the fields while no
    // member is shown. It leaves its own boxes in the log, so changeAndDeleteNeedAMemberShown()
    // empties the log after calling it.
    void bringAbout(EditorState state)
    {
        // Except in the first state, member 3 is loaded beforehand. The editor thus had a member
        // to let go of, and an id kept by mistake would show in the later clicks on "Módosít" and
        // "Töröl".
        if (state != NoLoad)
            pick(1);
        switch (state) {
        case NoLoad:
            break;
        case NewMemberSaved:
            click(form().members->btnfelv);
            typeOver(form().members->editnev, QStringLiteral("Új Tag"));
            click(form().members->btnment);
            break;
        case MemberDeleted:
            // The answer is queued first, because the question comes up while the click is still
            // running.
            m_boxes->answer({Answer::Yes});
            click(form().members->btntorol);
            break;
        case ChangeMetNoRow:
            // The row has to vanish between "Módosít" and "Ment". The edit then begins on an
            // existing member, and only the update at the end finds nothing to change.
            click(form().members->btnmod);
            m_program->run(QStringLiteral("delete from tagok where tagazon = 3"));
            click(form().members->btnment);
            break;
        }
    }

private Q_SLOTS:
    // The program's own fonts, so that captions are measured as the user sees them.

    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    // Qt Test calls this after each test function and after each of its data rows, also when a
    // check failed. The program goes before the answerer, so that a box raised while it closes
    // still finds one.
    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
        // historyAnonymisedAtStartAsSet() changes this setting, and it is not part of the objects
        // reset above. Put back to 0, it keeps the start of a later test from anonymising that
        // test's loans.
        setHistoryAnonymisationDays(0);
    }

    // One row for each control, found by its object name, with x, y, width and height relative to
    // the page. Controls without a caption have an empty one, which for the five fields also says
    // that they start empty.
    void controlsStandAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("bounds");

        // The labels end at almost the same x and each stands 8 pixels lower than its field.
        // "Név:" runs from 408 to 431 at y 72, "Anyja neve:" from 376 to 432 at y 112, and their
        // fields begin at 448 at y 64 and 104.
        QTest::newRow("Label7") << "Label7"
                                << "Név:" << QRect(408, 72, 23, 13);
        QTest::newRow("Label8") << "Label8"
                                << "Anyja neve:" << QRect(376, 112, 56, 13);
        QTest::newRow("Label9") << "Label9"
                                << "Cím:" << QRect(408, 152, 21, 13);
        QTest::newRow("Label10") << "Label10"
                                 << "Tel szám.:" << QRect(384, 192, 48, 13);
        QTest::newRow("Label11") << "Label11"
                                 << "Szem. ig. szám:" << QRect(360, 232, 73, 13);
        // The buttons are 75 wide and follow each other in steps of 104: 360, 464 and 568 in the
        // upper row, 416 and 520 in the lower, which stands centred under it.
        QTest::newRow("btnfelv") << "btnfelv"
                                 << "Felvétel" << QRect(360, 272, 75, 25);
        QTest::newRow("btnmod") << "btnmod"
                                << "Módosít" << QRect(464, 272, 75, 25);
        QTest::newRow("btntorol") << "btntorol"
                                  << "Töröl" << QRect(568, 272, 75, 25);
        QTest::newRow("btnment") << "btnment"
                                 << "Ment" << QRect(416, 312, 75, 25);
        QTest::newRow("btnmegsem") << "btnmegsem"
                                   << "Mégsem" << QRect(520, 312, 75, 25);
        QTest::newRow("editnev") << "editnev"
                                 << "" << QRect(448, 64, 121, 21);
        QTest::newRow("editanyja") << "editanyja"
                                   << "" << QRect(448, 104, 121, 21);
        QTest::newRow("editcim") << "editcim"
                                 << "" << QRect(448, 144, 121, 21);
        QTest::newRow("edittel") << "edittel"
                                 << "" << QRect(448, 184, 121, 21);
        QTest::newRow("editszemig") << "editszemig"
                                    << "" << QRect(448, 224, 121, 21);
        QTest::newRow("listtag") << "listtag"
                                 << "" << QRect(0, 8, 321, 465);
        QTest::newRow("ListBox1") << "ListBox1"
                                  << "" << QRect(360, 352, 289, 121);
    }

    // Runs on SQLite alone and without showPage(), since the design does not depend on the data.
    // The geometry is that of the form as built.
    void controlsStandAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, bounds);
        startOn(Engine::Sqlite);

        // findChild() looks through the whole tree below the page. The comparison of the parent
        // that follows is what proves the control stands on the page itself, and only then are its
        // bounds in the page's own coordinates.
        auto* control = form().tagpage->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), form().tagpage);
        QCOMPARE(control->geometry(), bounds);
        QCOMPARE(control->accessibleDescription(), name);
        // The three casts choose how the caption is read: text() of a label, a button or a line
        // edit. For a control that is none of these, the place, the name and the parent are what
        // is checked.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), caption);
            // The whole caption shows within the designed width.
            QVERIFY(label->fontMetrics().horizontalAdvance(caption) <= bounds.width());
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QCOMPARE(button->text(), caption);
        } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
            QCOMPARE(field->text(), caption);
        }
    }

    void pageStartsEditableInTabOrder()
    {
        startOn(Engine::Sqlite);
        QCOMPARE(form().Lapkezelo->tabText(1), QStringLiteral("Tag nyilvántartás"));
        // The page has not been shown yet, so the fields are still writable and the five buttons
        // enabled. firstShowListsMembersAndLoadsNone() checks what the first show makes of this.
        QCOMPARE(modeOf(form()), designedMode);

        // The tab order as designed: first the five buttons, then the five fields, then the two
        // lists. It differs from the order in which the controls stand on the page from top to
        // bottom.
        const QList<QWidget*> designed{form().members->btnfelv,    form().members->btnmod,    form().members->btntorol,
                                       form().members->btnment,    form().members->btnmegsem, form().members->editnev,
                                       form().members->editanyja,  form().members->editcim,   form().members->edittel,
                                       form().members->editszemig, form().members->listtag,   form().members->ListBox1};
        // The focus chain is a ring through the widgets of the window, so the walk starts at the
        // first designed control and ends on meeting it again. If that control were not in the
        // ring's way back, the loop would not end, but Qt keeps the ring closed.
        QList<QWidget*> chain{designed.first()};
        for (QWidget* next = designed.first()->nextInFocusChain(); next != designed.first();
             next = next->nextInFocusChain()) {
            // The ring also passes through widgets that are not in the list, such as the tab
            // control's own parts. Leaving them out keeps the comparison to the relative order of
            // the twelve controls.
            if (designed.contains(next))
                chain.append(next);
        }
        QCOMPARE(chain, designed);
    }

    // Each case is entered once for every engine that testdb::engines() gives. The other data
    // functions that begin with addEngineColumn() work the same way, and addEngineRows() serves
    // tests that have no columns but the engine.
    void firstShowListsMembersAndLoadsNone_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("seeded");
        QTest::addColumn<QStringList>("expectedList");
        QTest::addColumn<int>("expectedSelection");
        for (const Engine engine : testdb::engines()) {
            // Nothing is loaded, so nothing is selected: the entry selected is always
            // the member the editor shows.
            testdb::newEngineRow(engine, "members with a gap in their ids") << true << seededList << -1;
            testdb::newEngineRow(engine, "no members") << false << QStringList() << -1;
        }
    }

    void firstShowListsMembersAndLoadsNone()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, seeded);
        QFETCH(QStringList, expectedList);
        QFETCH(int, expectedSelection);
        // Stands before startOn(), so that the requirement is checked before anything is built on
        // that engine. The other tests with an engine column keep the same order.
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // The rows must be in the table before showPage(), whose fill is under test. The unseeded
        // case goes through the same steps with an empty table and expects an empty list, not a
        // message.
        if (seeded)
            seedMembers(*m_program);

        showPage();

        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(listed(list()), expectedList);
        QCOMPARE(list().itemIndex(), expectedSelection);
        // Four bars are five empty fields. Together with the selection of -1 and the shown member
        // "none", this says that filling the list loads nobody by itself.
        QCOMPARE(editorText(form()), QStringLiteral("||||"));
        QCOMPARE(modeOf(form()), browseMode);
        QCOMPARE(shownMember(), QStringLiteral("none"));
        QCOMPARE(form().members->ListBox1->count(), 0);
        // The fill has to close the query it read the list with. The tests for loading a member
        // check the same, also for a member who was no longer there.
        QCOMPARE(form().members->altalanosq.isOpen(), false);
    }

    // The page keeps its places: the loaded member's card code shows over the name box,
    // and a new member has none yet.
    void cardCodeOfTheLoadedMember()
    {
        openSeededPage();
        QCOMPARE(form().members->editnev->toolTip(), QString());
        user::clickListEntry(list(), 1);
        // Position 1 holds id 3, so the code is T3; one made from the position would be T1 or T2.
        // The next entry confirms it with position 3 and T5.
        QCOMPARE(form().members->editnev->toolTip(), QStringLiteral("Olvasójegy: T3"));
        user::clickListEntry(list(), 3);
        QCOMPARE(form().members->editnev->toolTip(), QStringLiteral("Olvasójegy: T5"));
        click(form().members->btnfelv);
        QCOMPARE(form().members->editnev->toolTip(), QString());
        m_boxes->takeLog();
    }

    // A dropped edit leaves the member loaded in the fields, so that a later
    // "Módosít" + "Ment" cannot write the abandoned name over that member.
    void everySwitchFillsTheListAndAbandonsTheEdit()
    {
        openSeededPage();
        // Szabó Dénes, id 4, at position 2. He is the member the dropped edit has to fall back to
        // and the one the selection has to find again.
        pick(2);
        click(form().members->btnfelv);
        typeOver(form().members->editnev, QStringLiteral("Új Tag"));
        // Both changes go past the page while the edit is open. The new fill must therefore show
        // Zöld with id 6 and no Kiss, although the page itself did neither.
        addMember(*m_program, zold);
        m_program->run(QStringLiteral("delete from tagok where tagazon = 1"));
        m_boxes->answer({Answer::Drop});

        showBookPageAndBack();

        // takeLog() hands over the entries and empties the log, while log() leaves them there.
        // After this line the log starts anew, which is why the last check of this test can expect
        // an empty one.
        QCOMPARE(m_boxes->takeLog(), QStringList{unsavedNew});
        QCOMPARE(listed(list()),
                 (QStringList{QStringLiteral("Tóth Csilla|3"), QStringLiteral("Szabó Dénes|4"),
                              QStringLiteral("Varga Éva|5"), QStringLiteral("Zöld Ferenc|6")}));
        // Szabó has moved from position 2 to 1, because Kiss before him is gone. The selection
        // follows the member's id; had it kept the position, Varga would be selected while the
        // editor shows Szabó.
        QCOMPARE(list().itemIndex(), 1);
        QCOMPARE(modeOf(form()), browseMode);
        QCOMPARE(editorText(form()), szabo);
        QCOMPARE(form().members->altalanosq.text(), listStatement);

        // With no member left, the list has nothing to select, yet the editor keeps the texts and
        // the id of member 4. A fill alone does not empty the editor; that his row is gone is
        // noticed at a later change or delete.
        m_program->run(QStringLiteral("delete from tagok"));
        showBookPageAndBack();

        QCOMPARE(list().count(), 0);
        QCOMPARE(list().itemIndex(), -1);
        QCOMPARE(editorText(form()), szabo);
        QCOMPARE(shownMember(), QString::number(4));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // The six rows combine the two kinds of edit with the three answers. For each, the row says
    // which page is in front afterwards, what the fields hold and what the table holds, so a save
    // that kept the page back or a drop that stored something would show.
    void leavingAnUnsavedEditAsks_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("pageAfter");
        QTest::addColumn<QString>("editorAfter");
        QTest::addColumn<QStringList>("storedAfter");
        // Index 1 is member 3. Only the name differs from the seeded row, because the test types
        // into no other field.
        QStringList changed = seededRows;
        changed[1] = QStringLiteral("3|Új Név|Tóth Irén|Szeged, Kossuth tér 3|62/333-333|CD333333");
        QTest::newRow("change, Ment") << false << Answer::Save << int(user::BookPage)
                                      << QStringLiteral("Új Név|Tóth Irén|Szeged, Kossuth tér 3|62/333-333|CD333333")
                                      << changed;
        QTest::newRow("change, Elvet") << false << Answer::Drop << int(user::BookPage) << toth << seededRows;
        QTest::newRow("change, Marad") << false << Answer::Stay << int(user::MemberPage)
                                       << QStringLiteral("Új Név|Tóth Irén|Szeged, Kossuth tér 3|62/333-333|CD333333")
                                       << seededRows;
        // The saved member gets id 6, and the four untouched fields are stored as empty texts, not
        // as nulls. When the new member is dropped instead, the fields go back to Tóth, who was
        // loaded before "Felvétel".
        QTest::newRow("new member, Ment") << true << Answer::Save << int(user::BookPage) << QStringLiteral("Új Név||||")
                                          << seededRows + QStringList{QStringLiteral("6|Új Név||||")};
        QTest::newRow("new member, Elvet") << true << Answer::Drop << int(user::BookPage) << toth << seededRows;
        QTest::newRow("new member, Marad")
            << true << Answer::Stay << int(user::MemberPage) << QStringLiteral("Új Név||||") << seededRows;
    }

    void leavingAnUnsavedEditAsks()
    {
        QFETCH(bool, adding);
        QFETCH(Answer, answer);
        QFETCH(int, pageAfter);
        QFETCH(QString, editorAfter);
        QFETCH(QStringList, storedAfter);
        openSeededPage();
        pick(1);
        click(adding ? form().members->btnfelv : form().members->btnmod);
        typeOver(form().members->editnev, QStringLiteral("Új Név"));
        m_boxes->answer({answer});

        // Only the way out is clicked here, not back in as in showBookPageAndBack(). With "Marad"
        // the page must not change, so the index checked below is the result of the answer.
        user::clickTab(*form().Lapkezelo, user::BookPage);
        user::settle();

        QCOMPARE(m_boxes->takeLog(), QStringList{adding ? unsavedNew : unsavedChange});
        QCOMPARE(form().Lapkezelo->currentIndex(), pageAfter);
        QCOMPARE(editorText(form()), editorAfter);
        QCOMPARE(storedMembers(), storedAfter);
        // Staying must keep the edit open with the typed name in it. The other two answers end the
        // edit, whether it was stored or dropped.
        QCOMPARE(modeOf(form()), answer == Answer::Stay ? editMode : browseMode);
    }

    // The abandoned new member's name never reaches the member loaded.
    void droppedNewMemberThenChangeKeepsTheLoadedMember()
    {
        openSeededPage();
        pick(1);
        click(form().members->btnfelv);
        typeOver(form().members->editnev, QStringLiteral("Új Tag"));
        m_boxes->answer({Answer::Drop});
        showBookPageAndBack();

        // Nothing is typed between the two clicks, so the save writes back just what the fields
        // hold. Had the dropped "Új Tag" survived in the name field, it would now be stored over
        // Tóth Csilla, and the comparison of the rows would fail.
        click(form().members->btnmod);
        click(form().members->btnment);

        QCOMPARE(m_boxes->takeLog(), QStringList{unsavedNew});
        QCOMPARE(storedMembers(), seededRows);
        QCOMPARE(editorText(form()), toth);
        QCOMPARE(list().itemIndex(), 1);
    }

    // The question depends on a change made by the user, not on edit mode. "Módosít" leaves the
    // fields as loaded and "Felvétel" empties them; neither counts as a change, and both are given
    // up without a word.
    void leavingAnUntouchedEditAsksNothing()
    {
        openSeededPage();
        pick(1);
        click(form().members->btnmod);
        showBookPageAndBack();
        click(form().members->btnfelv);
        showBookPageAndBack();

        QCOMPARE(m_boxes->log(), QStringList());
        // "Felvétel" had emptied the fields before the page was left, so finding Tóth again shows
        // that giving up an untouched edit also loads her texts back.
        QCOMPARE(editorText(form()), toth);
        QCOMPARE(modeOf(form()), browseMode);
    }

    // The key is pressed in the name field, where the user was typing. It ends the edit as
    // "Mégsem" does in cancelShowsTheMemberLoadedAgain(): without a question, although the name
    // was changed, and with the loaded member back in the fields.
    void escapeGivesTheEditUp()
    {
        openSeededPage();
        pick(1);
        click(form().members->btnmod);
        typeOver(form().members->editnev, QStringLiteral("Új Név"));

        user::pressKey(*form().members->editnev, Qt::Key_Escape);
        user::settle();

        QCOMPARE(modeOf(form()), browseMode);
        QCOMPARE(editorText(form()), toth);
        QCOMPARE(storedMembers(), seededRows);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // The same three answers as on leaving the page, now for the end of the program. Only "Marad"
    // keeps the window open, and only "Ment" stores the new name.
    void closingTheProgramAsksAboutAnUnsavedEdit_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("Ment") << Answer::Save << true << QStringLiteral("Új Név");
        QTest::newRow("Elvet") << Answer::Drop << true << QStringLiteral("Tóth Csilla");
        QTest::newRow("Marad") << Answer::Stay << false << QStringLiteral("Tóth Csilla");
    }

    void closingTheProgramAsksAboutAnUnsavedEdit()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, closed);
        QFETCH(QString, storedName);
        openSeededPage();
        pick(1);
        click(form().members->btnmod);
        typeOver(form().members->editnev, QStringLiteral("Új Név"));
        m_boxes->answer({answer});

        // Ctrl+Q goes to the main window as a shortcut. The answer had to be queued before it, as
        // the question comes up while the program is closing.
        user::pressShortcut(form(), Qt::Key_Q, Qt::ControlModifier);
        user::settle();

        QCOMPARE(m_boxes->takeLog(), QStringList{unsavedChange});
        QCOMPARE(form().isVisible(), !closed);
        // section(u'|', 1, 1) takes the second part of "3|Tóth Csilla|…", which is the name; part
        // 0 is the id. The table is read while the fixture still stands, even if the window has
        // closed.
        QCOMPARE(storedMembers()[1].section(u'|', 1, 1), storedName);
    }

    // "Módosít" and "Töröl" act on the member whose entry is selected: a selection by
    // the keys loads the member as a click does.
    void deleteActsOnTheSelectedMemberAndNamesIt()
    {
        // The click on the first entry loads Kiss and puts the list in charge of the keys. One
        // press of Down then moves to position 1, so the member deleted is one who was reached
        // without a click.
        openSeededPage();
        pick(0);
        user::pressKey(list(), Qt::Key_Down);
        user::settle();
        QCOMPARE(list().itemIndex(), 1);
        QCOMPARE(shownMember(), QStringLiteral("3"));
        m_boxes->answer({Answer::Yes});

        click(form().members->btntorol);

        QCOMPARE(m_boxes->log(), QStringList{deleteQuestion.arg(QStringLiteral("Tóth Csilla"))});
        QCOMPARE(storedMembers(), (QStringList{seededRows[0], seededRows[2], seededRows[3]}));
    }

    // The last entry is the telling one: position 3 and id 5. Taking position plus 1 as the id
    // would give 4 and load Szabó, while for the first entry that mistake would go unnoticed.
    void clickLoadsTheMemberOfTheEntry_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expectedEditor");
        QTest::addColumn<int>("expectedId");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "first entry") << 0 << kiss << 1;
            testdb::newEngineRow(engine, "entry after the gap") << 1 << toth << 3;
            testdb::newEngineRow(engine, "last entry, whose position names no id") << 3 << varga << 5;
        }
    }

    void clickLoadsTheMemberOfTheEntry()
    {
        QFETCH(Engine, engine);
        QFETCH(int, position);
        QFETCH(QString, expectedEditor);
        QFETCH(int, expectedId);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);

        pick(position);

        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(editorText(form()), expectedEditor);
        QCOMPARE(shownMember(), QString::number(expectedId));
        QVERIFY(form().members->memberEditor->shownId().has_value());
        QCOMPARE(list().itemIndex(), position);
        QCOMPARE(modeOf(form()), browseMode);
        QCOMPARE(form().members->altalanosq.isOpen(), false);
    }

    void clickOnMemberDeletedMeanwhileKeepsTheEditor_data() { testdb::addEngineRows(); }

    void clickOnMemberDeletedMeanwhileKeepsTheEditor()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);
        pick(0);
        // The list is not filled again here, so it still offers Tóth while her row is gone. The
        // next click is therefore on an entry whose member cannot be loaded.
        m_program->run(QStringLiteral("delete from tagok where tagazon = 3"));

        pick(1);

        QCOMPARE(m_boxes->takeLog(), QStringList{memberGone});
        // A failed load leaves the editor whole, with both the texts and the id of Kiss. If only
        // one of them had changed, the next save would write one member's data over another's.
        QCOMPARE(editorText(form()), kiss);
        QCOMPARE(shownMember(), QString::number(1));
        QCOMPARE(form().members->altalanosq.isOpen(), false);
        // The editor still shows member 1, which may be changed.
        click(form().members->btnmod);
        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(modeOf(form()), editMode);
    }

    void memberWithoutValuesLoadsEmptyFields_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expectedEditor");
        // Each row empties one column of member 4, and the expected text has the gap at that
        // place. A name, an address and an identity card number that are null must load alike as
        // empty fields, without an error and without losing the rest.
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "name")
                << "nev" << QStringLiteral("|Szabó Ilona|Győr, Rába utca 4|96/444-444|EF444444");
            testdb::newEngineRow(engine, "address")
                << "cim" << QStringLiteral("Szabó Dénes|Szabó Ilona||96/444-444|EF444444");
            testdb::newEngineRow(engine, "identity card")
                << "szemigszam" << QStringLiteral("Szabó Dénes|Szabó Ilona|Győr, Rába utca 4|96/444-444|");
        }
    }

    // The null is written before showPage(), so the list is filled from the changed row as well.
    // In the case of the name, the entry clicked has no text, and its id alone leads to the
    // member.
    void memberWithoutValuesLoadsEmptyFields()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, column);
        QFETCH(QString, expectedEditor);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedMembers(*m_program);
        // Another program stored the member without that value.
        m_program->run(QStringLiteral("update tagok set %1 = null where tagazon = 4").arg(column));
        showPage();

        pick(2);

        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(editorText(form()), expectedEditor);
        QCOMPARE(shownMember(), QString::number(4));
        QVERIFY(form().members->memberEditor->shownId().has_value());
    }

    void changeAndDeleteNeedAMemberShown_data()
    {
        // The state travels as an int, because EditorState has not been declared as a meta type as
        // Answer has. The test turns it back with EditorState(before).
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("expectedEditor");
        QTest::newRow("before any load") << int(NoLoad) << QStringLiteral("||||");
        // In these three rows the fields hold a person's texts while no member is shown. The
        // refusal has to depend on the member shown and not on whether the fields are empty.
        QTest::newRow("after a saved new member") << int(NewMemberSaved) << QStringLiteral("Új Tag||||");
        QTest::newRow("after a confirmed delete") << int(MemberDeleted) << toth;
        QTest::newRow("after a change that met no row") << int(ChangeMetNoRow) << toth;
    }

    void changeAndDeleteNeedAMemberShown()
    {
        QFETCH(int, before);
        QFETCH(QString, expectedEditor);
        openSeededPage();
        bringAbout(EditorState(before));
        QCOMPARE(editorText(form()), expectedEditor);
        QCOMPARE(modeOf(form()), browseMode);
        // Empties the log of what bringAbout() caused, such as the delete question or the notice
        // of a vanished member. The notice compared further down is then the one from the click
        // under test.
        m_boxes->takeLog();
        const QStringList rows = storedMembers();
        // The query's text is kept to compare it at the end. If it is unchanged, "Módosít" and
        // "Töröl" were refused before they prepared any statement.
        const QString prepared = form().members->altalanosq.text();

        click(form().members->btnmod);
        QCOMPARE(m_boxes->takeLog(), QStringList{noMember});
        QCOMPARE(modeOf(form()), browseMode);

        click(form().members->btntorol);
        QCOMPARE(m_boxes->takeLog(), QStringList{noMember});
        QCOMPARE(modeOf(form()), browseMode);

        QCOMPARE(form().members->altalanosq.text(), prepared);
        QCOMPARE(storedMembers(), rows);
    }

    void addStartsFromEmptyFieldsAndStoresEmptyTexts_data() { testdb::addEngineRows(); }

    // A new member never takes the shown member's personal data: a phone left empty
    // is empty, not the previous member's.
    void addStartsFromEmptyFieldsAndStoresEmptyTexts()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);
        pick(2);

        click(form().members->btnfelv);
        QCOMPARE(modeOf(form()), editMode);
        QCOMPARE(editorText(form()), QStringLiteral("||||"));
        // The insert is put into the query by "Felvétel" already, not by "Ment". What happens to
        // the query between the two clicks therefore matters;
        // saveAfterAClickInEditModeStoresNothing() shows such a case.
        QCOMPARE(form().members->altalanosq.text(), insertStatement);

        typeOver(form().members->editnev, QStringLiteral("Fehér Gábor"));
        typeOver(form().members->editcim, QStringLiteral("Győr, Rába utca 4"));
        // The identity card question of before stays.
        typeOver(form().members->editszemig, QStringLiteral("EF444444"));
        // EF444444 is the number of Szabó Dénes, who is still in the table, so the save asks
        // before it stores. Without this answer queued, the question would have none to take.
        m_boxes->answer({Answer::Yes});
        click(form().members->btnment);

        QCOMPARE(m_boxes->log(), QStringList{cardQuestion.arg(QStringLiteral("Szabó Dénes"))});
        // The mother's name and the phone were left empty and are stored as empty texts; a null
        // would read "<null>" here. The member's id is 6, the next after Varga's 5.
        QCOMPARE(storedMembers(),
                 seededRows + QStringList{QStringLiteral("6|Fehér Gábor||Győr, Rába utca 4||EF444444")});
        QCOMPARE(listed(list()), seededList + QStringList{QStringLiteral("Fehér Gábor|6")});
        QCOMPARE(editorText(form()), QStringLiteral("Fehér Gábor||Győr, Rába utca 4||EF444444"));
        QCOMPARE(modeOf(form()), browseMode);
    }

    void changeStoresTheFieldsIntoTheMemberShown_data() { testdb::addEngineRows(); }

    void changeStoresTheFieldsIntoTheMemberShown()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);
        pick(2);

        click(form().members->btnmod);
        QCOMPARE(modeOf(form()), editMode);
        // "Módosít" prepares the update as "Felvétel" prepares the insert. It sets the five
        // columns together, so each save writes the whole editor and not just the fields that were
        // changed.
        QCOMPARE(form().members->altalanosq.text(), updateStatement);

        typeOver(form().members->editnev, QStringLiteral("Szabó Dénes Péter"));
        // An empty text makes typeOver() delete the field's content. The phone is taken away and
        // not typed anew, so this save is expected to go through without the details window.
        typeOver(form().members->edittel, QString());
        click(form().members->btnment);

        QCOMPARE(m_boxes->log(), QStringList());
        // Index 2 is member 4 in both expected lists. The row shows the phone as an empty text,
        // and the list shows the new name at the old position with the same id.
        QStringList expectedRows = seededRows;
        expectedRows[2] = QStringLiteral("4|Szabó Dénes Péter|Szabó Ilona|Győr, Rába utca 4||EF444444");
        QCOMPARE(storedMembers(), expectedRows);
        QStringList expectedList = seededList;
        expectedList[2] = QStringLiteral("Szabó Dénes Péter|4");
        QCOMPARE(listed(list()), expectedList);
        // The entry selected is the member shown, whom a next "Módosít" changes.
        QCOMPARE(list().itemIndex(), 2);
        QCOMPARE(modeOf(form()), browseMode);
        QVERIFY(form().members->memberEditor->shownId().has_value());
    }

    void confirmedDeleteRemovesTheMemberShown_data() { testdb::addEngineRows(); }

    void confirmedDeleteRemovesTheMemberShown()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);
        pick(2);
        m_boxes->answer({Answer::Yes});

        click(form().members->btntorol);

        QCOMPARE(m_boxes->log(), QStringList{deleteQuestion.arg(QStringLiteral("Szabó Dénes"))});
        QCOMPARE(storedMembers(), (QStringList{seededRows[0], seededRows[1], seededRows[3]}));
        QCOMPARE(listed(list()), (QStringList{seededList[0], seededList[1], seededList[3]}));
        // The entry is gone, and the selection must not slip to the one that takes its place.
        // Varga now stands at position 2, and a second click on "Töröl" would otherwise be aimed
        // at her.
        QCOMPARE(list().itemIndex(), -1);
        QCOMPARE(editorText(form()), szabo);
        // The deleted member's texts stay in view, but the editor shows no record any more.
        QCOMPARE(shownMember(), QStringLiteral("none"));
        QCOMPARE(modeOf(form()), browseMode);
    }

    void deleteNotConfirmedStillFillsTheList_data()
    {
        QTest::addColumn<Answer>("answer");
        // Closing the box counts as No. Both rows expect the same, so a delete must depend on an
        // explicit Yes.
        QTest::newRow("No") << Answer::No;
        QTest::newRow("close box") << Answer::Close;
    }

    void deleteNotConfirmedStillFillsTheList()
    {
        QFETCH(Answer, answer);
        openSeededPage();
        pick(2);
        // Zöld is added behind the page's back, so that his appearing in the list afterwards
        // proves it was filled again. Without him, a list left alone and a list filled anew would
        // look the same.
        addMember(*m_program, zold);
        m_boxes->answer({answer});

        click(form().members->btntorol);

        QCOMPARE(m_boxes->log(), QStringList{deleteQuestion.arg(QStringLiteral("Szabó Dénes"))});
        QCOMPARE(storedMembers(), seededRows + QStringList{QStringLiteral("6|") + zold});
        QCOMPARE(listed(list()), seededList + QStringList{QStringLiteral("Zöld Ferenc|6")});
        // The fill keeps Szabó selected, as he is still there and still shown. After a confirmed
        // delete the same check expects -1.
        QCOMPARE(list().itemIndex(), 2);
        QVERIFY(form().members->memberEditor->shownId().has_value());
        QCOMPARE(modeOf(form()), browseMode);
    }

    // A delete asks before it finds out that the row is gone, so its log holds the question and
    // then the notice. A change has nothing to ask and shows the notice alone.
    void changeOrDeleteOfAMemberDeletedMeanwhile_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QStringList>("expectedLog");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "change") << false << QStringList{memberGone};
            testdb::newEngineRow(engine, "delete")
                << true << QStringList{deleteQuestion.arg(QStringLiteral("Tóth Csilla")), memberGone};
        }
    }

    void changeOrDeleteOfAMemberDeletedMeanwhile()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, deleting);
        QFETCH(QStringList, expectedLog);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);
        pick(1);
        const QString gone = QStringLiteral("delete from tagok where tagazon = 3");

        // The moment at which the row vanishes differs. For the delete it is gone before the
        // click, while for the change it must still be there at "Módosít" and be gone at "Ment",
        // with a typed name waiting to be saved.
        if (deleting) {
            m_program->run(gone);
            m_boxes->answer({Answer::Yes});
            click(form().members->btntorol);
        } else {
            click(form().members->btnmod);
            typeOver(form().members->editnev, QStringLiteral("Tóth Csilla Mária"));
            m_program->run(gone);
            click(form().members->btnment);
        }

        QCOMPARE(m_boxes->log(), expectedLog);
        QCOMPARE(storedMembers(), (QStringList{seededRows[0], seededRows[2], seededRows[3]}));
        // After the notice the list is filled again and no longer offers the missing member. The
        // editor lets her go too, so a repeated click gets the notice that no member is loaded.
        QCOMPARE(listed(list()), (QStringList{seededList[0], seededList[2], seededList[3]}));
        QCOMPARE(modeOf(form()), browseMode);
        QCOMPARE(shownMember(), QStringLiteral("none"));
    }

    void changeOfAMemberChangedMeanwhile_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("after");
        // With Yes, the expected row has the old phone and card number again, since the update
        // writes the five fields as the editor holds them. With No, the typed name is given up,
        // and the editor takes over the row as the other program left it.
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "Yes overwrites")
                << Answer::Yes
                << QStringLiteral("Tóth Csilla Mária|Tóth Irén|Szeged, Kossuth tér 3|62/333-333|CD333333");
            testdb::newEngineRow(engine, "No keeps the other change")
                << Answer::No << QStringLiteral("Tóth Csilla|Tóth Irén|Szeged, Kossuth tér 3|62/999-999|");
        }
    }

    void changeOfAMemberChangedMeanwhile()
    {
        QFETCH(Engine, engine);
        QFETCH(Answer, answer);
        QFETCH(QString, after);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);
        pick(1);
        click(form().members->btnmod);
        typeOver(form().members->editnev, QStringLiteral("Tóth Csilla Mária"));
        // Stands between "Módosít" and "Ment", so the row no longer equals what the editor loaded.
        // The change touches the phone and the card number, not the name being typed, and must
        // still be noticed.
        m_program->run(QStringLiteral("update tagok set telszam = '62/999-999', szemigszam = null where tagazon = 3"));
        m_boxes->answer({answer});

        click(form().members->btnment);

        // The question shows the row as it is now in the table: name, mother's name, address and
        // the new phone. The card number is null by then and leaves no empty place in the text.
        QCOMPARE(m_boxes->takeLog(),
                 QStringList{QStringLiteral("question: A bejegyzést közben más módosította: "
                                            "Tóth Csilla; Tóth Irén; Szeged, Kossuth tér 3; "
                                            "62/999-999. Felülírja?")});
        const QString stored = QStringLiteral("3|") + after;
        // The text expected for No ends in a bar, since the editor shows the null card number as
        // an empty field. The stored row shows it as "<null>", so the marker is added:
        // "…|62/999-999|" becomes "…|62/999-999|<null>".
        QCOMPARE(storedMembers()[1], answer == Answer::No ? stored + QStringLiteral("<null>") : stored);
        QCOMPARE(editorText(form()), after);
        QCOMPARE(shownMember(), QStringLiteral("3"));
        QCOMPARE(modeOf(form()), browseMode);

        // What the editor shows now is what the next change compares with.
        click(form().members->btnmod);
        typeOver(form().members->editcim, QStringLiteral("Szeged, Dóm tér 1"));
        click(form().members->btnment);
        // No question this time: the row equals what the editor took over after the first answer.
        // If the comparison still used the data from the first load, the member would be reported
        // as changed by someone else again.
        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(storedMembers()[1].section(u'|', 3, 3), QStringLiteral("Szeged, Dóm tér 1"));
    }

    // A phone number typed anew, at "Felvétel" or "Módosít", waits for her consent in
    // "Tag adatai", and is saved with it and her registration data; given up, nothing
    // is stored and the edit stays. A number from before consents stays as it is.
    void phoneTypedAnewTakesTheDetailsWindow_data() { testdb::addEngineRows(); }

    void phoneTypedAnewTakesTheDetailsWindow()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);
        // First the case without a window: the address changes and the phone stays 62/333-333,
        // which was stored without any consent. The save must go straight through.
        pick(1);
        click(form().members->btnmod);
        typeOver(form().members->editcim, QStringLiteral("Szeged, Dóm tér 1"));
        click(form().members->btnment);
        QCOMPARE(storedMembers()[1], QStringLiteral("3|Tóth Csilla|Tóth Irén|Szeged, Dóm tér 1|62/333-333|CD333333"));

        click(form().members->btnmod);
        typeOver(form().members->edittel, QStringLiteral("62/000-000"));
        {
            // The script is set up before the click, because the modal window holds the click
            // until it closes; the function runs while the window is open. The cast to a reference
            // throws if another window appears, so no check runs on the wrong one.
            ModalScript script([](QWidget& modal) {
                auto& window = dynamic_cast<members::MemberDetailsWindow&>(modal);
                QCOMPARE(window.windowTitle(), QStringLiteral("Tag adatai"));
                QVERIFY(!window.megujitButton->isEnabled());
                user::click(*window.megsemButton);
            });
            click(form().members->btnment);
            QVERIFY(script.ran() && !script.leftOpen());
        }
        // Giving up the window gives up the save but not the edit: the fields stay writable. The
        // stored phone, part 4 of the row after id, name, mother's name and address, is still the
        // old one.
        QCOMPARE(modeOf(form()), editMode);
        QCOMPARE(storedMembers()[1].section(u'|', 4, 4), QStringLiteral("62/333-333"));

        {
            ModalScript script([this](QWidget& modal) {
                auto& window = dynamic_cast<members::MemberDetailsWindow&>(modal);
                user::type(*window.szuletesinev, QStringLiteral("Tóth Csilla Mária"));
                // The first click on "Ment" comes without a consent and is refused with a notice,
                // yet the window stays open with the birth name typed in. The same script can
                // therefore fill in the rest and click again.
                user::click(*window.mentButton);
                // Without the consent the window stays, and says why.
                QCOMPARE(m_boxes->takeLog(),
                         QStringList{QStringLiteral("notice: A telefonszám csak a tag hozzájárulásával tárolható: adja "
                                                    "meg a hozzájárulás napját és módját.")});
                user::type(*window.telefonHozzajarulas, QStringLiteral("2027. 01. 02."));
                // The ways of consent are chosen by index: 2 is stored as "szóban" here, and 1 as
                // "írásban" for the new member below. Reordering the entries of the box would
                // change what these lines choose.
                window.telefonHozzajarulasModja->setItemIndex(2);
                user::click(*window.mentButton);
            });
            click(form().members->btnment);
            QVERIFY(script.ran() && !script.leftOpen());
        }
        QCOMPARE(modeOf(form()), browseMode);
        // The phone from the editor and the details from the window arrive in the same row. The
        // date typed as "2027. 01. 02." is stored as 2027-01-02.
        QCOMPARE(
            m_program->rows(QStringLiteral("select telszam, szuletesinev, telefon_hozzajarulas, "
                                           "telefon_hozzajarulas_modja from tagok where tagazon = 3"),
                            {QStringLiteral("telszam"), QStringLiteral("szuletesinev"),
                             QStringLiteral("telefon_hozzajarulas"), QStringLiteral("telefon_hozzajarulas_modja")}),
            QStringList{QStringLiteral("62/000-000|Tóth Csilla Mária|2027-01-02|szóban")});

        // Her consent stored, a new number needs no window; a new member's does.
        click(form().members->btnmod);
        // No ModalScript stands around this save, as none should be needed once the consent is
        // stored. The new number has to reach the table with the click alone.
        typeOver(form().members->edittel, QStringLiteral("62/111-000"));
        click(form().members->btnment);
        QCOMPARE(storedMembers()[1].section(u'|', 4, 4), QStringLiteral("62/111-000"));
        click(form().members->btnfelv);
        typeOver(form().members->editnev, QStringLiteral("Új Olvasó"));
        typeOver(form().members->edittel, QStringLiteral("30/123-4567"));
        {
            // For a new member the window opens before there is a row. It shows the name just
            // typed in the editor, and its birth name is empty, so nothing of Tóth Csilla, who was
            // loaded before, comes over.
            ModalScript script([](QWidget& modal) {
                auto& window = dynamic_cast<members::MemberDetailsWindow&>(modal);
                QCOMPARE(window.tagLabel->text(), QStringLiteral("Új Olvasó"));
                QCOMPARE(window.szuletesinev->text(), QString());
                user::type(*window.telefonHozzajarulas, QStringLiteral("2027. 01. 02."));
                window.telefonHozzajarulasModja->setItemIndex(1);
                user::click(*window.mentButton);
            });
            click(form().members->btnment);
            QVERIFY(script.ran() && !script.leftOpen());
        }
        // Looked up by name, since the test does not rely on the id the new member was given.
        QCOMPARE(m_program->rows(QStringLiteral("select telszam, telefon_hozzajarulas_modja from tagok "
                                                "where nev = 'Új Olvasó'"),
                                 {QStringLiteral("telszam"), QStringLiteral("telefon_hozzajarulas_modja")}),
                 QStringList{QStringLiteral("30/123-4567|írásban")});
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // "Mégsem" gives the edit up: the fields show the member loaded again.
    void cancelShowsTheMemberLoadedAgain()
    {
        openSeededPage();
        pick(1);
        click(form().members->btnmod);
        typeOver(form().members->editnev, QStringLiteral("Tóth Csilla Mária"));
        // Zöld is stored but must not appear in the list below: "Mégsem" puts the fields back and
        // leaves the list as it was. A delete that is not confirmed, in contrast, does fill it
        // again.
        addMember(*m_program, zold);

        click(form().members->btnmegsem);

        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(modeOf(form()), browseMode);
        QCOMPARE(editorText(form()), toth);
        QCOMPARE(listed(list()), seededList);
        QCOMPARE(list().itemIndex(), 1);
        // The update stays in the query although the edit is over. It does no harm to the rows, as
        // the last comparison shows: apart from Zöld they are the seeded ones.
        QCOMPARE(form().members->altalanosq.text(), updateStatement);
        QCOMPARE(storedMembers(), seededRows + QStringList{QStringLiteral("6|") + zold});
    }

    void saveAfterAClickInEditModeStoresNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Felvétel") << "btnfelv";
        QTest::newRow("Módosít") << "btnmod";
    }

    void saveAfterAClickInEditModeStoresNothing()
    {
        QFETCH(QString, button);
        openSeededPage();
        pick(0);
        // The data row gives the object name of the button, so one test covers both kinds of edit.
        // The name must match a ui::Button on the page, or the null pointer returned would be
        // dereferenced in click().
        click(form().tagpage->findChild<ui::Button*>(button));
        typeOver(form().members->editnev, QStringLiteral("Valaki Más"));

        // Clicking another entry during an edit loads that member and leaves edit mode on. The
        // typed name gives way to Varga's texts, and no question is asked.
        pick(3);
        QCOMPARE(editorText(form()), varga);
        QCOMPARE(shownMember(), QString::number(5));
        QCOMPARE(modeOf(form()), editMode);

        click(form().members->btnment);

        // The statement prepared by the first button is no longer in altalanosq after the load, so
        // the save finds no parameter "nev" to fill. The save ends in this error, no row changes,
        // and the page stays in edit mode.
        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("error: altalanosq: Parameter 'nev' not found.")});
        QCOMPARE(storedMembers(), seededRows);
        QCOMPARE(modeOf(form()), editMode);
        QCOMPARE(list().itemIndex(), 3);
    }

    void saveRefusedByTheDatabaseCanBeRepeated()
    {
        openSeededPage();
        pick(1);
        click(form().members->btnfelv);
        typeOver(form().members->editnev, QStringLiteral("Fehér Gábor"));
        typeOver(form().members->editszemig, QStringLiteral("CD333333"));
        // With the table renamed, any statement on tagok fails, as it would on a damaged register.
        // The expected message is SQLite's own wording, so the test runs on that engine only.
        m_program->run(QStringLiteral("alter table tagok rename to tagok_el"));

        click(form().members->btnment);

        QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("error: no such table: tagok.")});
        // The failed save keeps the edit open and the list as it was. That is what allows the
        // second click on "Ment" to succeed with the same fields, without typing anything again.
        QCOMPARE(modeOf(form()), editMode);
        QCOMPARE(listed(list()), seededList);

        m_program->run(QStringLiteral("alter table tagok_el rename to tagok"));
        // CD333333 belongs to Tóth Csilla, so the repeated save asks. The first attempt logged the
        // error alone, and so needed no answer.
        m_boxes->answer({Answer::Yes});
        click(form().members->btnment);

        QCOMPARE(m_boxes->log(), QStringList{cardQuestion.arg(QStringLiteral("Tóth Csilla"))});
        const QString added = QStringLiteral("6|Fehér Gábor||||CD333333");
        QCOMPARE(storedMembers(), seededRows + QStringList{added});
        QCOMPARE(modeOf(form()), browseMode);
    }

    void savedMemberIsNotSavedTwiceWhenTheListFails()
    {
        openSeededPage();
        pick(1);
        click(form().members->btnfelv);
        typeOver(form().members->editnev, QStringLiteral("Fehér Gábor"));
        typeOver(form().members->editszemig, QStringLiteral("CD333333"));
        // The list can no longer read the new member's id, while saving still works.
        m_program->run(QStringLiteral("alter table tagok rename to tagok_kept"));
        // The view takes the place of the table and gives 'x' as the id of every member above 5.
        // The seeded ids 1, 3, 4 and 5 read as before, and only the new member, who gets 6, makes
        // the fill fail.
        m_program->run(QStringLiteral("create view tagok as select nev, anyjanev, cim, telszam, szemigszam, belepes, "
                                      "case when tagazon > 5 then 'x' else tagazon end as tagazon from tagok_kept"));
        // SQLite does not insert into a view by itself, so this trigger passes the new row on to
        // the renamed table. The id is left out, and the table behind assigns it.
        m_program->run(
            QStringLiteral("create trigger tagok_insert instead of insert on tagok begin "
                           "insert into tagok_kept (nev, anyjanev, cim, telszam, szemigszam, belepes) values "
                           "(new.nev, new.anyjanev, new.cim, new.telszam, new.szemigszam, new.belepes); end"));

        m_boxes->answer({Answer::Yes});
        click(form().members->btnment);

        // The order of the entries shows where the failure falls: the question belongs to the
        // save, and the error comes from filling the list after the row was stored.
        QCOMPARE(m_boxes->takeLog(),
                 (QStringList{cardQuestion.arg(QStringLiteral("Tóth Csilla")),
                              QStringLiteral("error: 'x' is not a valid integer value.")}));
        QCOMPARE(modeOf(form()), browseMode);
        // The edit counts as finished although the list could not be filled, so "Ment" is disabled
        // and this click does nothing. Had edit mode stayed on, it would store the same person a
        // second time, and the count below would be 2.
        click(form().members->btnment);
        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tagok_kept where nev = 'Fehér Gábor'"),
                                 {QStringLiteral("n")}),
                 QStringList{QStringLiteral("1")});
    }

    // The list's context menu prints the chosen member's card, or everyone's: each
    // names its member and carries the member's code, "T" and the id, not the list
    // position.
    void membersCardsFromTheList_data()
    {
        // "printed" holds the words that must be in the PDF and "left" those that must not. T2 is
        // a good word for the latter: it is the code of the deleted member, and also what position
        // 1 plus 1 would give for Tóth.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("chosen member") << QStringLiteral("Olvasójegy nyomtatása…") << QStringList{"Tóth Csilla", "T3"}
                                       << QStringList{"Kiss Anna", "T1"};
        QTest::newRow("every member") << QStringLiteral("Olvasójegy nyomtatása minden tagnak…")
                                      << QStringList{"Kiss Anna", "T1", "Tóth Csilla", "T3", "Varga Éva", "T5"}
                                      << QStringList{"T2"};
    }
    void membersCardsFromTheList()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, left);
        openSeededPage();
        // The folder is removed with its content when this object goes out of scope, so it has to
        // live until the PDF has been read.
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("olvasojegy.pdf"));
        ScriptedExport files;
        files.printToPdf(pdf);

        // The entry is chosen with the left button first and the menu then opened on the same
        // entry. The "every member" case goes the same way, and its menu entry must not be limited
        // to the one selected.
        user::clickListEntry(list(), 1);
        user::chooseMenuEntry(user::rightClickListEntry(list(), 1), entry);

        QCOMPARE(files.log(), QStringList{QStringLiteral("print: Olvasójegyek")});
        const QString text = pdfText(pdf, PdfLines::Flowing);
        for (const QString& word : printed)
            QVERIFY2(text.contains(word), qPrintable(text));
        for (const QString& word : left)
            QVERIFY2(!text.contains(word), qPrintable(text));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // The details typed in the resizable window are refused with the reason and kept
    // in the fields, then stored once mended; a renewal moves the last day on.
    void memberDetailsAreEditedInTheirWindow_data() { testdb::addEngineRows(); }
    void memberDetailsAreEditedInTheirWindow()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);
        // Taken once, so that the dates typed into the window and those expected from the table
        // come from the same day.
        const QDate today = QDate::currentDate();
        // A failed check inside this function leaves only the function, not the test, and may
        // leave the window standing. The test therefore asks afterwards whether the script ran and
        // whether anything was left open.
        ModalScript script([&](QWidget& modal) {
            auto* const window = dynamic_cast<members::MemberDetailsWindow*>(&modal);
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), QStringLiteral("Tag adatai"));
            QCOMPARE(window->tagLabel->text(), QStringLiteral("Tóth Csilla"));
            const int narrow = window->email->width();
            // The window is made 200 pixels wider, and at least 150 of them must go to the e-mail
            // field. A layout that merely added empty space at the edge would fail here.
            window->resize(window->width() + 200, window->height() + 100);
            user::settle();
            QVERIFY(window->email->width() >= narrow + 150);

            typeOver(window->szuletesinev, QStringLiteral("Tóth Csilla Mária"));
            typeOver(window->szuletesidatum, QStringLiteral("1990. 02. 03."));
            typeOver(window->email, QStringLiteral("csilla@pelda.hu"));
            // The e-mail address has no consent yet, so the save is refused. The birth name and
            // birth date typed before it are not typed again later, yet they are expected in the
            // table at the end, so the window must keep them.
            user::click(*window->mentButton);
            QCOMPARE(m_boxes->takeLog(),
                     QStringList{QStringLiteral("notice: Az e-mail cím csak a tag hozzájárulásával tárolható: adja "
                                                "meg a hozzájárulás napját és módját.")});
            typeOver(window->emailHozzajarulas, loanDateText(today));
            user::chooseItem(*window->emailHozzajarulasModja, 1);
            typeOver(window->telefonHozzajarulas, loanDateText(today));
            user::chooseItem(*window->telefonHozzajarulasModja, 2);
            // There is no month 13. The renewal is refused with the field's name, the text as
            // typed and an example of the right form, and the window stays open for the next try.
            typeOver(window->megujitas, QStringLiteral("1990-13-01"));
            user::click(*window->megujitButton);
            QCOMPARE(m_boxes->takeLog(),
                     QStringList{QStringLiteral("error: Megújítás eddig: ez nem dátum: 1990-13-01 (így írja: 1990. "
                                                "02. 03.)")});
            // The renewal takes effect at its own button, and the label shows the new last day at
            // once. The birth name is still in its field after it, though "Ment" has not stored it
            // yet.
            typeOver(window->megujitas, loanDateText(today.addYears(1)));
            user::click(*window->megujitButton);
            QCOMPARE(window->ervenyesLabel->text(), loanDateText(today.addYears(1)));
            QCOMPARE(window->szuletesinev->text(), QStringLiteral("Tóth Csilla Mária"));
            user::click(*window->mentButton);
        });
        user::clickListEntry(list(), 1);
        user::chooseMenuEntry(user::rightClickListEntry(list(), 1), QStringLiteral("Tag adatai…"));
        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
        QCOMPARE(m_boxes->log(), QStringList());
        // The table holds the dates in ISO form, so "1990. 02. 03." has become 1990-02-03. The
        // choices 1 and 2 have become "írásban" and "szóban", and the last day is the one renewed
        // above.
        QCOMPARE(m_program->rows(QStringLiteral("select szuletesinev, szuletesidatum, email, email_hozzajarulas_modja, "
                                                "telefon_hozzajarulas_modja, ervenyes from tagok where tagazon = 3"),
                                 {QStringLiteral("szuletesinev"), QStringLiteral("szuletesidatum"),
                                  QStringLiteral("email"), QStringLiteral("email_hozzajarulas_modja"),
                                  QStringLiteral("telefon_hozzajarulas_modja"), QStringLiteral("ervenyes")}),
                 QStringList{QStringLiteral("Tóth Csilla Mária|1990-02-03|csilla@pelda.hu|írásban|szóban|")
                             + today.addYears(1).toString(Qt::ISODate)});
    }

    // Everything kept about her is in the PDF, and nothing of any other member.
    void memberDataGivenOutHoldsHersAlone_data() { testdb::addEngineRows(); }
    void memberDataGivenOutHoldsHersAlone()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);
        giveTothDataAndLoans(*m_program);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("tagadatok.pdf"));
        ScriptedExport files;
        files.printToPdf(pdf);

        user::clickListEntry(list(), 1);
        user::chooseMenuEntry(user::rightClickListEntry(list(), 1), QStringLiteral("Tag adatainak kiadása…"));

        QCOMPARE(files.log(), QStringList{QStringLiteral("print: Tag adatai")});
        const QString text = pdfText(pdf, PdfLines::Flowing);
        // Fields, consent, renewal, the book brought back and the one she holds are each
        // represented by a word. No seeding statement contains "felvétel" or "módosítás", so these
        // two must come from the program's own account of the insert and the update.
        for (const char* kept : {"Tóth Csilla", "Tóth Irén", "62/333-333", "CD333333", "Tóth Csilla Mária", "Makó",
                                 "1990. 02. 03.", "csilla@pelda.hu", "írásban", "2026. 12. 01.", "2027. 12. 31.",
                                 "2026. 12. 30.", "Egri csillagok", "Kincskereső kisködmön", "felvétel", "módosítás"})
            QVERIFY2(text.contains(QString::fromUtf8(kept)), kept);
        // Kiss Anna holds the book that Tóth once had, so her name is the one most likely to slip
        // in with the loans. The two others stand for members with no connection to her.
        for (const char* others : {"Kiss Anna", "AB111111", "Szabó Dénes", "EF444444", "Varga Éva", "72/111-111"})
            QVERIFY2(!text.contains(QString::fromUtf8(others)), others);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // Refused while she holds a book, named; then erased, the report naming the
    // backup that still holds her data, and the list showing her row emptied.
    void memberDataErasedFromTheList()
    {
        openSeededPage();
        giveTothDataAndLoans(*m_program);
        // The daily backup's path is derived from the register file's own, so the test works on
        // SQLite, where the register is a file.
        const QString registerFile = m_program->aliases().path(QStringLiteral("vendira.sqlite"));
        const QDate today = QDate::currentDate();
        const QString backupFile = backup::dailyBackupPath(registerFile, today.addDays(-1));
        QVERIFY(QDir().mkpath(QFileInfo(backupFile).path()));
        // An empty file is enough, for the report names the backup by its path and date. It must
        // be there before the erasure, since the report lists what it finds.
        QFile made(backupFile);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        const QString question =
            QStringLiteral("question: Törli Tóth Csilla személyes adatait a nyilvántartásból és a változásnaplóból?\n"
                           "A kölcsönzései név nélkül maradnak meg a statisztikának. A törlés nem vonható vissza.");

        // The menu is opened anew for each of the three attempts, always on position 1. That stays
        // right because neither the refusals nor the erasure removes her entry.
        const auto erase = [this] {
            user::clickListEntry(list(), 1);
            user::chooseMenuEntry(user::rightClickListEntry(list(), 1), QStringLiteral("Tag adatainak törlése…"));
        };
        m_boxes->answer({Answer::No});
        erase();
        QCOMPARE(m_boxes->takeLog(), QStringList{question});
        // The question comes first and the refusal after the Yes, so one answer is enough. Only
        // the book she still holds is named, not the one she brought back.
        m_boxes->answer({Answer::Yes});
        erase();
        QCOMPARE(m_boxes->takeLog(),
                 (QStringList{question,
                              QStringLiteral("notice: Tóth Csilla adatai nem törölhetők, amíg nála van: Kincskereső "
                                             "kisködmön.")}));
        // Exactly one member was given an e-mail address, so a count of 1 says that the refused
        // erasure took nothing from her.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tagok where email is not null"),
                                 {QStringLiteral("n")}),
                 QStringList{QStringLiteral("1")});

        // Removing the loan from the table stands for her bringing the book back. Kiss Anna's loan
        // stays, and must not stand in the way.
        m_program->run(QStringLiteral("delete from tkolcsonzes where tag = 3"));
        // Two answers are needed now: Yes to the erasure, and No to the question that reports it,
        // which is the second of the two entries checked below.
        m_boxes->answer({Answer::Yes, Answer::No});
        erase();
        const QStringList told = m_boxes->takeLog();
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.front(), question);
        QVERIFY2(told.back().startsWith(QStringLiteral("question: Tóth Csilla adatai törölve (%1): név, születési név")
                                            .arg(loanDateText(today))),
                 qPrintable(told.back()));
        QVERIFY2(told.back().contains(QStringLiteral("A biztonsági mentéseket a program nem írja át")),
                 qPrintable(told.back()));
        // The first of its month, it stays for the twelve months kept.
        const QDate backedUp = today.addDays(-1);
        // The date named with the backup is the first day of its month plus twelve months. A
        // backup of 2 January 2027 would give 1 January 2027 and so 1 January 2028.
        QVERIFY2(told.back().contains(QStringLiteral("%1: %2").arg(
                     QDir::toNativeSeparators(backupFile),
                     loanDateText(QDate(backedUp.year(), backedUp.month(), 1).addMonths(12)))),
                 qPrintable(told.back()));
        // Her row stays under its id 3, so what refers to it still finds a member. Only her name
        // is replaced, and the other entries keep their places.
        QCOMPARE(listed(list()), (QStringList{seededList[0], QStringLiteral("Törölt tag|3")} + seededList.mid(2)));
        // The change log must be cleared of her data as well. A count of 0 means that no entry
        // contains part of her name or her card number, in whichever column change it was
        // recorded.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tnaplo where instr(valtozasok, 'Csilla') > "
                                                "0 or instr(valtozasok, 'CD333333') > 0"),
                                 {QStringLiteral("n")}),
                 QStringList{QStringLiteral("0")});
    }

    // Members whose membership ended more than a year ago (the months at first) and who
    // hold nothing; one erased there is listed no more, here nor on the member list.
    void expiredMembershipsListedAndErased()
    {
        // Fixes the day before the program starts, so that the ends of membership below keep their
        // distance from it. The object has to live through the test, because it holds the day
        // fixed.
        const wallclock::FixedToday today(QDate(2027, 1, 3));
        openSeededPage();
        m_program->run(QStringLiteral("insert into tkonyvek (cim) values ('Egri csillagok')"));
        // The loan is what keeps Tóth Csilla off the list: her membership ended on 2024-01-01,
        // longer ago than the others', but she holds a book.
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (3, 1)"));
        // Against 3 January 2027, members 1 and 5 are over a year past their end, at about 24 and
        // 18 months. Member 4 ended a month ago and must be missing. Only member 1 is given a
        // joining date, so the other row ends in an empty cell.
        for (const char* update : {"update tagok set ervenyes = '2024-12-31', belepes = '2020-09-01' where tagazon = 1",
                                   "update tagok set ervenyes = '2024-01-01' where tagazon = 3",
                                   "update tagok set ervenyes = '2026-12-01' where tagazon = 4",
                                   "update tagok set ervenyes = '2025-06-30' where tagazon = 5"})
            m_program->run(QString::fromUtf8(update));
        const auto rowsOf = [](const QTreeWidget& tree) {
            QStringList rows;
            for (int row = 0; row < tree.topLevelItemCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < tree.columnCount(); ++column)
                    cells.append(tree.topLevelItem(row)->text(column));
                rows.append(cells.join(u'|'));
            }
            return rows;
        };
        const QString kissRow = QStringLiteral("Kiss Anna|T1|2024. 12. 31.|2020. 09. 01.");
        const QString vargaRow = QStringLiteral("Varga Éva|T5|2025. 06. 30.|");
        ModalScript script([&](QWidget& modal) {
            auto& window = dynamic_cast<members::ExpiredMembershipsWindow&>(modal);
            QCOMPARE(window.windowTitle(), QStringLiteral("Lejárt tagságok"));
            QCOMPARE(rowsOf(*window.lejarttagok), (QStringList{kissRow, vargaRow}));
            // The point lies 5 pixels into the first column's heading and at half its height, away
            // from the border where a press would resize the column. Two separate clicks sort by
            // name and then turn the order round, which puts Varga before Kiss.
            QHeaderView& header = *window.lejarttagok->header();
            const QPoint name(header.sectionViewportPosition(0) + 5, header.height() / 2);
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, name);
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, name);
            QCOMPARE(rowsOf(*window.lejarttagok), (QStringList{vargaRow, kissRow}));

            // The first row is Varga only because of the sorting; before it, Kiss stood there. The
            // question must name Varga, so the erasure has to go by the row chosen and not by the
            // order in which the members were read.
            window.lejarttagok->setCurrentItem(window.lejarttagok->topLevelItem(0));
            m_boxes->answer({Answer::Yes, Answer::No});
            user::click(*window.torlesButton);
            const QStringList told = m_boxes->takeLog();
            QCOMPARE(told.size(), 2);
            QVERIFY2(told.front().startsWith(QStringLiteral("question: Törli Varga Éva személyes adatait")),
                     qPrintable(told.front()));
            QCOMPARE(rowsOf(*window.lejarttagok), QStringList{kissRow});
            user::click(*window.bezarButton);
        });
        user::chooseMenuEntry(user::rightClickListEntry(list(), 0), QStringLiteral("Lejárt tagságok…"));
        QVERIFY(script.ran() && !script.leftOpen());
        // The first three entries are as seeded, and member 5 keeps the last place under the
        // replacement name. The member list behind the window was thus filled again after the
        // erasure.
        QCOMPARE(listed(list()), (QStringList{seededList.mid(0, 3)} + QStringList{QStringLiteral("Törölt tag|5")}));
    }

    // With the days set, the start anonymises what came back long ago, once a day; the
    // setting at 0 leaves the history whole.
    void historyAnonymisedAtStartAsSet_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("history");
        // With 30 days and a fixed date of 3 January 2027, the limit falls on 4 December 2026. The
        // loan returned on 20 October is 75 days old and loses its member, shown as -1; the one
        // returned on 2 January is one day old and keeps member 1.
        QTest::newRow("never") << 0 << QStringList{"1", "1"};
        QTest::newRow("after 30 days") << 30 << QStringList{"-1", "1"};
    }

    void historyAnonymisedAtStartAsSet()
    {
        QFETCH(int, days);
        QFETCH(QStringList, history);
        const wallclock::FixedToday today(QDate(2027, 1, 3));
        setHistoryAnonymisationDays(days);
        // Does by hand what startOn() does, because the loans must be in the table before start(),
        // and startOn() would leave no moment for that. The fixed day and the setting come earlier
        // still, since the start reads them.
        m_boxes.emplace();
        m_program.emplace();
        m_program->run(QStringLiteral("insert into tagok (nev) values ('Kiss Anna')"));
        for (const char* loan : {"(1, 1, 1, '2026-10-01', '2026-10-20')", "(2, 1, 1, '2027-01-01', '2027-01-02')"})
            m_program->run(QStringLiteral("insert into tkolcsonzes_elozmeny (kolcsazon, tag, konyv, kolcsdatum, "
                                          "visszahozva) values %1")
                               .arg(QString::fromUtf8(loan)));
        m_program->start();
        // Tries again until the rows match or the time runs out, so the anonymising may finish
        // after start() has returned. With the setting at 0 the first look already matches, as
        // nothing is to change.
        QTRY_COMPARE(m_program->rows(QStringLiteral("select tag from tkolcsonzes_elozmeny order by kolcsazon"),
                                     {QStringLiteral("tag")}),
                     history);
        // A run leaves one row in this table, and with the setting at 0 there is none. That
        // distinguishes a start that did not anonymise from one that ran and found nothing.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as db from telozmeny_anonimizalasok"),
                                 {QStringLiteral("db")}),
                 QStringList{days == 0 ? QStringLiteral("0") : QStringLiteral("1")});
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void memberWithoutNameIsListedAndTheFillGoesOn()
    {
        startOn(Engine::Sqlite);
        seedMembers(*m_program);
        m_program->run(QStringLiteral("update tagok set nev = null where tagazon = 4"));

        showPage();

        QCOMPARE(m_boxes->log(), QStringList());
        // The member without a name keeps an entry with an empty text and his id, and Varga still
        // follows him. A fill that stopped at the null would end after Tóth.
        QCOMPARE(listed(list()), (QStringList{seededList[0], seededList[1], QStringLiteral("|4")} + seededList.mid(3)));
        QCOMPARE(modeOf(form()), browseMode);
    }
    // A save that would give an identity card number to a second member asks first,
    // and No stores nothing.
    void identityCardOfAnotherMemberIsAskedAbout_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("adding");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("stored");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "new member, No") << true << Answer::No << seededRows;
            testdb::newEngineRow(engine, "new member, Yes")
                << true << Answer::Yes << seededRows + QStringList{QStringLiteral("6|Fehér Gábor||||AB111111")};
            // For the changed member, the card number typed is that of Kiss, and the other three
            // columns remain those of Tóth. With No, each case expects the seeded rows untouched.
            QStringList changed = seededRows;
            changed[1] = QStringLiteral("3|Fehér Gábor|Tóth Irén|Szeged, Kossuth tér 3|62/333-333|AB111111");
            testdb::newEngineRow(engine, "changed member, No") << false << Answer::No << seededRows;
            testdb::newEngineRow(engine, "changed member, Yes") << false << Answer::Yes << changed;
        }
    }

    void identityCardOfAnotherMemberIsAskedAbout()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, adding);
        QFETCH(Answer, answer);
        QFETCH(QStringList, stored);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);
        // When adding, Kiss herself is loaded, the very holder of the number. The question must
        // come all the same, as the row to be stored is a new one and not hers.
        pick(adding ? 0 : 1);
        click(adding ? form().members->btnfelv : form().members->btnmod);
        typeOver(form().members->editnev, QStringLiteral("Fehér Gábor"));
        typeOver(form().members->editszemig, QStringLiteral("AB111111"));
        const QString typed = editorText(form());
        m_boxes->answer({answer});

        click(form().members->btnment);

        QCOMPARE(m_boxes->log(), QStringList{cardQuestion.arg(QStringLiteral("Kiss Anna"))});
        QCOMPARE(storedMembers(), stored);
        // The fields hold what was typed after either answer. After No the edit is still open, so
        // that the number can be corrected; after Yes the same texts are now the stored member's.
        QCOMPARE(editorText(form()), typed);
        QCOMPARE(modeOf(form()), answer == Answer::No ? editMode : browseMode);
    }

    // Two members are saved one after the other with no card number. At the second save the table
    // already has an empty one, and treating it as a number in use would raise the question.
    void emptyIdentityCardIsNoOnesNumber()
    {
        openSeededPage();
        pick(0);
        click(form().members->btnfelv);
        typeOver(form().members->editnev, QStringLiteral("Fehér Gábor"));
        typeOver(form().members->editszemig, QString());
        click(form().members->btnment);
        click(form().members->btnfelv);
        typeOver(form().members->editnev, QStringLiteral("Fekete Ödön"));
        click(form().members->btnment);

        QCOMPARE(m_boxes->log(), QStringList());
        const QString rest = QStringLiteral("||||");
        // Both are stored, with ids 6 and 7, and their empty fields as empty texts. The empty log
        // above it says that neither save asked anything.
        QCOMPARE(
            storedMembers(),
            (seededRows + QStringList{QStringLiteral("6|Fehér Gábor") + rest, QStringLiteral("7|Fekete Ödön") + rest}));
    }

    // Who holds the museum's books must not be lost: the member stays, and the notice
    // names each book and since when.
    void memberWithBooksOutIsNotDeleted_data() { testdb::addEngineRows(); }

    void memberWithBooksOutIsNotDeleted()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        openSeededPage(engine);
        // The loans below name the books as 1 and 2, which are the ids given in the order of these
        // inserts on an empty book table.
        m_program->run(QStringLiteral("insert into tkonyvek (cim) values ('Egri csillagok')"));
        m_program->run(QStringLiteral("insert into tkonyvek (cim) values ('Tüskevár')"));
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (3, 1)"));
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (3, 2)"));
        pick(1);

        // No answer is queued, because the delete is refused before the question whether to
        // delete. The log below holds the notice alone.
        click(form().members->btntorol);

        const QString today = loanDateText(QDate::currentDate());
        // The loans were entered without a date, and the notice gives today for both, so the table
        // fills in the day itself. One arg() call replaces both places marked %1.
        QCOMPARE(m_boxes->log(),
                 QStringList{QStringLiteral("notice: A tag nem törölhető, mert könyvek vannak nála: "
                                            "Egri csillagok (%1 óta); Tüskevár (%1 óta). Előbb vegye "
                                            "vissza a könyveket!")
                                 .arg(today)});
        QCOMPARE(storedMembers(), seededRows);
        // Neither the member nor her loans may have gone, and she is still the member shown. The
        // librarian can take the books back and press "Töröl" again without picking her anew.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkolcsonzes"), {QStringLiteral("n")}),
                 QStringList{QStringLiteral("2")});
        QCOMPARE(shownMember(), QString::number(3));
    }
};

// Supplies main() with the application object that widgets need, and runs the private slots, each
// with the rows of its "_data" function. The moc file is included after it because the class with
// Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(MemberPageTest)
#include "tst_memberpage.moc"
