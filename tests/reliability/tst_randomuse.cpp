// Random use: a seeded run of thousands of user actions on every button, cell, list
// entry, tab and dialog of the program, with the hostile texts typed into its edits
// and random answers to its questions, on SQLite and on PostgreSQL. After every
// action the program is still there and every error box said something; every save
// stored what the edits held; at the end the register holds what was saved, and an
// SQLite file passes SQLite's own check.
//
// VENDIRA_MONKEY_ACTIONS and VENDIRA_MONKEY_SEED make a longer or another run.

#include "hostiletexts.h"
#include "modalscript.h"
#include "programfixture.h"
#include "registerfile.h"
#include "textentry.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "core/conversions.h"
#include "core/failure.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

using Direction = ui::UpDown::Direction;

namespace {

// Answers at random, mostly Yes so that changes and deletes happen, and keeps every
// box in the log.
class RandomAnswerer : public ui::Answerer {
public:
    // The generator is the test's own, not a copy, so the answers come from the same seeded
    // sequence as the actions. It has to outlive this object.
    explicit RandomAnswerer(QRandomGenerator& random)
        : m_random(random)
        , m_scope(*this)
    {
    }

    bool question(const QString& message) override
    {
        // bounded(4) gives 0 to 3 and only 0 means No, so three answers in four are Yes. The
        // prefixes matter: refusedOrFailed() tells a refusal by its "no: ".
        const bool yes = m_random.bounded(4) != 0;
        m_log.append((yes ? QStringLiteral("yes: ") : QStringLiteral("no: ")) + message);
        return yes;
    }
    void notice(const QString& message) override { m_log.append(QStringLiteral("notice: ") + message); }
    void error(const QString& message) override
    {
        ++m_errors;
        // Only the first 60 characters count, so messages that differ further on are one kind in
        // the final report.
        m_kinds.insert(message.left(60));
        m_log.append(QStringLiteral("error: ") + ui::errorText(message));
    }

    // The different errors met, each by the start of its message.
    QStringList kinds() const { return QStringList(m_kinds.begin(), m_kinds.end()); }

    // Hands the log over and empties it in one step, so that each entry is seen once. The error
    // count and the kinds are left alone and cover the whole run.
    QStringList takeLog() { return std::exchange(m_log, {}); }
    int errors() const { return m_errors; }

private:
    QRandomGenerator& m_random;
    QStringList m_log;
    int m_errors = 0;
    QSet<QString> m_kinds;
    // Declared last, so that it is made when the log and the counters already exist, and goes
    // before they do.
    ui::AnswererScope m_scope;
};

// The headless platform says at every raise and keyboard grab that it cannot; in a
// long run that would drown every other message.
QtMessageHandler platformHandler = nullptr;

// Drops only warnings that begin with this text and passes everything else to the handler that was
// installed before, which initTestCase() keeps in platformHandler.
void withoutPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    platformHandler(type, context, message);
}

// What a save must have stored: the texts of one row, by table and id.
using SavedRows = QMap<QString, QMap<int, QString>>;

// The names go into SQL text as they are. The order of textColumns has to be the order in which
// the edits are joined, since a row is compared with them as one string with '|' between the
// values.
struct Table {
    QString name;
    QString idColumn;
    QString textColumns;
};

// The year stands last because the book page's checks append yearOrNothing() after the title and
// the description. Authors and publisher of a book are not among the compared columns.
const Table books{QStringLiteral("tkonyvek"), QStringLiteral("konyvazon"), QStringLiteral("cim,leiras,kiadev")};
const Table authors{QStringLiteral("tszerzo"), QStringLiteral("szerzoazon"), QStringLiteral("nev,szul,nemzetisege")};
const Table publishers{QStringLiteral("kiado"), QStringLiteral("kiadazon"), QStringLiteral("kiadnev")};
const Table members{QStringLiteral("tagok"), QStringLiteral("tagazon"),
                    QStringLiteral("nev,anyjanev,cim,telszam,szemigszam")};

// For members, whose empty boxes count as empty texts: "Tag 1", two empty boxes, "1" and "2" give
// "Tag 1|||1|2".
QString joined(std::initializer_list<ui::Edit*> edits)
{
    QStringList texts;
    for (const ui::Edit* edit : edits)
        texts.append(edit->text());
    return texts.join(u'|');
}

