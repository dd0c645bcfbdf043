// The program saving as fast as a user never could: saveburst NAME COUNT starts the
// real windows on the register the alias names and saves COUNT records through
// them (0: until it is killed), a member and a book in turn, each named after NAME
// and its number. It prints "saved member <name>" or "saved book <title>" once a
// save has returned, "error: <message>" for every error box, and presses the save
// button again after one, as a librarian would. The crash and second-copy tests
// read what it prints.

#include "app/startup.h"
#include "mainwindow/tform1.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/pagecontrol.h"
#include "ui/widgets.h"

#include "books/bookpage.h"
#include "members/memberpage.h"
#include "useractions.h"

#include <QTest>
#include <QTextStream>

namespace {

// Answers every question No and prints every error; the notices need no answer.
class PrintingAnswerer : public ui::Answerer {
public:
    bool question(const QString&) override { return false; }
    void notice(const QString&) override { }
    void error(const QString& message) override
    {
        QTextStream(stdout) << "error: " << ui::errorText(message) << Qt::endl;
        ++m_errors;
    }

    int errors() const { return m_errors; }

private:
    int m_errors = 0;
};

// A save gives up only after this many error boxes in a row.
constexpr int patience = 20;

class Burst {
public:
    Burst(TForm1& main, PrintingAnswerer& answerer)
        : m_main(main)
        , m_answerer(answerer)
    {
    }

    bool saveMember(const QString& name)
    {
        user::clickTab(*m_main.Lapkezelo, user::MemberPage);
        user::click(*m_main.members->btnfelv);
        m_main.members->editnev->setText(name);
        m_main.members->editanyja->setText(QStringLiteral("Anyja neve"));
        m_main.members->editcim->setText(QStringLiteral("Zorvanda, Múzeum utca 1."));
        // No phone: one would wait for her consent in a window of its own.
        m_main.members->edittel->clear();
        // Each its own card: a number another member holds is asked about, and this
        // program answers every question No.
        m_main.members->editszemig->setText(QStringLiteral("IG-%1").arg(name));
        return keepPressing(*m_main.members->btnment, QStringLiteral("member"), name);
    }

    bool saveBook(const QString& title)
    {
        user::clickTab(*m_main.Lapkezelo, user::BookPage);
        m_main.books->cimedit->setText(title);
        m_main.books->leiredit->setText(QStringLiteral("A kölcsönzés próbája"));
        return keepPressing(*m_main.books->konyvhozzabutton, QStringLiteral("book"), title);
    }

private:
    bool keepPressing(ui::Button& save, const QString& kind, const QString& name)
    {
        for (int attempt = 0; attempt < patience; ++attempt) {
            const int errorsBefore = m_answerer.errors();
            user::click(save);
            if (m_answerer.errors() == errorsBefore) {
                QTextStream(stdout) << "saved " << kind << ' ' << name << Qt::endl;
                return true;
            }
        }
        return false;
    }

    TForm1& m_main;
    PrintingAnswerer& m_answerer;
};

} // namespace

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    bool countOk = false;
    const int count = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt(&countOk) : 0;
    if (!countOk || count < 0) {
        QTextStream(stderr) << "usage: saveburst NAME COUNT" << Qt::endl;
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);

    PrintingAnswerer answerer;
    const ui::AnswererScope answers(answerer);
    Program program;
    program.showMainWindow();
    if (!QTest::qWaitForWindowActive(&program.mainWindow()))
        return 1;

    Burst burst(program.mainWindow(), answerer);
    for (int number = 1; count == 0 || number <= count; ++number) {
        const QString label = QStringLiteral("%1 %2").arg(name).arg(number);
        const bool saved = number % 2 == 1 ? burst.saveMember(label + QStringLiteral(" tag"))
                                           : burst.saveBook(label + QStringLiteral(". kötet"));
        if (!saved)
            return 1;
    }
    return 0;
}
