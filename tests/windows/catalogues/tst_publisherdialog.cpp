// The publisher dialog as the book editor shows it and a librarian uses it: the
// first publisher loaded at each showing, entries clicked, names searched,
// publishers added, renamed and deleted, the dialog left by "Ok", "Mégsem" or its
// close box; on SQLite and on PostgreSQL.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "shown.h"
#include "useractions.h"

#include "catalogues/ukiadkeres.h"
#include "ui/listbox.h"
#include "ui/widgets.h"

#include <QtTest>

#include <functional>
#include <optional>

using testdb::Engine;

namespace {

// Log lines as the answerer records them: the kind of box, a colon, then its full text. The tests
// compare them whole, so a change of wording in the dialog has to be made here too.
const QString nothingLoaded = QStringLiteral("notice: Nincs betöltött bejegyzés!");
const QString gone = QStringLiteral("notice: A bejegyzés már nem létezik!");
const QString deleteQuestion = QStringLiteral("question: Biztos hogy törli a bejegyzést?");
const QString noName = QStringLiteral("error: altalanosq: No value for parameter 'kiadnev'");
const QString noCursor = QStringLiteral("error: altalanosq: Error creating cursor handle.");

// Ids 1, 3 and 4: the second publisher was deleted, and the first renamed after the
// others were added.
void seedPublishers(ProgramFixture& program)
{
    // The insert order gives the ids: Mora 1, Európa 2, Magvető 3, Helikon 4. The next publisher
    // added therefore gets 5. The names hold letters outside Latin-1, so they are read as UTF-8.
    for (const char* name : {"Mora", "Európa", "Magvető", "Helikon"})
        program.run(QStringLiteral("insert into kiado (kiadnev) values ('%1')").arg(QString::fromUtf8(name)));
    // The gap makes position and id differ: entry 1 has id 3 and entry 2 has id 4. Code that took
    // the position plus one for the id would give 2 and 3, and the tests would catch it.
    program.run(QStringLiteral("delete from kiado where kiadazon = 2"));
    // PostgreSQL writes an updated row as a new version, so a select without an order can return
    // Móra last. The tests expect it first, in id order.
    program.run(QStringLiteral("update kiado set kiadnev = 'Móra' where kiadazon = 1"));
}

// Position in this list is the entry's index in the list box; the records below are the same three
// publishers in the same order.
const QStringList seededEntries{QStringLiteral("Móra"), QStringLiteral("Magvető"), QStringLiteral("Helikon")};
const QString mora = QStringLiteral("1|Móra");
const QString magveto = QStringLiteral("3|Magvető");
const QString helikon = QStringLiteral("4|Helikon");

// Needs the form to exist, so it may be called only after startOn. The global pointer is read anew
// at each call.
TForm3& dialog()
{
    return *UKiadKeres::Form3;
}

QStringList entries()
{
    return entryTexts(*dialog().listkiad);
}

// What the editor shows, with the id the book editor reads: "id|kiadnev".
QString editor()
{
    // The two halves come from different places, the id from the record and the name from the
    // edit, so they can disagree. After a confirmed delete this gives "none|Magvető": no record,
    // but the old name still in view.
    return shownRecord(*dialog().editor) + u'|' + dialog().editnev->text();
}

// Folds six controls into one word, so that a single comparison checks them all.
QString mode()
{
    const TForm3& form = dialog();
    // Each flag is written to be true in edit mode, which is why the read-only state and the first
    // three buttons are negated. All false is "browse" and all true is "edit".
    const QList<bool> editOn{!form.editnev->isReadOnly(),  !form.hozzabutton->isEnabled(),
                             !form.modbutton->isEnabled(), !form.buttontorol->isEnabled(),
                             form.buttonment->isEnabled(), form.buttonmegsem->isEnabled()};
    if (!editOn.contains(true))
        return QStringLiteral("browse");
    // If one control lags behind, for example "Ment" enabled while the rest are as in browse mode,
    // the list holds both values and the result is "mixed", which fails any comparison with either
    // mode.
    return editOn.contains(false) ? QStringLiteral("mixed") : QStringLiteral("edit");
}

// The text in the edit replaced as a user does it: all selected, then typed over.
void retype(ui::Edit& edit, const QString& text)
{
    // The selection stays until the next key, so the first character typed replaces the whole old
    // text.
    user::pressKey(edit, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text sends no key and would leave the old text standing, so the selection is
    // deleted instead.
    if (text.isEmpty())
        user::pressKey(edit, Qt::Key_Delete);
    else
        user::type(edit, text);
}

// Shows the dialog as the book editor does, with the user's actions inside it. The
// dialog keeps what it shows after it closes, for the checks; actions that leave it
// open leave it by the close box.
ui::ModalResult showDialog(const std::function<void(TForm3&)>& actions = {})
{
    // The script has to be set up before showModal, which returns only when the dialog has closed;
    // the actions run in between. They capture by reference, which holds because the script does
    // not outlive this call.
    ModalScript script([&actions](QWidget&) {
        // The default argument is an empty function, and calling one throws. Such a showing just
        // opens the dialog and leaves it by the close box.
        if (actions)
            actions(dialog());
    });
    const ui::ModalResult result = dialog().showModal();
    // Without this check a dialog that never came up would skip every action, and with them the
    // comparisons inside, and the test could still pass.
    if (!script.ran())
        qFatal("the publisher dialog did not come up");
    return result;
}

} // namespace

// Each test follows one path: startOn, seeding, queued answers, one or more showings, then checks
// on the log, the table and the closed dialog. A slot ending in _data supplies the rows for the
// slot of the same name, which runs once for each row.
class PublisherDialogTest : public QObject {
    Q_OBJECT

private:
    // Declared before the program, so it is also destroyed after it. Both are optional so that
    // each data row can build a fresh pair.
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    // The answerer comes first so that it is in place while the program is built and started.
    // Seeding comes after this call, so the dialog reads the publishers when it is shown.
    void startOn(Engine engine)
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
    }