// As the book editor and the author dialog store them: an empty box, which shows its
// initial text greyed, as no value.
QString joinedOrNone(std::initializer_list<ui::Edit*> edits)
{
    // The mark has to be the one rows() gives for a null value, or the comparison in checkSave()
    // fails. A title "Kötet 1" with an empty description gives "Kötet 1|<null>".
    QStringList texts;
    for (const ui::Edit* edit : edits)
        texts.append(edit->text().isEmpty() ? QStringLiteral("<null>") : edit->text());
    return texts.join(u'|');
}

} // namespace

// randomActions() picks an action for the page that is showing; act() counts, names and runs it.
// Before a save or delete the page functions note the id and the texts, and afterwards checkSave()
// or checkDelete() compares them with the database and keeps m_saved up to date. newBoxes()
// empties the log in between, so that each check sees only the boxes of its own action. Failures
// are recorded without leaving the function, and the main loop stops when it sees one.
class RandomUseTest : public QObject {
    Q_OBJECT

public:
    RandomUseTest()
    {
        // A long run takes longer than QtTest lets one test function run by default.
        if (qEnvironmentVariableIsSet("VENDIRA_MONKEY_ACTIONS") && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(24 * 3600 * 1000));
    }

private:
    // Made anew for each engine, so that both start from the same seed. The answerer holds a
    // reference to it, so it is set first and, being declared first, destroyed last.
    std::optional<QRandomGenerator> m_random;
    // A phone number typed anew waits for her consent in "Tag adatai", from any save
    // (a "Ment", a page left with its edit saved): it is given as the window comes up.
    QTimer m_consentGiver;
    std::optional<RandomAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;
    // Table name, then id, then the texts last stored by a checked save. A later save of the row
    // replaces them and a delete takes them out; the rest is compared again at the end of the run.
    SavedRows m_saved;
    QStringList m_recent;
    int m_actions = 0;
    int m_saves = 0;

    TForm1& form() { return m_program->form1(); }
    // Gives 0 to count - 1, so count has to be above zero; callers with lists or grids that may be
    // empty ask first.
    int pick(int count) { return int(m_random->bounded(count)); }
    // pick(100) gives 0 to 99, so chance(20) holds for 0 to 19, which is 20 cases in 100.
    bool chance(int percent) { return pick(100) < percent; }

    QString randomText()
    {
        const QList<HostileText>& texts = hostileTexts();
        // The longest text is rare, so that a run is mostly many short actions.
        const int index = pick(int(texts.size()));
        // A text of over 1000 characters gets past this line one time in five, and the 70 percent
        // below then leave about 14 uses in 100 picks of it.
        if (texts[index].text.size() > 1000 && !chance(20))
            return QStringLiteral("Egri csillagok");
        // Only fifty different names, "Név 0" to "Név 49", so that equal names come up often in a
        // long run.
        return chance(70) ? texts[index].text : QStringLiteral("Név %1").arg(pick(50));
    }

    QString randomYear()
    {
        const QList<YearText>& years = yearTexts();
        // Mostly a plain year from 1800 to 2049, else one of the prepared year texts.
        return chance(60) ? QString::number(1800 + pick(250)) : years[pick(int(years.size()))].text;
    }

    // One action, counted, and named among the recent ones for the failure messages.
    void act(const QString& name, const std::function<void()>& action)
    {
        ++m_actions;
        // Named before it runs, so that a failure inside the action already lists it. Actions in a
        // dialog are entered after the one that opened the dialog, and each counts by itself.
        m_recent.append(name);
        if (m_recent.size() > 30)
            m_recent.removeFirst();
        action();
        user::settle();
    }

    QString recentActions() const { return m_recent.join(QStringLiteral(" > ")); }

    // Takes the boxes shown since the last call and fails the test for an error without a message.
    // As this empties the log, a save or delete has to pass the result on to its check; a second
    // call would find nothing.
    QStringList newBoxes()
    {
        const QStringList log = m_boxes->takeLog();
        for (const QString& entry : log) {
            // The prefix alone has 7 characters, so a message of one character at most counts as
            // empty. qFail() is used because QCOMPARE and QVERIFY leave the function without a
            // value, which a function returning a list cannot do.
            if (entry.startsWith(QLatin1String("error: ")) && entry.size() <= 8)
                QTest::qFail(qPrintable(QStringLiteral("an empty error box after ") + recentActions()), __FILE__,
                             __LINE__);
        }
        return log;
    }

