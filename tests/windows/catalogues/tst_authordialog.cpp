// The author dialog as the book editor shows it and a librarian uses it: entries
// clicked, names searched, authors added, changed and deleted, the dialog left by
// "Ok", "Mégsem" or its close box; on SQLite and on PostgreSQL.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "shown.h"
#include "useractions.h"

#include "catalogues/uszerzokeres.h"
#include "ui/listbox.h"
#include "ui/widgets.h"

#include <QtTest>

#include <functional>
#include <optional>

using testdb::Engine;

// Qt Test can carry only types known to the meta-type system through addColumn() and QFETCH. The
// two tests about unsaved edits have a column of this type, and without the declaration they do
// not compile.
Q_DECLARE_METATYPE(ScriptedAnswerer::Answer)

namespace {

// The box texts are compared whole with the entries boxes() returns, so the word before the colon,
// which tells the kind of box, counts as much as the Hungarian wording.
const QString nothingLoaded = QStringLiteral("notice: Nincs betöltött bejegyzés!");
const QString gone = QStringLiteral("notice: A bejegyzés már nem létezik!");
const QString deleteQuestion = QStringLiteral("question: Biztos hogy törli a bejegyzést?");
const QString noSuchAuthor = QStringLiteral("notice: Nincs ilyen nevű szerző!");

// The values as SQL: "'name', 'birth', 'nationality'".
void addAuthor(ProgramFixture& program, const QString& values)
{
    // The values go into the statement as they stand, so the caller does the quoting. That is what
    // lets seedWithoutBirthDate() pass a bare null, which is stored as SQL null and not as text.
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values (%1)").arg(values));
}

// Ids 1, 3 and 4: the second author was deleted, and the first changed after the
// others were added.
void seedAuthors(ProgramFixture& program)
{
    // The table numbers its rows itself, from 1 in the order of the inserts. The ids expected
    // throughout the tests rest on this order, so a new author belongs at the end.
    addAuthor(program, QStringLiteral("'Jókai Mór', '1852', 'magyar'"));
    addAuthor(program, QStringLiteral("'Kosztolányi Dezső', '1885', 'magyar'"));
    addAuthor(program, QStringLiteral("'Ady Endre', '1877', 'magyar'"));
    addAuthor(program, QStringLiteral("'Victor Hugo', '1802', 'francia'"));
    // From here on an entry's place in the list no longer tells its id: entry 1 is id 3 and entry
    // 2 is id 4. Code that reckoned the id as place plus one would look for id 2 and be caught.
    program.run(QStringLiteral("delete from tszerzo where szerzoazon = 2"));
    // PostgreSQL often returns an updated row after the untouched ones when a select has no "order
    // by". With this update a list read without an order would show Jókai Mór last, while
    // seededEntries wants him first.
    program.run(QStringLiteral("update tszerzo set szul = '1825' where szerzoazon = 1"));
}

// The place in this list is the entry number the tests click and compare: 0, 1 and 2 stand for ids
// 1, 3 and 4.
const QStringList seededEntries{QStringLiteral("Jókai Mór"), QStringLiteral("Ady Endre"),
                                QStringLiteral("Victor Hugo")};
// These have the form both editor() and storedAuthors() return, so one constant serves for the
// screen and for the table. The year is the 1825 of the update, not the 1852 first inserted.
const QString jokai = QStringLiteral("1|Jókai Mór|1825|magyar");
const QString ady = QStringLiteral("3|Ady Endre|1877|magyar");
const QString hugo = QStringLiteral("4|Victor Hugo|1802|francia");

// Ids 1, 2, 4 and 5, two authors of the same name among them.
void seedTwins(ProgramFixture& program)
{
    // The inserts give ids 1 to 5 and the delete below takes out 3. The list then reads Kiss Anna
    // (1), Szabó Éva (2), Szabó Éva (4), Tóth Béla (5), so the twins are entries 1 and 2. The
    // birth date here is an empty text, not null.
    for (const char* name : {"Kiss Anna", "Szabó Éva", "Törölt Tamás", "Szabó Éva", "Tóth Béla"})
        addAuthor(program, QStringLiteral("'%1', '', 'magyar'").arg(QString::fromUtf8(name)));
    program.run(QStringLiteral("delete from tszerzo where szerzoazon = 3"));
}

// Three authors; the second has no birth date, so a load of it fails part-way.
void seedWithoutBirthDate(ProgramFixture& program)
{
    addAuthor(program, QStringLiteral("'Arany János', '1817', 'magyar'"));
    // The null comes back in two forms: storedAuthors() gives it as "<null>", while editor() shows
    // an empty text between the bars. A test can so tell whether a save turned the null into
    // something else.
    addAuthor(program, QStringLiteral("'Névtelen', null, 'magyar'"));
    addAuthor(program, QStringLiteral("'Babits Mihály', '1883', 'magyar'"));
}

// The form is reached through the program's own global pointer, which is followed without a check.
// Call this, and the helpers built on it, only after startOn() has started the program.
TForm2& dialog()
{
    return *Uszerzokeres::Form2;
}

QStringList entries()
{
    return entryTexts(*dialog().ListBox1);
}

// What the editor shows, with the id it keeps: "id|nev|szul|nemzetisege".
QString editor()
{
    // The id is "none" when the editor keeps no record, even if texts are still in the boxes. Null
    // and empty look the same here; whether a null is stored has to be read from storedAuthors().
    return QStringList{shownRecord(*dialog().editor), dialog().nevedit2->text(), dialog().szuldatumedit->text(),
                       dialog().nemzetedit->text()}
        .join(u'|');
}

// The initial texts show greyed, as placeholders: the boxes themselves are empty.
const QString initialEditor = QStringLiteral("none|||");

// Tells whether the dialog is being browsed or edited from what the user could do in it, not from
// a flag of the form. A switch done by halves gives "mixed", which fails a comparison with either
// of the two proper modes.
QString mode()
{
    const TForm2& form = dialog();
    // Each item is true when its control is as edit mode wants it: the three boxes writable,
    // adding, changing and deleting disabled, saving and cancelling enabled. A new control that
    // follows the mode is added with the same sense, negated where edit mode turns it off.
    const QList<bool> editOn{!form.nevedit2->isReadOnly(),   !form.szuldatumedit->isReadOnly(),
                             !form.nemzetedit->isReadOnly(), !form.hozzaButton->isEnabled(),
                             !form.modbutton->isEnabled(),   !form.delbutton->isEnabled(),
                             form.mentbutton->isEnabled(),   form.megsembutton->isEnabled()};
    if (!editOn.contains(true))
        return QStringLiteral("browse");
    return editOn.contains(false) ? QStringLiteral("mixed") : QStringLiteral("edit");
}

// The text in the edit replaced as a user does it: all selected, then typed over.
void retype(ui::Edit& edit, const QString& text)
{
    user::pressKey(edit, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text sends no key and would leave the old text selected but in place, so an
    // empty text needs Delete.
    if (text.isEmpty())
        user::pressKey(edit, Qt::Key_Delete);
    else
        user::type(edit, text);
}

// Shows the dialog as the book editor does, with the user's actions inside it. The
// dialog keeps what it shows after it closes, for the checks; actions that leave it
// open leave it by the close box.
ui::ModalResult showDialog(const std::function<void(TForm2&)>& actions = {})
{
    // showModal() does not return until the dialog is left, so the script has to exist before the
    // call and runs inside it. A QCOMPARE that fails in the actions marks the test failed but
    // returns from the lambda only: the dialog is still closed and the checks after showDialog()
    // still run.
    ModalScript script([&actions](QWidget&) {
        if (actions)
            actions(dialog());
    });
    const ui::ModalResult result = dialog().showModal();
    // Had the dialog not come up, the comparisons in the actions would have been skipped without a
    // word and a test could pass having checked nothing. qFatal() ends the whole run instead.
    if (!script.ran())
        qFatal("the author dialog did not come up");
    return result;
}

} // namespace

// A test starts the program on an engine, seeds the table, queues the answers to the questions it
// expects, then drives the dialog in showDialog(). Afterwards it compares four things: the boxes
// shown, the rows stored, what the editor shows, and valasztottszerzo, the id handed to the
// caller. That id is the author's after "Ok", 0 after "Ok" with no author shown, and -1 after
// "Mégsem"; the close box leaves it as it was.
class AuthorDialogTest : public QObject {
    Q_OBJECT

private:
    // Both are optional so that every data row gets fresh ones. Members are destroyed in reverse
    // order, so the answerer, declared first, outlives the program that may still show a box.
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    // Comes before any seeding or dialog(), since both need the running program. Data rows are
    // seeded after the start, so the dialog has to read them when it is shown.
    void startOn(Engine engine)
    {
        // The answerer is in place before the program exists, so a box shown while the program
        // starts already finds it.
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
    }

