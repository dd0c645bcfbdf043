#include "mainwindow/tform1.h"

#include "books/bookpage.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "core/clock.h"
#include "loans/loanspage.h"
#include "members/memberpage.h"
#include "notices/dailywork.h"
#include "ui/guard.h"
#include "ui/pagecontrol.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

namespace {
const QString caption = QStringLiteral("Könyv nyílvántartó - Zorvanda múzeum");
}

TForm1::TForm1()
    : ui::Form(QStringLiteral("Form1"))
    , Adatbazis_vendira(QStringLiteral("vendira"), QStringLiteral("_vendira"), {QStringLiteral("USER NAME=ulmara")})
    , authorDialog(std::make_unique<TForm2>())
    , publisherDialog(std::make_unique<TForm3>())
    , Lapkezelo(std::make_unique<ui::PageControl>(this, QStringLiteral("Lapkezelo"), ui::Bounds{8, 16, 705, 520}))
{
    setCaption(caption);
    // On a shared server the window names who works where, so that a login left
    // signed in or a test server taken for the real one is seen at a glance.
    Adatbazis_vendira.onConnect([this] {
        const QString signedIn = Adatbazis_vendira.signedIn();
        setCaption(signedIn.isEmpty() ? caption : caption + QStringLiteral(" – ") + signedIn);
        // The day's work once the register answers, after the statement that connected.
        QTimer::singleShot(0, this, [this] {
            ui::guarded([this] { runDailyWork(Adatbazis_vendira, wallclock::today(), DayPoint::Start); });
        });
    });
    setOuterBounds({135, 105, 782, 594});
    setSizeable(true);

    konyvpage = Lapkezelo->addPage(QStringLiteral("konyvpage"), QStringLiteral("Könyv nyilvántartás"));
    tagpage = Lapkezelo->addPage(QStringLiteral("tagpage"), QStringLiteral("Tag nyilvántartás"));
    kolcspage = Lapkezelo->addPage(QStringLiteral("kolcspage"), QStringLiteral("Kölcsönzés"));
    Lapkezelo->setActivePage(konyvpage);

    books = std::make_unique<BookPage>(*konyvpage, Adatbazis_vendira, *authorDialog, *publisherDialog);
    members = std::make_unique<MemberPage>(*tagpage, Adatbazis_vendira);
    loans = std::make_unique<LoansPage>(*kolcspage, Adatbazis_vendira);

    // Wherever the focus stands, as in a browser's tabs; no wrap at either end.
    const auto stepPage = [this](int step) {
        const int next = Lapkezelo->currentIndex() + step;
        if (next >= 0 && next < Lapkezelo->count())
            Lapkezelo->setCurrentIndex(next);
    };
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this), &QShortcut::activated, this,
                     [stepPage] { stepPage(-1); });
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this), &QShortcut::activated, this,
                     [stepPage] { stepPage(1); });

    onActivate([this] { books->FormActivate(); });
    tagpage->onShow([this] { members->tagpageShow(); });
    tagpage->onLeave([this] { return members->mayLeave(); });
    kolcspage->onShow([this] { loans->kolcspageShow(); });
}

TForm1::~TForm1() = default;

void TForm1::closeEvent(QCloseEvent* event)
{
    // The program ends with no edit lost unasked.
    if (!Lapkezelo->activePage()->mayLeave()) {
        event->ignore();
        return;
    }
    ui::Form::closeEvent(event);
}

void TForm1::readAgain()
{
    const ui::Page* page = Lapkezelo->activePage();
    if (page == tagpage)
        members->tagpageShow();
    else if (page == kolcspage)
        loans->kolcspageShow();
    else
        books->kereses();
}