    // Tells whether an action may have been left undone: by an error, an answer of No, or a notice
    // other than "Rendben!". Answers of Yes do not count, so a log with nothing but these still
    // demands a result.
    static bool refusedOrFailed(const QStringList& log)
    {
        for (const QString& entry : log) {
            if (entry.startsWith(QLatin1String("error: ")) || entry.startsWith(QLatin1String("no: "))
                || (entry.startsWith(QLatin1String("notice: ")) && entry != u"notice: Rendben!"))
                return true;
        }
        return false;
    }

    // Gives the row's compared columns as one string, or "<no row>" when there is none. That
    // covers id 0 too, which callers pass when no record is shown.
    QString stored(const Table& table, int id)
    {
        const QStringList found =
            m_program->rows(QStringLiteral("select * from %1 where %2 = %3").arg(table.name, table.idColumn).arg(id),
                            table.textColumns.split(u','));
        return found.isEmpty() ? QStringLiteral("<no row>") : found.first();
    }

    int newestId(const Table& table)
    {
        const QStringList found = m_program->rows(
            QStringLiteral("select max(%1) as id from %2").arg(table.idColumn, table.name), {QStringLiteral("id")});
        // max() gives one row even for an empty table; its null is no number, so the result is
        // then 0.
        return found.first().toInt();
    }

    // A save that raised no refusal and no error must have stored the texts the edits
    // held: in a new row when it inserts, else in the row of the record the editor
    // showed. One that failed part-way may have stored them, and then they count too.
    void checkSave(const Table& table, bool inserted, int id, int newestBefore, const QString& texts,
                   const QStringList& log)
    {
        const bool clean = !refusedOrFailed(log);
        // An insert is found by the highest id: with 4 before and 5 after, row 5 is the new one.
        // If the highest id is unchanged, nothing was inserted, which is a failure only when no
        // box explains it.
        const int row = inserted ? newestId(table) : id;
        if (inserted && row == newestBefore) {
            if (clean)
                failAfterActions(QStringLiteral("%1: nothing was inserted").arg(table.name));
            return;
        }
        const QString now = stored(table, row);
        // A match is recorded even after an error or a refusal, since the texts are then in the
        // database and have to stay there. Without a match an unclean save changes nothing in
        // m_saved, so an earlier save of the row is still expected at the end.
        if (now == texts) {
            m_saved[table.name][row] = texts;
            ++m_saves;
        } else if (clean) {
            failAfterActions(QStringLiteral("%1 %2 holds '%3' instead of '%4'")
                                 .arg(table.name)
                                 .arg(row)
                                 .arg(now.left(200), texts.left(200)));
        }
    }

    void checkDelete(const Table& table, int id, const QStringList& log)
    {
        // The database decides, not the boxes: a row that is gone is no longer expected, whatever
        // was shown. A row still there is a failure only if something was shown and none of it was
        // a refusal or an error; an empty log means that no delete was confirmed.
        const bool gone = stored(table, id) == u"<no row>";
        if (gone)
            m_saved[table.name].remove(id);
        else if (!log.isEmpty() && !refusedOrFailed(log))
            failAfterActions(QStringLiteral("%1 %2 is still there").arg(table.name).arg(id));
    }

    void failAfterActions(const QString& what)
    {
        // Records the failure and returns to the caller; the run ends when the main loop next asks
        // currentTestFailed().
        QTest::qFail(qPrintable(what + QStringLiteral(" after ") + recentActions()), __FILE__, __LINE__);
    }

    void clickSomeCell(ui::StringGrid& grid)
    {
        // pick() needs a count above zero, so an empty grid is left alone. Row 0 can be picked
        // like the others.
        if (grid.rowCount() > 0 && grid.columnCount() > 0)
            user::clickCell(grid, pick(grid.columnCount()), pick(grid.rowCount()));
    }

    void clickSomeEntry(ui::ListBox& list)
    {
        if (list.count() > 0)
            user::clickListEntry(list, pick(list.count()));
    }

    void pressSomeKey(QWidget& widget)
    {
        static const QList<Qt::Key> keys{Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,     Qt::Key_Right,
                                         Qt::Key_Home, Qt::Key_End,  Qt::Key_PageDown, Qt::Key_PageUp};
        user::pressKey(widget, keys[pick(int(keys.size()))]);
    }