    // Taking the log also empties it: a second call returns just the boxes shown since the first.
    // Call it once per check and keep the result if it is needed again.
    QStringList boxes() { return m_boxes->takeLog(); }

    // Every author in id order, "id|nev|szul|nemzetisege".
    QStringList storedAuthors()
    {
        // Read straight from the table, past the dialog, so it proves what was stored and not what
        // is on show. The "order by" gives the rows fixed places, which tests that pick row 1
        // count on.
        return m_program->rows(QStringLiteral("select * from tszerzo order by szerzoazon"),
                               {QStringLiteral("szerzoazon"), QStringLiteral("nev"), QStringLiteral("szul"),
                                QStringLiteral("nemzetisege")});
    }

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        // The reverse of startOn(). Qt Test runs cleanup() after failed and skipped rows too; if a
        // row never reached startOn(), both are empty and the resets do nothing.
        m_program.reset();
        m_boxes.reset();
    }

    void showingListsAuthorsAndLoadsTheFirst_data() { testdb::addEngineRows(); }

    // The entry selected is the author shown, so that "Ok" hands back the author the
    // panel shows.
    void showingListsAuthorsAndLoadsTheFirst()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedAuthors(*m_program);

        // Nothing is clicked in the list, so entry 0 being selected and Jókai Mór being loaded are
        // the dialog's own doing when it is shown.
        const ui::ModalResult result = showDialog([](TForm2& form) {
            QCOMPARE(mode(), QStringLiteral("browse"));
            QCOMPARE(form.ListBox1->itemIndex(), 0);
            user::click(*form.Button2);
        });