    // Taking the log also empties it. A second call returns only what was logged since the first,
    // and several tests use this to separate one phase from the next.
    QStringList boxes() { return m_boxes->takeLog(); }

    // Every publisher in id order, "id|kiadnev".
    QStringList storedPublishers()
    {
        // The explicit order lets the tests compare whole lists; without it PostgreSQL could
        // return the renamed first publisher elsewhere.
        return m_program->rows(QStringLiteral("select * from kiado order by kiadazon"),
                               {QStringLiteral("kiadazon"), QStringLiteral("kiadnev")});
    }

private Q_SLOTS:
    // Runs once after all the tests, because the PostgreSQL database is shared between them and
    // must not be dropped after a single one.
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    // Qt Test calls this after each data row, also when a comparison failed and left the test
    // early, so no row starts with the program or the log of the one before.
    void cleanup()
    {
        // The reverse of startOn: the answerer is still there while the program is torn down.
        m_program.reset();
        m_boxes.reset();
    }

    void showingSelectsAndLoadsTheFirst_data() { testdb::addEngineRows(); }

    void showingSelectsAndLoadsTheFirst()
    {
        QFETCH(Engine, engine);
        // Stands before startOn, so the check on the engine comes before a program is started on
        // it.
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedPublishers(*m_program);

        const ui::ModalResult result = showDialog([](TForm3& form) {
            // A failed comparison in here returns from the lambda only. The click on "Ok" is then
            // skipped, the dialog is left by the close box, and the checks after the showing still
            // run.
            QCOMPARE(mode(), QStringLiteral("browse"));
            user::click(*form.buttonok);
        });

        QCOMPARE(result, ui::ModalResult::Ok);
        QCOMPARE(entries(), seededEntries);
        QCOMPARE(editor(), mora);
        // Nothing was clicked in the list, so this is the id of the entry that the showing itself
        // selected: id 1, at index 0.
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, 1);
        QCOMPARE(boxes(), QStringList());
    }

    void pickGivesTheEntrysId_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("loaded");
        for (const Engine engine : testdb::engines()) {
            // Entry 1 must give id 3, because id 2 was deleted.
            testdb::newEngineRow(engine, "after the gap") << 1 << magveto;
            testdb::newEngineRow(engine, "the last") << 2 << helikon;
        }
    }

    void pickGivesTheEntrysId()
    {
        QFETCH(Engine, engine);
        QFETCH(int, entry);
        QFETCH(QString, loaded);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedPublishers(*m_program);

        showDialog([entry](TForm3& form) {
            user::clickListEntry(*form.listkiad, entry);
            user::click(*form.buttonok);
        });

        QCOMPARE(editor(), loaded);
        // The expected id is cut from the expected record: "3|Magvető" gives 3.
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, loaded.section(u'|', 0, 0).toInt());
        QCOMPARE(boxes(), QStringList());
    }

    void loadFindsTheEntrysOwnRowAfterAnotherProgramDeletedOne_data() { testdb::addEngineRows(); }

    void loadFindsTheEntrysOwnRowAfterAnotherProgramDeletedOne()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedPublishers(*m_program);

        // Kept from inside the showing, right after the click on the deleted entry.
        QString afterGoneEntry;
        showDialog([this, &afterGoneEntry](TForm3& form) {
            // The list still holds three entries, but the table now only ids 3 and 4. A load that
            // counted rows by position would take entry 1 for Helikon, so the click below must go
            // by the entry's id.
            m_program->run(QStringLiteral("delete from kiado where kiadazon = 1"));
            user::clickListEntry(*form.listkiad, 1);
            QCOMPARE(editor(), magveto);
            // This entry's row is gone. The dialog gives a notice and keeps the publisher loaded
            // before, which is why the editor is expected to show Magvető still.
            user::clickListEntry(*form.listkiad, 0);
            afterGoneEntry = editor();
        });

        QCOMPARE(afterGoneEntry, magveto);
        QCOMPARE(boxes(), QStringList{gone});
    }

    void searchComparesWholeNamesExactly_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("loaded");
        for (const Engine engine : testdb::engines()) {
            // Helikon is in the table; Európa, in the row below, was deleted by the seeding and so
            // cannot be found.
            testdb::newEngineRow(engine, "a name found") << QStringLiteral("Helikon") << 2 << helikon;
            // The publisher clicked stays selected and shown, and "Ok" hands that one back.
            testdb::newEngineRow(engine, "no match is told and changes nothing")
                << QStringLiteral("Európa") << 1 << magveto;
        }
        testdb::newEngineRow(Engine::Sqlite, "the first name found") << QStringLiteral("Móra") << 0 << mora;
        testdb::newEngineRow(Engine::Sqlite, "case counts") << QStringLiteral("móra") << 1 << magveto;
        testdb::newEngineRow(Engine::Sqlite, "a trailing space counts") << QStringLiteral("Móra ") << 1 << magveto;
        testdb::newEngineRow(Engine::Sqlite, "an empty text") << QString() << 1 << magveto;
    }

    void searchComparesWholeNamesExactly()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, text);
        QFETCH(int, selected);
        QFETCH(QString, loaded);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedPublishers(*m_program);

        showDialog([&text](TForm3& form) {
            // Starts from entry 1, not from the one a showing selects. A failed search that fell
            // back to the first entry would then show, and finding "Móra" has to move the
            // selection to 0.
            user::clickListEntry(*form.listkiad, 1);
            retype(*form.editnevk, text);
            user::click(*form.buttonkeres);
            user::click(*form.buttonok);
        });

        QCOMPARE(dialog().listkiad->itemIndex(), selected);
        QCOMPARE(editor(), loaded);
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, dialog().listkiad->itemId(selected));
        // Tells a hit from a miss without a further column: the entry expected to be selected
        // bears the searched text only after a hit. For "Európa" that entry is Magvető, so the
        // notice is expected.
        const bool found = dialog().listkiad->itemText(selected) == text;
        QCOMPARE(boxes(), found ? QStringList() : QStringList{QStringLiteral("notice: Nincs ilyen nevű kiadó!")});
    }

    void searchFindsTheUpperOfTwoEqualNames_data() { testdb::addEngineRows(); }

    void searchFindsTheUpperOfTwoEqualNames()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // The ids are 1 to 4, and without Gondolat the list is Corvina 1, Kossuth 3, Kossuth 4.
        // The two equal names are at entries 1 and 2.
        for (const char* name : {"Corvina", "Gondolat", "Kossuth", "Kossuth"})
            m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('%1')").arg(QLatin1String(name)));
        m_program->run(QStringLiteral("delete from kiado where kiadazon = 2"));

        showDialog([](TForm3& form) {
            // Starts on the lower Kossuth. A search that was content with the current selection,
            // or went on from it, would stay at entry 2 instead of moving up to 1.
            user::clickListEntry(*form.listkiad, 2);
            retype(*form.editnevk, QStringLiteral("Kossuth"));
            user::click(*form.buttonkeres);
        });

        QCOMPARE(dialog().listkiad->itemIndex(), 1);
        QCOMPARE(editor(), QStringLiteral("3|Kossuth"));
        // Shows that the lower entry is the other Kossuth, so the search really had two to choose
        // from.
        QCOMPARE(dialog().listkiad->itemId(2), 4);
    }

    void addingSavesTheEditorsName_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("typed"); // null: nothing typed
        QTest::addColumn<QString>("added");
        // Typed after the name shown: "Hozzáadd" empties it, so nothing is appended.
        for (const Engine engine : testdb::engines())
            testdb::newEngineRow(engine, "a typed name") << QStringLiteral("Corvina") << QStringLiteral("5|Corvina");
    }

    void addingSavesTheEditorsName()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, typed);
        QFETCH(QString, added);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedPublishers(*m_program);

        int selected = -1;
        QString shown;
        showDialog([&](TForm3& form) {
            user::click(*form.hozzabutton);
            QCOMPARE(mode(), QStringLiteral("edit"));
            QCOMPARE(form.editnev->text(), QString());
            user::clickInto(*form.editnev);
            user::type(*form.editnev, typed);
            user::click(*form.buttonment);
            // Taken before "Ok", so these two tell what "Ment" alone left selected and shown.
            selected = form.listkiad->itemIndex();
            shown = editor();
            user::click(*form.buttonok);
        });

        QCOMPARE(storedPublishers(), (QStringList{mora, magveto, helikon, added}));
        // The new id, 5, is the highest, so in id order the new name comes last.
        QCOMPARE(entries(), seededEntries + QStringList{added.section(u'|', 1)});
        QCOMPARE(mode(), QStringLiteral("browse"));
        // The new publisher is selected and shown after "Ment", so "Ok" hands it back.
        QCOMPARE(selected, int(seededEntries.size()));
        QCOMPARE(shown, added);
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, added.section(u'|', 0, 0).toInt());
        QCOMPARE(boxes(), QStringList());
    }

    void changingRenamesTheLoadedPublisher_data() { testdb::addEngineRows(); }

    void changingRenamesTheLoadedPublisher()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedPublishers(*m_program);

        showDialog([](TForm3& form) {
            user::clickListEntry(*form.listkiad, 1);
            user::click(*form.modbutton);
            retype(*form.editnev, QStringLiteral("Magvető Kiadó"));
            user::click(*form.buttonment);
            QCOMPARE(mode(), QStringLiteral("browse"));
            // The entry selected stays the publisher shown, which "Ok" hands back.
            QCOMPARE(form.listkiad->itemIndex(), 1);
            // The editor still shows the publisher it changed.
            user::click(*form.modbutton);
            QCOMPARE(mode(), QStringLiteral("edit"));
            // The dialog is left in edit mode, but the name was not touched since "Módosít", and
            // no box is expected.
            user::click(*form.buttoncancel);
        });

        const QString renamed = QStringLiteral("3|Magvető Kiadó");
        QCOMPARE(storedPublishers(), (QStringList{mora, renamed, helikon}));
        QCOMPARE(entries(), (QStringList{seededEntries[0], QStringLiteral("Magvető Kiadó"), seededEntries[2]}));
        QCOMPARE(editor(), renamed);
        // "Mégsem" hands back -1, even though the rename was saved before it and entry 1 is still
        // selected.
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, -1);
        QCOMPARE(boxes(), QStringList());
    }

    void deleteAsksFirst_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("selected");
        for (const Engine engine : testdb::engines()) {
            // The entry selected is the publisher shown: none after the delete.
            testdb::newEngineRow(engine, "Yes") << true << QStringList{mora, helikon} << -1;
            testdb::newEngineRow(engine, "No") << false << QStringList{mora, magveto, helikon} << 1;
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
        seedPublishers(*m_program);
        // Queued before the showing, because the question comes up while the modal dialog is
        // running.
        m_boxes->answer({yes ? ScriptedAnswerer::Answer::Yes : ScriptedAnswerer::Answer::No});

        showDialog([](TForm3& form) {
            user::clickListEntry(*form.listkiad, 1);
            user::click(*form.buttontorol);
            user::click(*form.buttonok);
        });

        QCOMPARE(boxes(), QStringList{deleteQuestion});
        QCOMPARE(storedPublishers(), stored);
        QCOMPARE(dialog().listkiad->itemIndex(), selected);
        // With nothing selected there is no entry to ask for its id, and "Ok" hands back -1.
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, selected < 0 ? -1 : dialog().listkiad->itemId(selected));
        // The deleted publisher's name stays in view, but the editor shows no record any more.
        QCOMPARE(editor(), yes ? QStringLiteral("none|Magvető") : magveto);
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    void preparedStatementIsNeverOpenedByALoad_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("selected");
        // Nothing is loaded, so the entry selected stays the publisher shown.
        QTest::newRow("Hozzáadd, then a click on the list") << QStringLiteral("add, click") << 0;
        QTest::newRow("Módosít, then a click on the list") << QStringLiteral("change, click") << 0;
        QTest::newRow("Hozzáadd, the editor's Mégsem, then Keres") << QStringLiteral("add, cancel, search") << 0;
    }

    // "Hozzáadd" and "Módosít" leave a statement with the parameter kiadnev in altalanosq. A click
    // on the list or a search then meets that statement and reports the missing value instead of
    // loading.
    void preparedStatementIsNeverOpenedByALoad()
    {
        QFETCH(QString, steps);
        QFETCH(int, selected);
        startOn(Engine::Sqlite);
        seedPublishers(*m_program);

        showDialog([&steps](TForm3& form) {
            // The steps text drives the showing: its start picks the button, "cancel" anywhere in
            // it adds the editor's "Mégsem", and its end picks a click on the list or a search.
            user::click(*(steps.startsWith(u"add") ? form.hozzabutton : form.modbutton));
            if (steps.contains(u"cancel"))
                user::click(*form.buttonmegsem);
            if (steps.endsWith(u"click")) {
                user::clickListEntry(*form.listkiad, 2);
            } else {
                // Helikon exists at entry 2, so a search that worked would move the selection. It
                // is expected to stay at 0.
                retype(*form.editnevk, QStringLiteral("Helikon"));
                user::click(*form.buttonkeres);
            }
        });

        // The prepared statement is kept, and the editor did not move; the close box
        // gave up the new publisher, whose empty name had nothing to lose.
        QCOMPARE(boxes(), QStringList{noName});
        QCOMPARE(dialog().listkiad->itemIndex(), selected);
        QCOMPARE(editor(), mora);
        QCOMPARE(storedPublishers(), (QStringList{mora, magveto, helikon}));

        // A new showing brings the list's select back.
        showDialog([](TForm3& form) {
            QCOMPARE(mode(), QStringLiteral("browse"));
            user::clickListEntry(*form.listkiad, 1);
        });
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(editor(), magveto);
    }

    void failedChangeIsNeverRunByALoad_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("a failed save") << false;
        QTest::newRow("a failed delete") << true;
    }

    void failedChangeIsNeverRunByALoad()
    {
        QFETCH(bool, deleting);
        startOn(Engine::Sqlite);
        seedPublishers(*m_program);
        // The trigger makes the insert or the delete fail inside the database with the message
        // "tilos", which the error box is expected to begin with.
        m_program->run(QStringLiteral("create trigger tilos before %1 on kiado begin select raise(abort, 'tilos'); end")
                           .arg(deleting ? QStringLiteral("delete") : QStringLiteral("insert")));
        // Used only by the delete, which asks first; the save asks nothing and leaves the answer
        // unused.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});

        QStringList failure;
        showDialog([&](TForm3& form) {
            if (deleting) {
                user::clickListEntry(*form.listkiad, 1);
                user::click(*form.buttontorol);
            } else {
                user::click(*form.hozzabutton);
                user::click(*form.buttonment);
            }
            // Empties the log, so the last check on the boxes sees only what the later click
            // brought up.
            failure = boxes();
            // Dropped before the click on purpose. If the load ran the failed statement again, it
            // would now succeed and the stored publishers would differ.
            m_program->run(QStringLiteral("drop trigger tilos"));
            user::clickListEntry(*form.listkiad, 2);
        });

        // The delete logs its question and then the error; the save logs only the error.
        QCOMPARE(failure.size(), deleting ? 2 : 1);
        QVERIFY(failure.last().startsWith(u"error: tilos"));
        QCOMPARE(boxes(), QStringList{noCursor});
        QCOMPARE(storedPublishers(), (QStringList{mora, magveto, helikon}));
        // The close box gave up the new publisher, whose empty name had nothing to lose.
        QCOMPARE(editor(), deleting ? magveto : mora);
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    void changeAndDeleteNeedALoadedPublisher_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("an empty catalogue") << QStringLiteral("empty");
        QTest::newRow("a confirmed delete") << QStringLiteral("delete");
    }

    void changeAndDeleteNeedALoadedPublisher()
    {
        QFETCH(QString, before);
        startOn(Engine::Sqlite);
        if (before != u"empty")
            seedPublishers(*m_program);
        // Answers the first delete in the "delete" row. Nothing is asked in the "empty" row.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});

        QStringList stored;
        QString prepared;
        QStringList afterward;
        showDialog([&](TForm3& form) {
            if (before == u"delete") {
                user::clickListEntry(*form.listkiad, 1);
                user::click(*form.buttontorol);
            }
            // Throws away the log of the steps so far, so that afterward holds only the two
            // refusals.
            boxes();
            stored = storedPublishers();
            // The statement text is kept for comparison: a refused change or delete must leave the
            // query as it was.
            prepared = form.altalanosq.text();

            user::click(*form.modbutton);
            user::click(*form.buttontorol);
            afterward = boxes();
        });

        // No question is asked, and nothing is prepared or run.
        QCOMPARE(afterward, (QStringList{nothingLoaded, nothingLoaded}));
        QCOMPARE(mode(), QStringLiteral("browse"));
        QCOMPARE(dialog().altalanosq.text(), prepared);
        QCOMPARE(storedPublishers(), stored);
    }

    void changeOrDeleteOfAPublisherGoneMeanwhile_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("deleting");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "change") << false;
            testdb::newEngineRow(engine, "delete") << true;
        }
    }

    void changeOrDeleteOfAPublisherGoneMeanwhile()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, deleting);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedPublishers(*m_program);
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});

        showDialog([&](TForm3& form) {
            user::clickListEntry(*form.listkiad, 1);
            // Deleted while the editor still shows it, so the dialog learns of it only when it
            // tries to save or delete.
            m_program->run(QStringLiteral("delete from kiado where kiadazon = 3"));
            if (deleting) {
                user::click(*form.buttontorol);
            } else {
                user::click(*form.modbutton);
                retype(*form.editnev, QStringLiteral("Magvető Kiadó"));
                user::click(*form.buttonment);
            }
            // The editor shows a publisher that is no more.
            user::click(*form.modbutton);
        });

        // The delete asks before it finds the row gone, while the change meets that at "Ment"
        // without a question. The last notice in both comes from the final click on "Módosít", as
        // no publisher is loaded any more.
        const QStringList expectedBoxes =
            deleting ? QStringList{deleteQuestion, gone, nothingLoaded} : QStringList{gone, nothingLoaded};
        QCOMPARE(boxes(), expectedBoxes);
        QCOMPARE(storedPublishers(), (QStringList{mora, helikon}));
        // The entry of the lost publisher has left the list too, without a new showing.
        QCOMPARE(entries(), (QStringList{seededEntries[0], seededEntries[2]}));
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    void changeOfAPublisherChangedMeanwhile_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("meanwhile");
        // One number for each question expected, 1 for Yes and 0 for No. An empty list means that
        // no box may come up.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("after");
        const QString renamed = QStringLiteral("update kiado set kiadnev = 'Magvető Rt' where kiadazon = 3");
        const QStringList asked{
            QStringLiteral("question: A bejegyzést közben más módosította: Magvető Rt. Felülírja?")};
        const QString typed = QStringLiteral("3|Magvető Kiadó");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "unchanged")
                << QString() << QString() << QList<int>{} << QStringList{} << typed;
            // The name is null before the dialog loads it and still null at the save. An empty
            // edit against a stored null must not count as a change by someone else.
            testdb::newEngineRow(engine, "stored without a name")
                << QStringLiteral("update kiado set kiadnev = null where kiadazon = 3") << QString() << QList<int>{}
                << QStringList{} << typed;
            testdb::newEngineRow(engine, "renamed, Yes") << QString() << renamed << QList<int>{1} << asked << typed;
            // After No the typed name is dropped, and the editor shows the name the other program
            // stored, not the one it had loaded.
            testdb::newEngineRow(engine, "renamed, No")
                << QString() << renamed << QList<int>{0} << asked << QStringLiteral("3|Magvető Rt");
        }
    }

    void changeOfAPublisherChangedMeanwhile()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, log);
        QFETCH(QString, after);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedPublishers(*m_program);
        if (!before.isEmpty())
            m_program->run(before);
        for (const int yes : answers)
            m_boxes->answer({yes ? ScriptedAnswerer::Answer::Yes : ScriptedAnswerer::Answer::No});

        showDialog([&](TForm3& form) {
            user::clickListEntry(*form.listkiad, 1);
            user::click(*form.modbutton);
            retype(*form.editnev, QStringLiteral("Magvető Kiadó"));
            // Runs between "Módosít" and "Ment", so the stored name no longer matches the one the
            // dialog loaded.
            if (!meanwhile.isEmpty())
                m_program->run(meanwhile);
            user::click(*form.buttonment);
        });

        QCOMPARE(boxes(), log);
        QCOMPARE(storedPublishers(), (QStringList{mora, after, helikon}));
        QCOMPARE(editor(), after);
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    // What another program deleted is neither shown nor handed back.
    void emptyCatalogueShowsNoPublisher()
    {
        startOn(Engine::Sqlite);
        m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('Móra')"));
        // Loads Móra first, so the next showing has an old publisher that it must clear away.
        showDialog();
        m_program->run(QStringLiteral("delete from kiado"));

        showDialog([](TForm3& form) {
            user::click(*form.buttonkeres);
            user::click(*form.buttonok);
        });

        QCOMPARE(boxes(), QStringList{QStringLiteral("notice: Nincs ilyen nevű kiadó!")});
        QCOMPARE(entries(), QStringList());
        // Both halves are empty here, unlike after a delete in the dialog, where the name stays in
        // view.
        QCOMPARE(editor(), QStringLiteral("none|"));
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, -1);
    }

    void loadAfterAFailedLoadCountsFromTheTop()
    {
        startOn(Engine::Sqlite);
        seedPublishers(*m_program);

        showDialog([this](TForm3& form) {
            // Makes the first publisher's id unreadable as a number, so the click on entry 1 fails
            // partway through its load.
            m_program->spoilId(QStringLiteral("kiado"), QStringLiteral("kiadazon"), 1);
            user::clickListEntry(*form.listkiad, 1);
            m_program->mendReading(QStringLiteral("kiado"));
            // The reading is mended by now. A load that went on from where the failed one stopped
            // could miss the first row, so Móra must be found from the start.
            user::clickListEntry(*form.listkiad, 0);
        });

        QCOMPARE(boxes(), QStringList{QStringLiteral("error: 'x' is not a valid integer value.")});
        QCOMPARE(editor(), mora);
    }

    void resultsOfLeavingTheDialog_data()
    {
        QTest::addColumn<QString>("earlier"); // how the showing before was left
        QTest::addColumn<int>("earlierResult");
        // The ids follow from the click on entry 2: "Ok" gives Helikon's id 4 and "Mégsem" gives
        // -1. The close box sets nothing, so the field keeps its starting 0.
        QTest::newRow("Ok, then the close box") << QStringLiteral("Ok") << 4;
        QTest::newRow("Mégsem, then the close box") << QStringLiteral("Mégsem") << -1;
        QTest::newRow("the close box twice") << QStringLiteral("close box") << 0;
    }

    void resultsOfLeavingTheDialog()
    {
        QFETCH(QString, earlier);
        QFETCH(int, earlierResult);
        startOn(Engine::Sqlite);
        seedPublishers(*m_program);

        showDialog([&earlier](TForm3& form) {
            user::clickListEntry(*form.listkiad, 2);
            // For "close box" neither branch clicks, and showDialog leaves the dialog that way.
            if (earlier == u"Ok")
                user::click(*form.buttonok);
            else if (earlier == u"Mégsem")
                user::click(*form.buttoncancel);
        });
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, earlierResult);
        QCOMPARE(editor(), helikon);

        const ui::ModalResult result = showDialog([](TForm3& form) { user::clickListEntry(*form.listkiad, 1); });

        QCOMPARE(result, ui::ModalResult::None);
        // The close box leaves the field from the showing before. After an earlier "Ok" it is
        // still 4 while the editor shows Magvető, so only the modal result tells a caller that
        // nothing was picked this time.
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, earlierResult);
        QCOMPARE(editor(), magveto);
    }

    void enterSearchesAndADoubleClickPicks()
    {
        startOn(Engine::Sqlite);
        seedPublishers(*m_program);

        const ui::ModalResult result = showDialog([](TForm3& form) {
            retype(*form.editnevk, QStringLiteral("Helikon"));
            user::pressKey(*form.editnevk, Qt::Key_Return);
            QCOMPARE(form.listkiad->itemIndex(), 2);
            QCOMPARE(editor(), helikon);
            // The rectangle is in viewport coordinates, and an item view takes its mouse events on
            // the viewport, so the clicks below are sent there and not to the list box itself.
            const QRect entry = form.listkiad->visualRect(form.listkiad->model()->index(1, 0));
            QTest::mouseClick(form.listkiad->viewport(), Qt::LeftButton, {}, entry.center());
            QTest::mouseDClick(form.listkiad->viewport(), Qt::LeftButton, {}, entry.center());
        });

        // No button was clicked. Had the double click not closed the dialog, the close box would
        // have, and the result would be None.
        QCOMPARE(result, ui::ModalResult::Ok);
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, 3);
        QCOMPARE(boxes(), QStringList());
    }

    // A reopened dialog shows, selects and hands back the publisher it showed.
    void reopenedDialogHandsBackThePublisherShown()
    {
        startOn(Engine::Sqlite);
        seedPublishers(*m_program);
        // Left by the close box with entry 2 shown. The next showing must come back to it and not
        // to the first publisher.
        showDialog([](TForm3& form) { user::clickListEntry(*form.listkiad, 2); });

        showDialog([](TForm3& form) {
            QCOMPARE(form.listkiad->itemIndex(), 2);
            user::click(*form.buttonok);
        });

        QCOMPARE(editor(), helikon);
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, 4);
        QCOMPARE(boxes(), QStringList());
    }

    void tabFollowsTheDesignedOrder()
    {
        startOn(Engine::Sqlite);

        QStringList visited;
        showDialog([&visited](TForm3& form) {
            // Keys go to the active window, which the dialog becomes only once the
            // window system has shown it.
            form.activateWindow();
            // On failure this leaves the lambda with visited still empty, and the comparison at
            // the end fails as well.
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.listkiad->setFocus(Qt::TabFocusReason);
            // Nine controls take the focus in browse mode; the tenth step shows that Tab comes
            // round to the list again.
            for (int step = 0; step < 10; ++step) {
                // Recorded before the key is sent, so the first name is the control focused above.
                visited.append(QApplication::focusWidget()->objectName());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
        });

        // "Ment" and the editor's "Mégsem" are disabled in browse mode, so Tab passes them.
        QCOMPARE(visited,
                 (QStringList{QStringLiteral("listkiad"), QStringLiteral("editnev"), QStringLiteral("hozzabutton"),
                              QStringLiteral("modbutton"), QStringLiteral("buttontorol"), QStringLiteral("buttonok"),
                              QStringLiteral("buttoncancel"), QStringLiteral("editnevk"), QStringLiteral("buttonkeres"),
                              QStringLiteral("listkiad")}));
    }
};

// Supplies main with a QApplication, which the widgets need. The class is declared in a source
// file, so its generated moc code has to be included after it.
QTEST_MAIN(PublisherDialogTest)
#include "tst_publisherdialog.moc"