    // The fourteen numbers set the weights: searching has two of them, the other cases one each,
    // with 13 left to the publisher dialog.
    void bookPageAction()
    {
        TForm1& f = form();
        switch (pick(14)) {
        case 0:
            act("basis", [&] { user::chooseItem(*f.books->keresesalapja, pick(6)); });
            break;
        case 1:
            act("search text", [&] { enterText(*f.books->keresedit, randomText()); });
            break;
        case 2:
        case 3:
            act("Keresés", [&] { user::click(*f.books->KeresButton1); });
            break;
        case 4:
            act("book cell", [&] { clickSomeCell(*f.books->tablazat); });
            break;
        case 5:
            act("book grid key", [&] { pressSomeKey(*f.books->tablazat); });
            break;
        case 6:
            act("title", [&] { enterText(chance(50) ? *f.books->cimedit : *f.books->leiredit, randomText()); });
            break;
        case 7:
            act("year", [&] { enterText(*f.books->kiadevedit, randomYear()); });
            break;
        case 8:
            act("up-down", [&] { user::pressUpDown(*f.books->UpDown1, chance(50) ? Direction::Up : Direction::Down); });
            break;
        case 9: {
            // The texts and the highest id are read before the click, since the program may change
            // the edits and the insert raises the id. Read afterwards, the new id would look like
            // the old one and the check would report that nothing was inserted.
            const QString texts = joinedOrNone({f.books->cimedit, f.books->leiredit}) + u'|' + yearOrNothing();
            const int newest = newestId(books);
            act("Hozzáad", [&] { user::click(*f.books->konyvhozzabutton); });
            checkSave(books, true, 0, newest, texts, newBoxes());
            break;
        }
        case 10: {
            const QString texts = joinedOrNone({f.books->cimedit, f.books->leiredit}) + u'|' + yearOrNothing();
            // Also read before the click, which may change the selection. 0 stands for no book
            // selected, and then there is no row to compare; the log is taken all the same.
            const int id = form().books->valasztottkonyv;
            act("Módosít", [&] { user::click(*f.books->modbutton); });
            const QStringList log = newBoxes();
            if (id != 0)
                checkSave(books, false, id, 0, texts, log);
            break;
        }
        case 11: {
            // Kept from before the click, because checkDelete() needs the book that was selected
            // then.
            const int id = form().books->valasztottkonyv;
            act("Töröl book", [&] { user::click(*f.books->Konyvtorol); });
            checkDelete(books, id, newBoxes());
            break;
        }
        case 12:
            authorDialog(chance(50) ? *f.books->Button1 : *f.books->Button2);
            break;
        default:
            publisherDialog();
            break;
        }
    }

    QString yearOrNothing()
    {
        // An empty box is no year.
        if (form().books->kiadevedit->text().trimmed().isEmpty())
            return QStringLiteral("<null>");
        try {
            // The number is written back from its value, so that it compares with the digits the
            // database returns and not with the way it was typed.
            return QString::number(conversions::toInteger(form().books->kiadevedit->text()));
        } catch (const Failure&) {
            // A text that is no number should be refused. The empty string equals neither "<null>"
            // nor digits, so a save that went through without a box would fail its check.
            return QString();
        }
    }

    void memberPageAction()
    {
        TForm1& f = form();
        // The field action picks from these by pick(5), so the number there has to follow the
        // length of this list.
        const QList<ui::Edit*> edits{f.members->editnev, f.members->editanyja, f.members->editcim, f.members->edittel,
                                     f.members->editszemig};
        switch (pick(10)) {
        case 0:
        case 9:
            act("Felvétel", [&] { user::click(*f.members->btnfelv); });
            break;
        case 1:
            act("Módosít member", [&] { user::click(*f.members->btnmod); });
            break;
        case 2: {
            // With no member shown the id is 0, no row is found, and checkDelete() has nothing to
            // take out of m_saved.
            const int id = f.members->memberEditor->shownId().value_or(0);
            act("Töröl member", [&] { user::click(*f.members->btntorol); });
            checkDelete(members, id, newBoxes());
            break;
        }
        case 3:
        case 4: {
            // Without an open edit nothing is done or counted, and the main loop simply picks
            // again.
            if (!f.members->btnment->isEnabled())
                break;
            const QString texts = joined({f.members->editnev, f.members->editanyja, f.members->editcim,
                                          f.members->edittel, f.members->editszemig});
            // Whether this is an insert, and of which record, is asked before the click, because a
            // save may end the insert and show another record.
            const bool inserted = f.members->memberEditor->isInserting();
            const int id = f.members->memberEditor->shownId().value_or(0);
            const int newest = newestId(members);
            act("Ment member", [&] { user::click(*f.members->btnment); });
            checkSave(members, inserted, id, newest, texts, newBoxes());
            break;
        }
        case 5:
            act("Mégsem member", [&] { user::click(*f.members->btnmegsem); });
            break;
        case 6:
            act("member field", [&] { enterText(*edits[pick(5)], randomText()); });
            break;
        case 7:
            act("member entry", [&] { clickSomeEntry(*f.members->listtag); });
            break;
        default:
            act("member list key", [&] { pressSomeKey(*f.members->listtag); });
            break;
        }
    }