        QCOMPARE(result, ui::ModalResult::Ok);
        QCOMPARE(entries(), seededEntries);
        QCOMPARE(editor(), jokai);
        // Id 1, the author at entry 0. The entry number and the id differ even for the first
        // author, so handing back the place in the list would give 0 here.
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, 1);
        QCOMPARE(boxes(), QStringList());
    }

    void pickGivesTheAuthorsOwnId_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("loaded");
        // Entry 1 has to load id 3: the id belongs to the entry and cannot be worked out from its
        // place in the list.
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "the changed first author") << 0 << jokai;
            testdb::newEngineRow(engine, "after the gap") << 1 << ady;
            testdb::newEngineRow(engine, "the last") << 2 << hugo;
        }
    }

    void pickGivesTheAuthorsOwnId()
    {
        QFETCH(Engine, engine);
        QFETCH(int, entry);
        QFETCH(QString, loaded);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedAuthors(*m_program);

        showDialog([entry](TForm2& form) {
            user::clickListEntry(*form.ListBox1, entry);
            user::click(*form.Button2);
        });

        QCOMPARE(editor(), loaded);
        // The expected id is cut from the expected record: "3|Ady Endre|1877|magyar" gives 3, so
        // the panel and the id handed back are held to the same author.
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, loaded.section(u'|', 0, 0).toInt());
        QCOMPARE(boxes(), QStringList());
    }

    void loadFindsTheEntrysOwnRowAfterAnotherProgramDeletedOne_data() { testdb::addEngineRows(); }

    void loadFindsTheEntrysOwnRowAfterAnotherProgramDeletedOne()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedAuthors(*m_program);

        QString afterGoneEntry;
        showDialog([this, &afterGoneEntry](TForm2& form) {
            // The row goes while the dialog is open, and the list still shows three entries. Entry
            // 1 must go on loading Ady Endre, id 3; counting rows in the shortened table would
            // give Victor Hugo.
            m_program->run(QStringLiteral("delete from tszerzo where szerzoazon = 1"));
            user::clickListEntry(*form.ListBox1, 1);
            QCOMPARE(editor(), ady);
            // This entry's own row is the deleted one. The notice comes, the editor keeps Ady
            // Endre, and the selection goes back from 0 to 1 so that it agrees with the editor
            // again.
            user::clickListEntry(*form.ListBox1, 0);
            afterGoneEntry = editor();
            user::click(*form.Button2);
        });

        QCOMPARE(afterGoneEntry, ady);
        QCOMPARE(boxes(), QStringList{gone});
        // "Ok" hands back the author shown, not the one gone.
        QCOMPARE(dialog().ListBox1->itemIndex(), 1);
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, 3);
    }

    // The columns tell the state after the search. Entry 1 is clicked before it, so a search
    // without a match must leave entry 1, Ady Endre and id 3, while a match moves all three
    // together.
    void searchComparesWholeNamesExactly_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<int>("chosen");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "a name found") << QStringLiteral("Victor Hugo") << 2 << hugo << 4;
            // The author clicked stays selected and shown, and "Ok" hands that one back.
            testdb::newEngineRow(engine, "no match is told and changes nothing")
                << QStringLiteral("Petőfi Sándor") << 1 << ady << 3;
        }
        testdb::newEngineRow(Engine::Sqlite, "the first name found") << QStringLiteral("Jókai Mór") << 0 << jokai << 1;
        testdb::newEngineRow(Engine::Sqlite, "case counts") << QStringLiteral("jókai mór") << 1 << ady << 3;
        testdb::newEngineRow(Engine::Sqlite, "a trailing space counts")
            << QStringLiteral("Jókai Mór ") << 1 << ady << 3;
        testdb::newEngineRow(Engine::Sqlite, "a part is no match") << QStringLiteral("Jókai") << 1 << ady << 3;
        testdb::newEngineRow(Engine::Sqlite, "an empty text") << QString() << 1 << ady << 3;
    }

    void searchComparesWholeNamesExactly()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, text);
        QFETCH(int, selected);
        QFETCH(QString, loaded);
        QFETCH(int, chosen);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedAuthors(*m_program);

        showDialog([&text](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 1);
            // The click on entry 1 has to come before the search: the dialog opens on entry 0, and
            // from there a failed search could not be told from one that jumped back to the top.
            retype(*form.nevedit, text);
            user::click(*form.KeresButton1);
            user::click(*form.Button2);
        });

        QCOMPARE(dialog().ListBox1->itemIndex(), selected);
        QCOMPARE(editor(), loaded);
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, chosen);
        // Whether a notice is due is worked out from the row itself. For "jókai mór" the expected
        // entry is 1, "Ady Endre", which differs from the text, so the notice is expected; for
        // "Victor Hugo" entry 2 equals the text and no box may appear.
        const bool found = dialog().ListBox1->itemText(selected) == text;
        QCOMPARE(boxes(), found ? QStringList() : QStringList{noSuchAuthor});
    }

    void searchAmongTwins_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<int>("clicked"); // -1: none; -2: none selected, by a delete answered No
        QTest::addColumn<bool>("findNext"); // "köv. keresése" rather than "Keresés"
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("loadedId");

        const QString twin = QStringLiteral("Szabó Éva");
        for (const Engine engine : testdb::engines()) {
            // Nothing is clicked, so the dialog stands on entry 0. "Keresés" finds the first of
            // the twins from the top, entry 1 with id 2.
            testdb::newEngineRow(engine, "Keresés finds the upper twin") << -1 << false << twin << 1 << 2;
            // "köv. keresése" begins at the selected entry itself, not after it. Starting from
            // entry 2, which matches, it stays there; beginning one further down it would find
            // nothing.
            testdb::newEngineRow(engine, "köv. keresése stays on the lower twin") << 2 << true << twin << 2 << 4;
        }
        testdb::newEngineRow(Engine::Sqlite, "köv. keresése stays on the upper twin") << 1 << true << twin << 1 << 2;
        testdb::newEngineRow(Engine::Sqlite, "köv. keresése from above finds the upper twin")
            << 0 << true << twin << 1 << 2;
        // Kiss Anna is entry 0, above the selected entry 1. The search goes down from the
        // selection and does not start over at the top, so the notice is due.
        testdb::newEngineRow(Engine::Sqlite, "köv. keresése below the match is told and changes nothing")
            << 1 << true << QStringLiteral("Kiss Anna") << 1 << 2;
        // Nothing is selected after a confirmed delete of the author shown.
        testdb::newEngineRow(Engine::Sqlite, "köv. keresése with nothing selected starts on top")
            << -2 << true << twin << 0 << 2;
    }

    void searchAmongTwins()
    {
        QFETCH(Engine, engine);
        QFETCH(int, clicked);
        QFETCH(bool, findNext);
        QFETCH(QString, text);
        QFETCH(int, selected);
        QFETCH(int, loadedId);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedTwins(*m_program);
        // The Yes confirms the delete that clears the selection in the -2 row. The other rows
        // expect no question, so the No queued for them goes unused.
        m_boxes->answer({clicked == -2 ? ScriptedAnswerer::Answer::Yes : ScriptedAnswerer::Answer::No});

        showDialog([&](TForm2& form) {
            if (clicked >= 0)
                user::clickListEntry(*form.ListBox1, clicked);
            if (clicked == -2) {
                // Deleting Kiss Anna moves the others up by one, so the upper twin, id 2, is then
                // found at entry 0 and not at 1.
                user::clickListEntry(*form.ListBox1, 0);
                user::click(*form.delbutton);
                QCOMPARE(form.ListBox1->itemIndex(), -1);
            }
            retype(*form.nevedit, text);
            user::click(findNext ? *form.Button6 : *form.KeresButton1);
        });

        QCOMPARE(dialog().ListBox1->itemIndex(), selected);
        // The twins have the same name, so the id is what tells which of them was loaded.
        QCOMPARE(shownRecord(*dialog().editor), QString::number(loadedId));
        QStringList expectedBoxes = clicked == -2 ? QStringList{deleteQuestion} : QStringList();
        // Of the texts searched here, the twins' name is the one that is found; for any other the
        // notice is expected, after the question if there was a delete.
        if (text != u"Szabó Éva")
            expectedBoxes.append(noSuchAuthor);
        QCOMPARE(boxes(), expectedBoxes);
    }

    void addingSavesTheEditorsTexts_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<int>("clicked"); // -1: none
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("added");
        for (const Engine engine : testdb::engines()) {
            // A box left empty, which shows its initial text greyed, stores no value.
            testdb::newEngineRow(engine, "typed texts")
                << 0 << QStringList{QStringLiteral("Szabó Magda"), QStringLiteral("1917"), QString()}
                << QStringLiteral("5|Szabó Magda|1917|<null>");
        }
        testdb::newEngineRow(Engine::Sqlite, "the initial texts are never stored")
            << -1 << QStringList{QStringLiteral("Szabó Magda")} << QStringLiteral("5|Szabó Magda|<null>|<null>");
        // Ady Endre is loaded first, with 1877 and magyar in the boxes. If adding kept those
        // texts, the new row would carry them; two nulls prove the boxes were emptied.
        testdb::newEngineRow(Engine::Sqlite, "Hozzáadd empties the fields of the author loaded")
            << 1 << QStringList{QStringLiteral("Szabó Magda")} << QStringLiteral("5|Szabó Magda|<null>|<null>");
    }

    void addingSavesTheEditorsTexts()
    {
        QFETCH(Engine, engine);
        QFETCH(int, clicked);
        QFETCH(QStringList, typed);
        QFETCH(QString, added);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedAuthors(*m_program);

        // Both are taken while the dialog is still open, right after saving, so they show what the
        // save did and not what "Ok" did afterwards.
        int selected = -1;
        QString shown;
        showDialog([&](TForm2& form) {
            if (clicked >= 0)
                user::clickListEntry(*form.ListBox1, clicked);
            user::click(*form.hozzaButton);
            QCOMPARE(mode(), QStringLiteral("edit"));
            // The text after the first bar is the three boxes alone, here all empty. The id is
            // left out of the comparison.
            QCOMPARE(editor().section(u'|', 1), QStringLiteral("||"));
            // The boxes stand in the order of the typed texts: name, birth date, nationality. A
            // shorter list leaves the later boxes untouched, as the rows with one text do.
            ui::Edit* const boxes[] = {form.nevedit2, form.szuldatumedit, form.nemzetedit};
            for (qsizetype index = 0; index < typed.size(); ++index)
                retype(*boxes[index], typed[index]);
            user::click(*form.mentbutton);
            selected = form.ListBox1->itemIndex();
            shown = editor();
            user::click(*form.Button2);
        });

        // This comparison has to stay above the one of the shown texts, which changes "added" in
        // place and takes the "<null>" marks out of it.
        QCOMPARE(storedAuthors(), (QStringList{jokai, ady, hugo, added}));
        QCOMPARE(entries(), seededEntries + QStringList{added.section(u'|', 1, 1)});
        // The new author is selected and shown, so "Ok" hands it to the book editor.
        QCOMPARE(selected, int(seededEntries.size()));
        // The editor shows a null as an empty box, so "5|Szabó Magda|1917|<null>" is compared as
        // "5|Szabó Magda|1917|". The id in front is not touched, so it can still be read from the
        // text below.
        QCOMPARE(shown, added.replace(QStringLiteral("<null>"), QString()));
        QCOMPARE(mode(), QStringLiteral("browse"));
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, added.section(u'|', 0, 0).toInt());
        QCOMPARE(boxes(), QStringList());
    }

    void changingSavesTheLoadedAuthor_data() { testdb::addEngineRows(); }

    void changingSavesTheLoadedAuthor()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedAuthors(*m_program);

        showDialog([](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 1);
            user::click(*form.modbutton);
            retype(*form.nevedit2, QStringLiteral("Ady Endre (költő)"));
            user::click(*form.mentbutton);
            QCOMPARE(mode(), QStringLiteral("browse"));
            // The entry selected stays the author shown.
            QCOMPARE(form.ListBox1->itemIndex(), 1);
            // The editor still shows the author it changed.
            user::click(*form.modbutton);
            QCOMPARE(mode(), QStringLiteral("edit"));
            user::click(*form.Button3);
        });

        const QString changed = QStringLiteral("3|Ady Endre (költő)|1877|magyar");
        QCOMPARE(storedAuthors(), (QStringList{jokai, changed, hugo}));
        QCOMPARE(entries(), (QStringList{seededEntries[0], QStringLiteral("Ady Endre (költő)"), seededEntries[2]}));
        QCOMPARE(editor(), changed);
        // "Mégsem" hands back -1 even though a change was saved in this showing; the save itself
        // stands.
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, -1);
        QCOMPARE(boxes(), QStringList());
    }

    void authorWithoutBirthDateLoadsAnEmptyBox()
    {
        startOn(Engine::Sqlite);
        seedWithoutBirthDate(*m_program);

        // Another program stored the second author without a birth date.
        showDialog([](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 0);
            // The edit begun here has nothing typed in it, so moving to the next entry drops it
            // without a question.
            user::click(*form.modbutton);
            user::clickListEntry(*form.ListBox1, 1);
            // The edit ended when the other author was loaded, so this click has nothing to save.
            // The stored row still reads "<null>", which proves the empty box did not overwrite
            // the null.
            user::click(*form.mentbutton);
        });

        QCOMPARE(boxes(), QStringList());
        QCOMPARE(editor(), QStringLiteral("2|Névtelen||magyar"));
        QCOMPARE(mode(), QStringLiteral("browse"));
        QCOMPARE(storedAuthors(),
                 (QStringList{QStringLiteral("1|Arany János|1817|magyar"), QStringLiteral("2|Névtelen|<null>|magyar"),
                              QStringLiteral("3|Babits Mihály|1883|magyar")}));
    }

    void deleteAsksFirst_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("selected");
        for (const Engine engine : testdb::engines()) {
            // The entry selected is the author shown: none after the delete.
            testdb::newEngineRow(engine, "Yes") << true << QStringList{jokai, hugo} << -1;
            testdb::newEngineRow(engine, "No") << false << QStringList{jokai, ady, hugo} << 1;
        }
    }

    void deleteAsksFirst()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, yes);
        QFETCH(QStringList, stored);
        QFETCH(int, selected);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedAuthors(*m_program);
        m_boxes->answer({yes ? ScriptedAnswerer::Answer::Yes : ScriptedAnswerer::Answer::No});

        showDialog([](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 1);
            user::click(*form.delbutton);
            user::click(*form.Button2);
        });

        QCOMPARE(boxes(), QStringList{deleteQuestion});
        QCOMPARE(storedAuthors(), stored);
        QCOMPARE(dialog().ListBox1->itemIndex(), selected);
        // After a confirmed delete no author is shown and "Ok" hands back 0. After a No, Ady Endre
        // is still loaded and his id 3 is handed back.
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, yes ? 0 : 3);
        // The deleted author's texts stay in view, but the editor shows no record any more.
        QCOMPARE(editor(), yes ? QStringLiteral("none|Ady Endre|1877|magyar") : ady);
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    void changeAndDeleteNeedALoadedAuthor_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("a confirmed delete") << QStringLiteral("delete");
    }

    void changeAndDeleteNeedALoadedAuthor()
    {
        QFETCH(QString, before);
        startOn(Engine::Sqlite);
        seedWithoutBirthDate(*m_program);
        // A single Yes, for the delete that empties the editor. The second click on delete must
        // not get as far as asking.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});

        QStringList stored;
        QString prepared;
        QStringList afterward;
        showDialog([&](TForm2& form) {
            if (before == QLatin1String("delete")) {
                user::clickListEntry(*form.ListBox1, 0);
                user::click(*form.delbutton);
            }
            // Empties the log of the question already answered, so that "afterward" holds just the
            // boxes of the two clicks below.
            boxes();
            stored = storedAuthors();
            // The text of the form's query object is kept to be compared later. Together with the
            // unchanged rows it shows that the two refused clicks did not even set up a statement.
            prepared = form.altalanosq.text();

            user::click(*form.modbutton);
            user::click(*form.delbutton);
            afterward = boxes();
        });

        // No question is asked, and nothing is prepared or run.
        QCOMPARE(afterward, (QStringList{nothingLoaded, nothingLoaded}));
        QCOMPARE(mode(), QStringLiteral("browse"));
        QCOMPARE(dialog().altalanosq.text(), prepared);
        QCOMPARE(storedAuthors(), stored);
    }

    void changeOrDeleteOfAnAuthorGoneMeanwhile_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("deleting");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "change") << false;
            testdb::newEngineRow(engine, "delete") << true;
        }
    }

    void changeOrDeleteOfAnAuthorGoneMeanwhile()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, deleting);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedAuthors(*m_program);
        // Used by the delete rows alone; a change of a vanished author shows a notice and asks
        // nothing.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});

        showDialog([&](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 1);
            // The row goes after it was loaded, so the editor still keeps id 3. The dialog can
            // learn of the loss only when it tries to write.
            m_program->run(QStringLiteral("delete from tszerzo where szerzoazon = 3"));
            if (deleting) {
                user::click(*form.delbutton);
            } else {
                user::click(*form.modbutton);
                retype(*form.nevedit2, QStringLiteral("Ady Endre (költő)"));
                user::click(*form.mentbutton);
            }
            // The editor shows an author that is no more.
            user::click(*form.modbutton);
        });

        // The order matters. Deleting asks first and finds out afterwards that the row is gone;
        // changing finds out at the save. In both, the last click on change meets an editor
        // without a record.
        const QStringList expectedBoxes =
            deleting ? QStringList{deleteQuestion, gone, nothingLoaded} : QStringList{gone, nothingLoaded};
        QCOMPARE(boxes(), expectedBoxes);
        QCOMPARE(storedAuthors(), (QStringList{jokai, hugo}));
        // The entry of the vanished author leaves the list too, though the dialog itself deleted
        // nothing.
        QCOMPARE(entries(), (QStringList{seededEntries[0], seededEntries[2]}));
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    void changeOfAnAuthorChangedMeanwhile_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("after");
        for (const Engine engine : testdb::engines()) {
            // Overwriting writes the whole record as the editor has it: the nationality goes back
            // to magyar although just the name was typed. With No the typed name is lost and
            // erdélyi stays.
            testdb::newEngineRow(engine, "Yes overwrites") << true << QStringLiteral("3|Ady Endre (költő)|1877|magyar");
            testdb::newEngineRow(engine, "No keeps the other change")
                << false << QStringLiteral("3|Ady Endre|1877|erdélyi");
        }
    }

    void changeOfAnAuthorChangedMeanwhile()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, overwrite);
        QFETCH(QString, after);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedAuthors(*m_program);
        m_boxes->answer({overwrite ? ScriptedAnswerer::Answer::Yes : ScriptedAnswerer::Answer::No});

        showDialog([&](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 1);
            user::click(*form.modbutton);
            retype(*form.nevedit2, QStringLiteral("Ady Endre (költő)"));
            // Must stand between the start of the edit and the save, so the editor holds values
            // older than the table's. It touches another column than the typed one, so a clash is
            // noticed for the record as a whole.
            m_program->run(QStringLiteral("update tszerzo set nemzetisege = 'erdélyi' where szerzoazon = 3"));
            user::click(*form.mentbutton);
        });

        // The question quotes the record as now stored, with the other program's erdélyi, so the
        // user sees what a Yes would overwrite.
        QCOMPARE(boxes(),
                 QStringList{QStringLiteral(
                     "question: A bejegyzést közben más módosította: Ady Endre; 1877; erdélyi. Felülírja?")});
        QCOMPARE(storedAuthors(), (QStringList{jokai, after, hugo}));
        // Either way the editor shows the author as stored, ready for the next change.
        QCOMPARE(editor(), after);
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    // With no authors there is nothing to select or load. Both searches must give the notice
    // rather than fail on an empty list, and "Ok" hands back 0, meaning no author.
    void emptyCatalogueHasNothingToLoad()
    {
        startOn(Engine::Sqlite);

        showDialog([](TForm2& form) {
            user::click(*form.KeresButton1);
            user::click(*form.Button6);
            user::click(*form.Button2);
        });

        QCOMPARE(boxes(), (QStringList{noSuchAuthor, noSuchAuthor}));
        QCOMPARE(entries(), QStringList());
        QCOMPARE(editor(), initialEditor);
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, 0);
    }

    void fillAfterAFailureListsFromTheTop_data()
    {
        QTest::addColumn<bool>("failedFill");
        QTest::newRow("after a failed fill") << true;
        QTest::newRow("after a failed load") << false;
    }

    void fillAfterAFailureListsFromTheTop()
    {
        QFETCH(bool, failedFill);
        startOn(Engine::Sqlite);
        seedWithoutBirthDate(*m_program);
        // Makes the id of the second author unreadable as a number. The first author is still
        // readable, so a fill breaks off after it has begun.
        const auto spoil = [this] { m_program->spoilId(QStringLiteral("tszerzo"), QStringLiteral("szerzoazon"), 2); };
        if (failedFill)
            spoil();

        showDialog([failedFill, &spoil](TForm2& form) {
            // In this row the fill has gone well and the id is spoilt while the list is on show,
            // so it is the load of entry 1 that fails.
            if (!failedFill) {
                spoil();
                user::clickListEntry(*form.ListBox1, 1);
            }
        });
        QCOMPARE(boxes(), QStringList{QStringLiteral("error: 'x' is not a valid integer value.")});
        // The table is readable again before the second showing, which must work as if nothing had
        // happened before.
        m_program->mendReading(QStringLiteral("tszerzo"));

        showDialog([](TForm2& form) { user::clickListEntry(*form.ListBox1, 2); });

        // The second showing must list each of the three authors once. Entries left from the
        // broken fill, or a reading that went on from where it had stopped, would show as doubled
        // or absent names.
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(
            entries(),
            (QStringList{QStringLiteral("Arany János"), QStringLiteral("Névtelen"), QStringLiteral("Babits Mihály")}));
        QCOMPARE(editor(), QStringLiteral("3|Babits Mihály|1883|magyar"));
    }

    void resultsOfLeavingTheDialog_data()
    {
        QTest::addColumn<QString>("earlier"); // how the showing before was left
        QTest::addColumn<int>("earlierResult");
        QTest::addColumn<int>("closeBoxResult");
        // Entry 1 with "Ok" gives 3. In the second showing entry 2, id 4, is clicked, but the
        // close box picks nothing, so the 3 of the earlier showing remains.
        QTest::newRow("Ok, then the close box") << QStringLiteral("Ok") << 3 << 3;
        QTest::newRow("Mégsem, then the close box") << QStringLiteral("Mégsem") << -1 << -1;
        QTest::newRow("the close box twice") << QStringLiteral("close box") << 0 << 0;
    }

    void resultsOfLeavingTheDialog()
    {
        QFETCH(QString, earlier);
        QFETCH(int, earlierResult);
        QFETCH(int, closeBoxResult);
        startOn(Engine::Sqlite);
        seedAuthors(*m_program);

        // "close box" matches neither branch: nothing is clicked, and showDialog() leaves by the
        // close box.
        showDialog([&earlier](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 1);
            if (earlier == QLatin1String("Ok"))
                user::click(*form.Button2);
            else if (earlier == u"Mégsem")
                user::click(*form.Button3);
        });
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, earlierResult);

        const ui::ModalResult result = showDialog([](TForm2& form) { user::clickListEntry(*form.ListBox1, 2); });

        QCOMPARE(result, ui::ModalResult::None);
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, closeBoxResult);
    }

    void showingAgainReturnsToBrowseMode()
    {
        startOn(Engine::Sqlite);
        seedAuthors(*m_program);

        showDialog([](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 1);
            user::click(*form.modbutton);
            QCOMPARE(mode(), QStringLiteral("edit"));
        });
        // The close box gave up the edit, in which nothing was typed.
        QCOMPARE(mode(), QStringLiteral("browse"));

        showDialog([](TForm2& form) {
            QCOMPARE(mode(), QStringLiteral("browse"));
            // The selection outlives the showing: the dialog opens again on the author last shown,
            // not on entry 0 as the first time.
            QCOMPARE(form.ListBox1->itemIndex(), 1);
        });
        QCOMPARE(editor(), ady);
    }

    void initialTextsShowGreyed()
    {
        // No authors are seeded, since the dialog loads the first one it lists and its texts would
        // cover the placeholders.
        startOn(Engine::Sqlite);
        showDialog([](TForm2& form) {
            QCOMPARE(form.nevedit->placeholderText(), QStringLiteral("Név"));
            QCOMPARE(form.nevedit2->placeholderText(), QStringLiteral("Név"));
            QCOMPARE(form.szuldatumedit->placeholderText(), QStringLiteral("születési dátum"));
            QCOMPARE(form.nemzetedit->placeholderText(), QStringLiteral("nemzetísége"));
            QCOMPARE(editor(), initialEditor);
        });
    }

    // "Ok" hands back the author the panel shows, after a saved change too.
    void okAfterASavedChangeHandsBackTheAuthorShown_data() { testdb::addEngineRows(); }

    void okAfterASavedChangeHandsBackTheAuthorShown()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedAuthors(*m_program);

        showDialog([](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 2);
            user::click(*form.modbutton);
            // A column the list does not show is changed, so the entry's text stays the same and
            // the selection has to stay on it through the save.
            retype(*form.nemzetedit, QStringLiteral("francia költő"));
            user::click(*form.mentbutton);
            QCOMPARE(form.ListBox1->itemIndex(), 2);
            user::click(*form.Button2);
        });

        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, 4);
        QCOMPARE(editor(), QStringLiteral("4|Victor Hugo|1802|francia költő"));
        QCOMPARE(boxes(), QStringList());
    }

    void enterSearchesAndADoubleClickPicks()
    {
        startOn(Engine::Sqlite);
        seedAuthors(*m_program);

        const ui::ModalResult result = showDialog([](TForm2& form) {
            retype(*form.nevedit, QStringLiteral("Ady Endre"));
            // Return in the search box must search and nothing else: if it also set off a default
            // button, the dialog would close before the double click below.
            user::pressKey(*form.nevedit, Qt::Key_Return);
            QCOMPARE(form.ListBox1->itemIndex(), 1);
            QCOMPARE(editor(), ady);
            // visualRect() gives the entry's place in the coordinates of the viewport, so the
            // mouse events go to the viewport and not to the list box itself.
            const QRect entry = form.ListBox1->visualRect(form.ListBox1->model()->index(2, 0));
            // A user's double click starts with a plain click, which selects and loads the entry.
            // The double click then picks the author already shown, id 4.
            QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {}, entry.center());
            QTest::mouseDClick(form.ListBox1->viewport(), Qt::LeftButton, {}, entry.center());
        });

        QCOMPARE(result, ui::ModalResult::Ok);
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, 4);
        QCOMPARE(boxes(), QStringList());
    }

    void leavingWithAnUnsavedEditAsks_data()
    {
        QTest::addColumn<ScriptedAnswerer::Answer>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Ment") << ScriptedAnswerer::Answer::Save << int(ui::ModalResult::Ok)
                              << QStringLiteral("3|Ady Endre|1877|magyar költő");
        QTest::newRow("Elvet") << ScriptedAnswerer::Answer::Drop << int(ui::ModalResult::Ok) << ady;
        // "Marad" keeps the dialog open after "Ok", so the showing ends by the close box, with the
        // result None and nothing stored.
        QTest::newRow("Marad") << ScriptedAnswerer::Answer::Stay << int(ui::ModalResult::None) << ady;
    }

    void leavingWithAnUnsavedEditAsks()
    {
        QFETCH(ScriptedAnswerer::Answer, answer);
        QFETCH(int, result);
        QFETCH(QString, stored);
        startOn(Engine::Sqlite);
        seedAuthors(*m_program);
        m_boxes->answer({answer});

        const ui::ModalResult left = showDialog([](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 1);
            user::click(*form.modbutton);
            retype(*form.nemzetedit, QStringLiteral("magyar költő"));
            user::click(*form.Button2);
            // Visible here means the answer was "Marad"; after the other two "Ok" has already
            // closed the dialog. The edit is given up by its own button, or the close box would
            // ask a second time and the log would hold two entries.
            if (form.isVisible()) {
                // Kept open with the edit; given up, the close box then closes it.
                QCOMPARE(mode(), QStringLiteral("edit"));
                user::click(*form.megsembutton);
            }
        });

        QCOMPARE(int(left), result);
        QCOMPARE(
            boxes(),
            QStringList{QStringLiteral("unsaved: A bejegyzés változása nincs elmentve. Menti, elveti, vagy marad?")});
        // Row 1 in id order is Ady Endre, the second of the three stored authors.
        QCOMPARE(storedAuthors()[1], stored);
        if (left == ui::ModalResult::Ok)
            QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, 3);
    }

    void closeBoxAsksAboutAnUnsavedEdit_data()
    {
        QTest::addColumn<ScriptedAnswerer::Answer>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Ment") << ScriptedAnswerer::Answer::Save << QStringLiteral("3|Ady Endre|1877|magyar költő");
        QTest::newRow("Elvet") << ScriptedAnswerer::Answer::Drop << ady;
    }

    void closeBoxAsksAboutAnUnsavedEdit()
    {
        QFETCH(ScriptedAnswerer::Answer, answer);
        QFETCH(QString, stored);
        startOn(Engine::Sqlite);
        seedAuthors(*m_program);
        m_boxes->answer({answer});

        const ui::ModalResult left = showDialog([](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 1);
            user::click(*form.modbutton);
            retype(*form.nemzetedit, QStringLiteral("magyar költő"));
            // Closing the window is the close box. Here it has an unsaved edit to ask about,
            // unlike the closing that showDialog() does for scripts that leave the dialog open.
            form.close();
        });

        // Saving on the way out does not count as picking: the close box gives None after "Ment"
        // as after "Elvet".
        QCOMPARE(left, ui::ModalResult::None);
        QCOMPARE(
            boxes(),
            QStringList{QStringLiteral("unsaved: A bejegyzés változása nincs elmentve. Menti, elveti, vagy marad?")});
        QCOMPARE(storedAuthors()[1], stored);
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    void escapeGivesTheEditUp()
    {
        startOn(Engine::Sqlite);
        seedAuthors(*m_program);

        showDialog([](TForm2& form) {
            user::clickListEntry(*form.ListBox1, 1);
            // Adding empties the boxes while Ady Endre is loaded, so giving the edit up has to
            // bring his record back into the editor, not leave it blank.
            user::click(*form.hozzaButton);
            retype(*form.nevedit2, QStringLiteral("Szabó Magda"));
            user::pressKey(*form.nevedit2, Qt::Key_Escape);
            // Lets waiting events run first. Escape normally closes a Qt dialog, and a closing
            // still under way would go unseen if visibility were checked at once.
            user::settle();
            QVERIFY(form.isVisible());
            QCOMPARE(mode(), QStringLiteral("browse"));
            QCOMPARE(editor(), ady);
            user::click(*form.Button2);
        });

        QCOMPARE(storedAuthors(), (QStringList{jokai, ady, hugo}));
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, 3);
        // Escape is itself the decision to give the edit up, so the typed name is dropped without
        // the question that "Ok" or the close box would ask.
        QCOMPARE(boxes(), QStringList());
    }

    void tabFollowsTheDesignedOrder()
    {
        startOn(Engine::Sqlite);

        QStringList visited;
        showDialog([&visited](TForm2& form) {
            // Keys go to the active window, which the dialog becomes only once the
            // window system has shown it.
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.ListBox1->setFocus(Qt::TabFocusReason);
            // The name is noted before Tab is pressed, so the list box itself is the first of the
            // twelve. The focused widget is asked for anew each time because Tab has moved it; the
            // number of steps has to match the names expected below.
            for (int step = 0; step < 12; ++step) {
                visited.append(QApplication::focusWidget()->objectName());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
        });

        // "Ment" and the editor's "Mégsem" are disabled in browse mode, so Tab passes them.
        QCOMPARE(visited,
                 (QStringList{QStringLiteral("ListBox1"), QStringLiteral("nevedit"), QStringLiteral("KeresButton1"),
                              QStringLiteral("nevedit2"), QStringLiteral("szuldatumedit"), QStringLiteral("nemzetedit"),
                              QStringLiteral("hozzaButton"), QStringLiteral("delbutton"), QStringLiteral("modbutton"),
                              QStringLiteral("Button2"), QStringLiteral("Button3"), QStringLiteral("Button6")}));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because a class with Q_OBJECT defined in a source file has no header for moc to work from.
QTEST_MAIN(AuthorDialogTest)
#include "tst_authordialog.moc"
