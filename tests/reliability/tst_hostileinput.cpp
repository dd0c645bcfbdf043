// Hostile input through the real widgets: every text field given texts that break
// careless statements, conversions and displays, on SQLite and on PostgreSQL. Each
// text is stored as the edit held it and read back the same through the windows;
// the statements around it do what they always do.

#include "hostiletexts.h"
#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "textentry.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "db/query.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "members/memberdetailswindow.h"
#include "members/memberpage.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <optional>

using testdb::Engine;
using Answer = ScriptedAnswerer::Answer;

namespace {

enum Basis { ByAuthor = 0, ByTitle = 1, Everything = 5 };
// A text that reaches the database only through a bound parameter, as the windows do.
void insert(const QString& statement, const QString& parameter, const QString& text)
{
    db::Query query(QStringLiteral("seed"));
    query.add(statement);
    query.bindText(parameter, text);
    query.execute();
}

// Whether the search's "like" takes the value: "%" any run of letters, "_" one letter,
// everything else itself, case ignored.
bool likeMatches(QString value, QString pattern)
{
    // Both engines compare the lower-case forms, every letter's, and a backslash is a
    // letter.
    value = value.toLower();
    pattern = pattern.toLower();
    QString expression = QStringLiteral("\\A");
    for (const char32_t letter : pattern.toUcs4()) {
        if (letter == U'%')
            expression += QStringLiteral(".*");
        else if (letter == U'_')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString::fromUcs4(&letter, 1));
    }
    expression += QStringLiteral("\\z");
    return QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption).match(value).hasMatch();
}

// The titles of the books the grid lists: the rows that hold a book id.
QStringList listedTitles(const ui::StringGrid& grid)
{
    QStringList titles;
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (!grid.cell(5, row).isEmpty())
            titles.append(grid.cell(0, row));
    }
    return titles;
}

