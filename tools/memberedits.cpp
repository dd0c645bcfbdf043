// One of two librarians on one register: memberedits NAME COUNT SEED starts the real
// windows on the register the alias names and, on the member page, adds, changes and
// deletes members COUNT times in a seeded random order, each name it types NAME and
// a number. It answers "Felülírja?" No and a delete's question Yes, waits a little
// between a load and its save so that the other copy can come between, and prints
// what became of each action, for the test that runs two copies at once:
//   added <id> <name>                  a new member saved (id 0: the list had lost it)
//   changed <id> <name> from <name>    a change saved over the name it loaded
//   kept <id> <name>                   refused: another copy had changed the member
//   gone <id> <name>                   refused: another copy had deleted it
//   deleted <id>                       a delete that met its row
//   failed <name>                      an error box came; "error: <message>" follows

#include "app/startup.h"
#include "mainwindow/tform1.h"
#include "recordeditor/recordeditor.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/widgets.h"

#include "members/memberpage.h"
#include "useractions.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextStream>

#include <optional>

namespace {

void tell(const QString& line)
{
    QTextStream(stdout) << line << Qt::endl;
}

// Keeps what the boxes of one action said.
class Boxes : public ui::Answerer {
public:
    bool question(const QString& message) override
    {
        const bool overwrite = message.startsWith(QStringLiteral("A bejegyzést közben más módosította"));
        asked |= overwrite;
        return !overwrite;
    }
    void notice(const QString& message) override { gone |= message == u"A bejegyzés már nem létezik!"; }
    void error(const QString& message) override { errors.append(QStringLiteral("error: ") + ui::errorText(message)); }

    void reset()
    {
        asked = false;
        gone = false;
        errors.clear();
    }

    bool asked = false;
    bool gone = false;
    QStringList errors;
};

class Librarian {
public:
    Librarian(TForm1& main, Boxes& boxes, quint32 seed)
        : m_main(main)
        , m_boxes(boxes)
        , m_random(seed)
    {
    }

    void act(const QString& name)
    {
        // The page shown anew lists the members as they are now.
        m_boxes.reset();
        user::clickTab(*m_main.Lapkezelo, user::BookPage);
        user::clickTab(*m_main.Lapkezelo, user::MemberPage);
        if (!m_boxes.errors.isEmpty()) {
            tell(QStringLiteral("failed list\n") + m_boxes.errors.join(u'\n'));
            return;
        }
        const int roll = int(m_random.bounded(10));
        if (roll < 3 || m_main.members->listtag->count() == 0)
            add(name);
        else if (roll < 9)
            change(name);
        else
            remove();
    }

private:
    void add(const QString& name)
    {
        user::click(*m_main.members->btnfelv);
        m_main.members->editnev->setText(name);
        if (!save(name))
            return;
        std::int32_t id = 0;
        for (int entry = 0; entry < m_main.members->listtag->count(); ++entry) {
            if (m_main.members->listtag->itemText(entry) == name)
                id = m_main.members->listtag->itemId(entry);
        }
        tell(QStringLiteral("added %1 %2").arg(id).arg(name));
    }

    void change(const QString& name)
    {
        const std::optional<std::int32_t> id = loadSome();
        if (!id)
            return;
        const QString loaded = m_main.members->editnev->text();
        user::click(*m_main.members->btnmod);
        m_main.members->editnev->setText(name);
        QTest::qWait(int(m_random.bounded(40)));
        if (!save(name))
            return;
        if (m_boxes.asked)
            tell(QStringLiteral("kept %1 %2").arg(*id).arg(name));
        else if (m_boxes.gone)
            tell(QStringLiteral("gone %1 %2").arg(*id).arg(name));
        else
            tell(QStringLiteral("changed %1 %2 from %3").arg(*id).arg(name, loaded));
    }

    void remove()
    {
        const std::optional<std::int32_t> id = loadSome();
        if (!id)
            return;
        QTest::qWait(int(m_random.bounded(40)));
        m_boxes.reset();
        user::click(*m_main.members->btntorol);
        if (!m_boxes.errors.isEmpty())
            tell(QStringLiteral("failed delete %1\n").arg(*id) + m_boxes.errors.join(u'\n'));
        else if (!m_boxes.gone)
            tell(QStringLiteral("deleted %1").arg(*id));
    }

    // Loads the member of an entry; none when it was gone already.
    std::optional<std::int32_t> loadSome()
    {
        m_boxes.reset();
        user::clickListEntry(*m_main.members->listtag, int(m_random.bounded(m_main.members->listtag->count())));
        if (m_boxes.gone || !m_boxes.errors.isEmpty())
            return std::nullopt;
        return m_main.members->memberEditor->shownId();
    }

    bool save(const QString& name)
    {
        m_boxes.reset();
        user::click(*m_main.members->btnment);
        if (m_boxes.errors.isEmpty())
            return true;
        tell(QStringLiteral("failed %1\n").arg(name) + m_boxes.errors.join(u'\n'));
        // The editor stays in edit mode after a refused save; the next action starts afresh.
        user::click(*m_main.members->btnmegsem);
        return false;
    }

    TForm1& m_main;
    Boxes& m_boxes;
    QRandomGenerator m_random;
};

} // namespace

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    bool countOk = false;
    bool seedOk = false;
    const int count = argc == 4 ? QString::fromLocal8Bit(argv[2]).toInt(&countOk) : 0;
    const quint32 seed = argc == 4 ? QString::fromLocal8Bit(argv[3]).toUInt(&seedOk) : 0;
    if (!countOk || !seedOk || count < 1) {
        QTextStream(stderr) << "usage: memberedits NAME COUNT SEED" << Qt::endl;
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);

    Boxes boxes;
    const ui::AnswererScope answers(boxes);
    Program program;
    program.showMainWindow();
    if (!QTest::qWaitForWindowActive(&program.mainWindow()))
        return 1;

    Librarian librarian(program.mainWindow(), boxes, seed);
    for (int number = 1; number <= count; ++number)
        librarian.act(QStringLiteral("%1 %2").arg(name).arg(number));
    return 0;
}