    // Loans are not compared with the database here: the actions only have to come through, and
    // the main loop looks at their boxes afterwards.
    void loansPageAction()
    {
        TForm1& f = form();
        switch (pick(7)) {
        case 0:
            act("member cell", [&] { clickSomeCell(*f.loans->tagok); });
            break;
        case 1:
            act("book cell", [&] { clickSomeCell(*f.loans->konyvek); });
            break;
        case 2:
            act("loan cell", [&] { clickSomeCell(*f.loans->kolcsonzes); });
            break;
        case 3:
            act("Felvesz", [&] { user::click(*f.loans->Button4); });
            break;
        case 4:
            act("Töröl loan", [&] { user::click(*f.loans->Button5); });
            break;
        case 5:
            act("grid key", [&] { pressSomeKey(chance(50) ? *f.loans->tagok : *f.loans->kolcsonzes); });
            break;
        default:
            // Two steps under one name, so they count as one action: a text typed into one of two
            // edits, then a click on one of two buttons, each chosen apart.
            act("inert", [&] {
                enterText(chance(50) ? *f.loans->Edit1 : *f.loans->Edit2, randomText());
                user::click(chance(50) ? *f.loans->btnnev : *f.loans->btnkonyv);
            });
            break;
        }
    }

    // Opens a dialog with the button, acts in it a few times and leaves it one of the
    // three ways.
    void inDialog(const QString& name, ui::Button& opener, const std::function<void()>& action,
                  const std::function<void()>& leave)
    {
        // The script has to be in place before the click below, because the click does not come
        // back until the dialog is closed; the steps run while it is open.
        ModalScript script([&](QWidget& dialog) {
            // Takes the boxes shown on opening, so that the first check inside the dialog does not
            // take them for its own.
            newBoxes();
            // Between 0 and 7 steps, so a dialog is sometimes left at once.
            for (int step = pick(8); step > 0; --step)
                action();
            // One time in five the window is closed directly; otherwise the dialog's own leave
            // action picks between its two buttons.
            if (chance(20))
                act(name + QStringLiteral(" close box"), [&] { dialog.close(); });
            else
                leave();
        });
        act(name, [&] { user::click(opener); });
        newBoxes();
        // Catches a dialog that never came up as well as one that the leaving step did not close.
        if (!script.ran() || script.leftOpen())
            QTest::qFail(qPrintable(name + QStringLiteral(" was not left by ") + recentActions()), __FILE__, __LINE__);
    }