QStringList errorsIn(const QStringList& log)
{
    QStringList errors;
    for (const QString& entry : log) {
        if (entry.startsWith(QLatin1String("error:")))
            errors.append(entry);
    }
    return errors;
}

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private:
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    TForm1& form() { return m_program->form1(); }

    void startOn(Engine engine)
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
    }

    void search(int basis, const QString& text = QString())
    {
        user::chooseItem(*form().books->keresesalapja, basis);
        enterText(*form().books->keresedit, text);
        user::click(*form().books->KeresButton1);
        user::settle();
    }

    void inDialog(ui::Button& opener, const std::function<void()>& action)
    {
        ModalScript script([&action](QWidget&) { action(); });
        user::click(opener);
        user::settle();
        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
    }

    QStringList rows(const QString& select, const QString& columns)
    {
        return m_program->rows(select, columns.split(u','));
    }

    // What the edit holds is what must be stored; only a line break may be taken
    // out by the edit, since a single-line edit decides what it keeps of a paste.
    static void checkHeld(const QString& held, const QString& typed)
    {
        if (typed.contains(u'\n'))
            QVERIFY2(held == typed || !held.contains(u'\n'), qPrintable(held));
        else
            QCOMPARE(held, typed);
    }

    static void addTextRows()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("text");
        for (const Engine engine : testdb::engines()) {
            for (const HostileText& hostile : hostileTexts())
                testdb::newEngineRow(engine, hostile.name) << hostile.text;
        }
    }

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    void bookTitleAndDescription_data() { addTextRows(); }

    // Added as a new book and written over an old one; the grid, the editor and the
    // table hold the texts, and the old book's row is the only one changed.
    void bookTitleAndDescription()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, text);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                      "values ('Régi cím', 0, 0, 0, 1900, 'régi')"));
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                      "values ('Marad', 0, 0, 0, 1901, 'marad')"));
        search(Everything);
        user::clickCell(*form().books->tablazat, 0, 1);

        const QString title = enterText(*form().books->cimedit, text);
        const QString description = enterText(*form().books->leiredit, text);
        checkHeld(title, text);
        checkHeld(description, text);
        m_boxes->answer({Answer::Yes});
        user::click(*form().books->modbutton);
        user::click(*form().books->konyvhozzabutton);

        QCOMPARE(errorsIn(m_boxes->log()), QStringList());
        // An empty box, which shows its initial text greyed, stores no value.
        const auto stored = [](const QString& held) { return held.isEmpty() ? QStringLiteral("<null>") : held; };
        const QString book = stored(title) + u'|' + stored(description) + QStringLiteral("|1900");
        QCOMPARE(rows(QStringLiteral("select * from tkonyvek"), QStringLiteral("cim,leiras,kiadev")),
                 (QStringList{book, QStringLiteral("Marad|marad|1901"), book}));
        search(Everything);
        QCOMPARE(listedTitles(*form().books->tablazat), (QStringList{title, QStringLiteral("Marad"), title}));
        user::clickCell(*form().books->tablazat, 0, 3);
        QCOMPARE(form().books->cimedit->text(), title);
    }

    void authorFields_data() { addTextRows(); }

    // Written over an old author and added as a new one in the dialog; the list, the
    // dialog's editor, the book editor's pick and the table hold the texts.
    void authorFields()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, text);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        m_program->run(
            QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Régi Szerző', '1900', 'magyar')"));
        m_program->run(
            QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Marad', '1901', 'német')"));

        QString name;
        QString born;
        QString nation;
        inDialog(*form().books->Button1, [&] {
            TForm2& dialog = *Uszerzokeres::Form2;
            user::clickListEntry(*dialog.ListBox1, 0);
            user::click(*dialog.modbutton);
            name = enterText(*dialog.nevedit2, text);
            born = enterText(*dialog.szuldatumedit, text);
            nation = enterText(*dialog.nemzetedit, text);
            user::click(*dialog.mentbutton);
            // A new author starts from empty fields.
            user::click(*dialog.hozzaButton);
            QCOMPARE(QStringList({dialog.nevedit2->text(), dialog.szuldatumedit->text(), dialog.nemzetedit->text()}),
                     QStringList({QString(), QString(), QString()}));
            enterText(*dialog.nevedit2, text);
            enterText(*dialog.szuldatumedit, text);
            enterText(*dialog.nemzetedit, text);
            user::click(*dialog.mentbutton);
            QCOMPARE(dialog.ListBox1->count(), 3);
            QCOMPARE(dialog.ListBox1->itemText(0), name);
            QCOMPARE(dialog.ListBox1->itemText(2), name);
            dialog.nevedit2->clear();
            user::clickListEntry(*dialog.ListBox1, 2);
            QCOMPARE(QStringList({dialog.nevedit2->text(), dialog.szuldatumedit->text(), dialog.nemzetedit->text()}),
                     QStringList({name, born, nation}));
            user::click(*dialog.Button2);
        });
        checkHeld(name, text);
        checkHeld(born, text);
        checkHeld(nation, text);

        QCOMPARE(errorsIn(m_boxes->log()), QStringList());
        QCOMPARE(form().books->szerzoEdit1->text(), name);
        // An empty box stores no value, never its greyed initial text.
        const auto stored = [](const QString& held) { return held.isEmpty() ? QStringLiteral("<null>") : held; };
        const QString author = stored(name) + u'|' + stored(born) + u'|' + stored(nation);
        QCOMPARE(rows(QStringLiteral("select * from tszerzo"), QStringLiteral("nev,szul,nemzetisege")),
                 (QStringList{author, QStringLiteral("Marad|1901|német"), author}));
    }

    void publisherName_data() { addTextRows(); }

    void publisherName()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, text);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('Régi Kiadó')"));
        m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('Marad')"));

        QString name;
        inDialog(*form().books->Button3, [&] {
            TForm3& dialog = *UKiadKeres::Form3;
            user::click(*dialog.modbutton);
            name = enterText(*dialog.editnev, text);
            user::click(*dialog.buttonment);
            // A new publisher starts from an empty name.
            user::click(*dialog.hozzabutton);
            QCOMPARE(dialog.editnev->text(), QString());
            enterText(*dialog.editnev, text);
            user::click(*dialog.buttonment);
            QCOMPARE(dialog.listkiad->count(), 3);
            QCOMPARE(dialog.listkiad->itemText(0), name);
            dialog.editnev->clear();
            user::clickListEntry(*dialog.listkiad, 2);
            QCOMPARE(dialog.editnev->text(), name);
            user::click(*dialog.buttonok);
        });
        checkHeld(name, text);

        QCOMPARE(errorsIn(m_boxes->log()), QStringList());
        QCOMPARE(form().books->kiadedit->text(), name);
        QCOMPARE(rows(QStringLiteral("select * from kiado"), QStringLiteral("kiadnev")),
                 (QStringList{name, QStringLiteral("Marad"), name}));
    }

    void memberFields_data() { addTextRows(); }

    // The five fields written over an old member and added as a new one; the member
    // list and editor, the loans page's member grid and the table hold the texts.
    void memberFields()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, text);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // She consented to be phoned: her number may change.
        m_program->run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam, "
                                      "telefon_hozzajarulas, telefon_hozzajarulas_modja) "
                                      "values ('Régi Tag', 'Anya', 'Pécs', '1', '2', '2026-12-01', 'írásban')"));
        m_program->run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) "
                                      "values ('Marad', 'Anyu', 'Eger', '3', '4')"));
        user::clickTab(*form().Lapkezelo, user::MemberPage);
        user::clickListEntry(*form().members->listtag, 0);

        user::click(*form().members->btnmod);
        QStringList held;
        for (ui::Edit* edit : {form().members->editnev, form().members->editanyja, form().members->editcim,
                               form().members->edittel, form().members->editszemig}) {
            held.append(enterText(*edit, text));
            checkHeld(held.last(), text);
        }
        user::click(*form().members->btnment);
        // A new member starts from empty fields; typed the same, it holds the changed
        // one's identity card number, and is stored once the librarian says so.
        user::click(*form().members->btnfelv);
        for (ui::Edit* edit : {form().members->editnev, form().members->editanyja, form().members->editcim,
                               form().members->edittel, form().members->editszemig}) {
            QCOMPARE(edit->text(), QString());
            enterText(*edit, text);
        }
        if (!held[4].trimmed().isEmpty())
            m_boxes->answer({Answer::Yes});
        // A new member's number waits for her consent, given in "Tag adatai".
        std::optional<ModalScript> consent;
        if (!held[3].trimmed().isEmpty())
            consent.emplace([](QWidget& modal) {
                auto& window = dynamic_cast<members::MemberDetailsWindow&>(modal);
                user::type(*window.telefonHozzajarulas, QStringLiteral("2026. 12. 01."));
                window.telefonHozzajarulasModja->setItemIndex(1);
                user::click(*window.mentButton);
            });
        user::click(*form().members->btnment);
        if (consent)
            QVERIFY(consent->ran() && !consent->leftOpen());

        QCOMPARE(errorsIn(m_boxes->log()), QStringList());
        const QString member = held.join(u'|');
        QCOMPARE(rows(QStringLiteral("select * from tagok"), QStringLiteral("nev,anyjanev,cim,telszam,szemigszam")),
                 (QStringList{member, QStringLiteral("Marad|Anyu|Eger|3|4"), member}));
        QCOMPARE(form().members->listtag->count(), 3);
        QCOMPARE(form().members->listtag->itemText(2), held[0]);
        form().members->editcim->clear();
        user::clickListEntry(*form().members->listtag, 2);
        QCOMPARE(QStringList({form().members->editnev->text(), form().members->editanyja->text(),
                              form().members->editcim->text(), form().members->edittel->text(),
                              form().members->editszemig->text()}),
                 held);

        user::clickTab(*form().Lapkezelo, user::LoansPage);
        for (const int row : {1, 3}) {
            QStringList cells;
            for (int column = 0; column < 5; ++column)
                cells.append(form().loans->tagok->cell(column, row));
            QCOMPARE(cells, held);
        }
    }

    void searchText_data() { addTextRows(); }

    // Every hostile text is a title and an author's name; searching by each finds the
    // books the pattern "%text%" matches, with "%" and "_" as its wildcards.
    void searchText()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, text);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // Two titles that only the wildcards of the texts with "%" and "_" match.
        QStringList titles{QStringLiteral("100 forint igaz"), QStringLiteral("első-kötet")};
        for (const HostileText& hostile : hostileTexts())
            titles.append(hostile.text);
        for (int book = 0; book < titles.size(); ++book) {
            insert(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values (:nev, '', '')"),
                   QStringLiteral("nev"), titles[book]);
            insert(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                  "values (:cim, %1, 0, 0, 2000, '')")
                       .arg(book + 1),
                   QStringLiteral("cim"), titles[book]);
        }

        for (const int basis : {ByTitle, ByAuthor}) {
            search(basis, text);
            const QString pattern = u'%' + form().books->keresedit->text() + u'%';
            QStringList expected;
            for (const QString& title : titles) {
                if (likeMatches(title, pattern))
                    expected.append(title);
            }
            QCOMPARE(errorsIn(m_boxes->log()), QStringList());
            QCOMPARE(listedTitles(*form().books->tablazat), expected);
        }
    }

    void yearText_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        for (const Engine engine : testdb::engines()) {
            for (const bool change : {false, true}) {
                for (const YearText& year : yearTexts()) {
                    const QByteArray name = (change ? "change, " : "add, ") + QByteArray(year.name);
                    testdb::newEngineRow(engine, name.constData())
                        << change << year.text << year.stored << year.message;
                }
            }
        }
    }

    // A year is stored as the number it spells, or refused before anything is stored.
    void yearText()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, change);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                      "values ('Régi cím', 0, 0, 0, 1900, '')"));
        search(Everything);
        user::clickCell(*form().books->tablazat, 0, 1);
        const QStringList before = rows(QStringLiteral("select * from tkonyvek"), QStringLiteral("cim,kiadev"));

        QCOMPARE(enterText(*form().books->kiadevedit, text), text);
        m_boxes->answer({Answer::Yes});
        user::click(change ? *form().books->modbutton : *form().books->konyvhozzabutton);

        const QStringList after = rows(QStringLiteral("select * from tkonyvek"), QStringLiteral("cim,kiadev"));
        if (!message.isEmpty()) {
            QCOMPARE(m_boxes->log().last(), QStringLiteral("error: ") + message);
            QCOMPARE(after, before);
            QCOMPARE(form().books->kiadevedit->text(), text);
            return;
        }
        QCOMPARE(errorsIn(m_boxes->log()), QStringList());
        if (change) {
            QCOMPARE(after, QStringList{QStringLiteral("Régi cím|") + stored});
            QCOMPARE(form().books->tablazat->cell(4, 1), stored == u"<null>" ? QString() : stored);
        } else {
            QCOMPARE(after, (QStringList{before.first(), QStringLiteral("Régi cím|") + stored}));
        }
    }
};

QTEST_MAIN(HostileInputTest)
#include "tst_hostileinput.moc"