    // Both author buttons of the book page open the same dialog, so only the opener differs.
    void authorDialog(ui::Button& opener)
    {
        TForm2& d = *Uszerzokeres::Form2;
        inDialog(
            QStringLiteral("author dialog"), opener,
            [&] {
                switch (pick(10)) {
                case 0:
                    act("author entry", [&] { clickSomeEntry(*d.ListBox1); });
                    break;
                case 1:
                    act("author search", [&] {
                        enterText(*d.nevedit, randomText());
                        user::click(*d.KeresButton1);
                    });
                    break;
                case 2:
                    act("köv. keresése", [&] { user::click(*d.Button6); });
                    break;
                case 3:
                    act("Hozzáadd author", [&] { user::click(*d.hozzaButton); });
                    break;
                case 4:
                    act("Módosit author", [&] { user::click(*d.modbutton); });
                    break;
                case 5: {
                    const int id = d.editor->shownId().value_or(0);
                    act("Töröl author", [&] { user::click(*d.delbutton); });
                    checkDelete(authors, id, newBoxes());
                    break;
                }
                case 6: {
                    // This leaves only the switch; the boxes are still taken at the end of the
                    // step.
                    if (!d.mentbutton->isEnabled())
                        break;
                    // Empty boxes are expected as null here, unlike in the member editor. The
                    // order of the edits follows the columns in the authors table entry.
                    const QString texts = joinedOrNone({d.nevedit2, d.szuldatumedit, d.nemzetedit});
                    const bool inserted = d.editor->isInserting();
                    const int id = d.editor->shownId().value_or(0);
                    const int newest = newestId(authors);
                    act("Ment author", [&] { user::click(*d.mentbutton); });
                    checkSave(authors, inserted, id, newest, texts, newBoxes());
                    break;
                }
                case 7:
                    act("Mégsem author", [&] { user::click(*d.megsembutton); });
                    break;
                default: {
                    ui::Edit* edits[] = {d.nevedit2, d.szuldatumedit, d.nemzetedit};
                    act("author field", [&] { enterText(*edits[pick(3)], randomText()); });
                    break;
                }
                }
                // Takes what the cases without a check have left in the log; otherwise an old
                // refusal could excuse the next save that stored nothing.
                newBoxes();
            },
            [&] { act("author Ok or Mégsem", [&] { user::click(chance(60) ? *d.Button2 : *d.Button3); }); });
    }

    void publisherDialog()
    {
        TForm3& d = *UKiadKeres::Form3;
        inDialog(
            QStringLiteral("publisher dialog"), *form().books->Button3,
            [&] {
                switch (pick(8)) {
                case 0:
                    act("publisher entry", [&] { clickSomeEntry(*d.listkiad); });
                    break;
                case 1:
                    act("publisher search", [&] {
                        enterText(*d.editnevk, randomText());
                        user::click(*d.buttonkeres);
                    });
                    break;
                case 2:
                    act("Hozzáadd publisher", [&] { user::click(*d.hozzabutton); });
                    break;
                case 3:
                    act("Módosít publisher", [&] { user::click(*d.modbutton); });
                    break;
                case 4: {
                    const int id = d.editor->shownId().value_or(0);
                    act("Töröl publisher", [&] { user::click(*d.buttontorol); });
                    checkDelete(publishers, id, newBoxes());
                    break;
                }
                case 5: {
                    if (!d.buttonment->isEnabled())
                        break;
                    // One column only, so nothing is joined, and an empty name is expected as an
                    // empty text and not as null.
                    const QString texts = d.editnev->text();
                    const bool inserted = d.editor->isInserting();
                    const int id = d.editor->shownId().value_or(0);
                    const int newest = newestId(publishers);
                    act("Ment publisher", [&] { user::click(*d.buttonment); });
                    checkSave(publishers, inserted, id, newest, texts, newBoxes());
                    break;
                }
                case 6:
                    act("Mégsem publisher", [&] { user::click(*d.buttonmegsem); });
                    break;
                default:
                    act("publisher field", [&] { enterText(*d.editnev, randomText()); });
                    break;
                }
                newBoxes();
            },
            [&] { act("publisher Ok or Mégsem", [&] { user::click(chance(60) ? *d.buttonok : *d.buttoncancel); }); });
    }

    // Fills the new database so that the first actions have something to click on. These rows are
    // not in m_saved: they are compared only once a checked save has changed them.
    void seedRegister()
    {
        for (const char* name : {"Jókai Mór", "Mikszáth Kálmán", "Szabó Magda"})
            m_program->run(
                QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('%1', '1850', 'magyar')")
                    .arg(QString::fromUtf8(name)));
        for (const char* name : {"Móra", "Európa"})
            m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('%1')").arg(QString::fromUtf8(name)));
        // The remainders stay within the three authors and two publishers inserted above, if their
        // ids count from 1: books 1 to 4 get authors 2, 3, 1, 2 and publishers 2, 1, 2, 1.
        for (int book = 1; book <= 4; ++book)
            m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                          "values ('Kötet %1', %2, -1, %3, 1900, '')")
                               .arg(book)
                               .arg(book % 3 + 1)
                               .arg(book % 2 + 1));
        for (int member = 1; member <= 3; ++member)
            m_program->run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) "
                                          "values ('Tag %1', 'Anya', 'Pécs', '1', '2')")
                               .arg(member));
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (1, 2)"));
    }

private Q_SLOTS:
    void initTestCase() { platformHandler = qInstallMessageHandler(withoutPlatformNotes); }
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        // The program goes before the answerer, the reverse of the order in which they were made.
        // The rest is cleared so that the second engine does not expect rows saved on the first.
        m_program.reset();
        m_boxes.reset();
        m_saved.clear();
        m_recent.clear();
        m_actions = 0;
        m_saves = 0;
    }

    void randomActions_data() { testdb::addEngineRows(); }

    void randomActions()
    {
        QFETCH(testdb::Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        // A value that is no number reads as 0, and the loop then does not run at all.
        const int wanted = qEnvironmentVariableIsSet("VENDIRA_MONKEY_ACTIONS")
            ? qEnvironmentVariableIntValue("VENDIRA_MONKEY_ACTIONS")
            : 1000;
        // The fixed seed makes every run without the variable draw the same numbers; the closing
        // message names the seed, so that a run can be repeated.
        const quint32 seed = qEnvironmentVariableIsSet("VENDIRA_MONKEY_SEED")
            ? quint32(qEnvironmentVariableIntValue("VENDIRA_MONKEY_SEED"))
            : 20240613;
        m_random.emplace(seed);
        // Needs the generator of the line above, and has to exist before the program starts.
        m_boxes.emplace(*m_random);
        m_consentGiver.setInterval(20);
        // Every 20 ms this looks for the window, fills in the day and the way of the consent and
        // saves. It runs from the event loop, so it also works while the click that opened the
        // window is still waiting. It draws no random numbers, so its timing does not shift the
        // sequence.
        QObject::connect(&m_consentGiver, &QTimer::timeout, [] {
            QWidget* const modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != u"TagAdataiForm")
                return;
            auto* const day = modal->findChild<ui::Edit*>(QStringLiteral("telefonHozzajarulas"));
            day->setText(QStringLiteral("2027. 01. 02."));
            modal->findChild<ui::ComboBox*>(QStringLiteral("telefonHozzajarulasModja"))->setItemIndex(1);
            user::click(*modal->findChild<ui::Button*>(QStringLiteral("mentButton")));
        });
        m_consentGiver.start();
        m_program.emplace(engine);
        m_program->start();
        seedRegister();

        int nextReport = 5000;
        // A dialog adds several actions in one round, so the run may end somewhat above the wanted
        // number.
        while (m_actions < wanted) {
            if (chance(8))
                act(QStringLiteral("tab"), [this] { user::clickTab(*form().Lapkezelo, pick(3)); });
            // The page is asked for and not taken from the click, because a tab change may not
            // have gone through.
            switch (form().Lapkezelo->currentIndex()) {
            case user::BookPage:
                bookPageAction();
                break;
            case user::MemberPage:
                memberPageAction();
                break;
            default:
                loansPageAction();
                break;
            }
            // Checks the boxes of the actions that did not take them themselves.
            newBoxes();
            // qFail() does not leave the function, so this is where a failed run stops, with the
            // actions that led to it still fresh in the message.
            if (QTest::currentTestFailed())
                return;
            if (m_actions >= nextReport) {
                qInfo("%d actions", m_actions);
                nextReport += 5000;
            }
        }

        // What each save stored is still there as it was saved, unless a later action
        // deleted or changed it.
        qInfo("errors met: %s", qPrintable(m_boxes->kinds().join(QStringLiteral("; "))));
        for (const Table* table : {&books, &authors, &publishers, &members}) {
            const QMap<int, QString>& saved = m_saved[table->name];
            for (auto row = saved.cbegin(); row != saved.cend(); ++row)
                QCOMPARE(stored(*table, row.key()), row.value());
        }
        // PostgreSQL has no register file of its own to check, so this is for SQLite only.
        if (engine == testdb::Engine::Sqlite) {
            const QString file = m_program->aliases().path(QStringLiteral("vendira.sqlite"));
            QCOMPARE(registerfile::integrity(file), QStringLiteral("ok"));
        }
        qInfo("seed %u: %d actions, %d saves checked, %d error boxes, each with its message", seed, m_actions, m_saves,
              m_boxes->errors());
    }
};

QTEST_MAIN(RandomUseTest)
#include "tst_randomuse.moc"
