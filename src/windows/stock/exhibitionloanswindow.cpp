/*
 * Runs the modal dialog that opens exhibition loans, adds copies to them, takes copies back and
 * prints the agreement. m_chosen, the id of the chosen loan or 0 for none, ties the two grids
 * together: fill() reloads the loans and settles it, fillCopies() shows its copies, and the
 * handlers pass it to the rules functions. A handler checks the typed text, calls a rules
 * function, throws a Failure for a refusal, and on success clears fields and refills from the
 * database.
 */
#include "stock/exhibitionloanswindow.h"

#include "copies/copylist.h"
#include "core/failure.h"
#include "db/database.h"
#include "rules/exhibitionloans.h"
#include "rules/loandates.h"
#include "rules/partners.h"
#include "settings/usersettings.h"
#include "stock/documentname.h"
#include "stock/exhibitionagreement.h"
#include "stock/exhibitionoverduewindow.h"
#include "stock/partnerswindow.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <array>

namespace stock {

namespace {

// The order matches the cells built in fill(). The loan's id must stay in column 0, where the
// selection handler and fill() read it back.
const QStringList exhibitionCaptions{
    QStringLiteral("Szám"),   QStringLiteral("Intézmény"), QStringLiteral("Kiállítás"), QStringLiteral("Helyszín"),
    QStringLiteral("Kiadva"), QStringLiteral("Határidő"),  QStringLiteral("Példány"),   QStringLiteral("Kint")};
// The order matches the cells built in fillCopies(); VisszaButtonClick() reads the inventory
// number from column 0.
const QStringList exhibitedCaptions{QStringLiteral("Leltári szám"),
                                    QStringLiteral("Cím"),
                                    QStringLiteral("Biztosítási érték"),
                                    QStringLiteral("Állapot kiadáskor"),
                                    QStringLiteral("Állapot visszaérkezéskor"),
                                    QStringLiteral("Visszaérkezett")};

// Reads an ISO day, with "what" naming the field in the message. Empty text gives a null QDate
// instead of a failure, so the rules function decides whether the day may be missing; "2026-02-30"
// is no real day and throws.
QDate exhibitionDay(const ui::Edit& edit, const QString& what)
{
    const QString text = edit.text().trimmed();
    if (text.isEmpty())
        return {};
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid())
        throw Failure(QStringLiteral("Hibás dátum (%1): „%2”. Így írja: 2026-12-31.").arg(what, text));
    return day;
}

// toInt() fails on empty text, on stray characters and on numbers beyond 32 bits, and the range
// check refuses what is below 1: "12" gives 12, while "12a" and "0" throw.
std::int32_t exhibitedNumber(const ui::Edit& edit)
{
    const QString text = edit.text().trimmed();
    bool isNumber = false;
    const std::int32_t number = text.toInt(&isNumber);
    if (!isNumber || number < 1)
        throw Failure(QStringLiteral("Hibás leltári szám: „%1”. Pozitív egész számot írjon.").arg(text));
    return number;
}

} // namespace

// Creates the controls, lays them out, then makes the sorters, and loads the data last, because
// filling needs all of these.
ExhibitionLoansWindow::ExhibitionLoansWindow(db::Database& database, QDate today)
    : ui::Form(QStringLiteral("KiallitasiKolcsonzesekForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_today(today)
{
    setCaption(QStringLiteral("Kiállítási kölcsönzések"));
    setOuterBounds({100, 80, 800, 580});
    setSizeable(true);

    // The positions are all 0 because the grid layout set up below places the controls.
    const ui::Bounds field{0, 0, 160, 21};
    const ui::Bounds label{0, 0, 100, 13};
    const ui::Bounds button{0, 0, 150, 25};
    kolcsonzesek = new ui::StringGrid(this, QStringLiteral("kolcsonzesek"), {0, 0, 780, 160}, 8, 2);
    kolcsonzesek->setColumnWidths(std::array{50, 180, 180, 110, 80, 80, 50, 40});
    // The id comes from the clicked row's cell and not from the row's index, so it holds in
    // whatever order the rows stand. A blank row converts to 0, which means no loan.
    kolcsonzesek->onSelectCell([this](int, int row, bool&) {
        m_chosen = kolcsonzesek->cell(0, row).toInt();
        fillCopies();
    });
    intezmenyLabel = new ui::Label(this, QStringLiteral("intezmenyLabel"), label, QStringLiteral("Intézmény:"));
    intezmeny = new ui::Edit(this, QStringLiteral("intezmeny"), field, QString());
    kiallitasLabel = new ui::Label(this, QStringLiteral("kiallitasLabel"), label, QStringLiteral("Kiállítás:"));
    kiallitas = new ui::Edit(this, QStringLiteral("kiallitas"), field, QString());
    helyszinLabel = new ui::Label(this, QStringLiteral("helyszinLabel"), label, QStringLiteral("Helyszín:"));
    helyszin = new ui::Edit(this, QStringLiteral("helyszin"), field, QString());
    kiadvaLabel = new ui::Label(this, QStringLiteral("kiadvaLabel"), label, QStringLiteral("Kiadva:"));
    kiadva = new ui::Edit(this, QStringLiteral("kiadva"), field, loanDateValue(today));
    kiadva->setPlaceholderText(QStringLiteral("éééé-hh-nn"));
    hataridoLabel = new ui::Label(this, QStringLiteral("hataridoLabel"), label, QStringLiteral("Határidő:"));
    hatarido = new ui::Edit(this, QStringLiteral("hatarido"), field, QString());
    hatarido->setPlaceholderText(QStringLiteral("éééé-hh-nn"));
    ujButton = new ui::Button(this, QStringLiteral("ujButton"), button, QStringLiteral("Új kölcsönzés"));
    ujButton->onClick([this] { UjButtonClick(); });

    peldanyok = new ui::StringGrid(this, QStringLiteral("peldanyok"), {0, 0, 780, 180}, 6, 2);
    peldanyok->setColumnWidths(std::array{80, 220, 110, 140, 140, 90});
    szamLabel = new ui::Label(this, QStringLiteral("szamLabel"), label, QStringLiteral("Leltári szám:"));
    szam = new ui::Edit(this, QStringLiteral("szam"), field, QString());
    ertekLabel = new ui::Label(this, QStringLiteral("ertekLabel"), label, QStringLiteral("Biztosítási érték (Ft):"));
    ertek = new ui::Edit(this, QStringLiteral("ertek"), field, QString());
    allapotLabel = new ui::Label(this, QStringLiteral("allapotLabel"), label, QStringLiteral("Állapot:"));
    allapot = new ui::Edit(this, QStringLiteral("allapot"), field, QString());
    hozzaadButton = new ui::Button(this, QStringLiteral("hozzaadButton"), button, QStringLiteral("Példány hozzáadása"));
    hozzaadButton->onClick([this] { HozzaadButtonClick(); });
    visszaButton = new ui::Button(this, QStringLiteral("visszaButton"), button, QStringLiteral("Visszaérkezett"));
    visszaButton->onClick([this] { VisszaButtonClick(); });
    nyomtatButton =
        new ui::Button(this, QStringLiteral("nyomtatButton"), button, QStringLiteral("Megállapodás nyomtatása…"));
    nyomtatButton->onClick([this] { NyomtatButtonClick(); });
    kesesekButton =
        new ui::Button(this, QStringLiteral("kesesekButton"), button, QStringLiteral("Lejárt kölcsönzések…"));
    kesesekButton->onClick([this] { KesesekButtonClick(); });
    partnerekButton =
        new ui::Button(this, QStringLiteral("partnerekButton"), button, QStringLiteral("Partnerintézmények…"));
    partnerekButton->onClick([this] { showPartners(this, m_database); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {0, 0, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    auto* const layout = new QGridLayout(this);
    layout->addWidget(kolcsonzesek, 0, 0, 1, 6);
    const std::array<std::pair<QWidget*, QWidget*>, 5> loanFields{{{intezmenyLabel, intezmeny},
                                                                   {kiallitasLabel, kiallitas},
                                                                   {helyszinLabel, helyszin},
                                                                   {kiadvaLabel, kiadva},
                                                                   {hataridoLabel, hatarido}}};
    // Three label and field pairs go in a row, each pair taking two columns: pair 3 (kiadva) lands
    // in row 2, column 0, and pair 4 (hatarido) in row 2, column 2. That leaves column 5 of row 2
    // free for ujButton; a sixth pair would collide with it.
    for (std::size_t at = 0; at < loanFields.size(); ++at) {
        const int row = 1 + int(at) / 3;
        const int column = 2 * (int(at) % 3);
        layout->addWidget(loanFields[at].first, row, column);
        layout->addWidget(loanFields[at].second, row, column + 1);
    }
    layout->addWidget(ujButton, 2, 5);
    layout->addWidget(peldanyok, 3, 0, 1, 6);
    layout->addWidget(szamLabel, 4, 0);
    layout->addWidget(szam, 4, 1);
    layout->addWidget(ertekLabel, 4, 2);
    layout->addWidget(ertek, 4, 3);
    layout->addWidget(allapotLabel, 4, 4);
    layout->addWidget(allapot, 4, 5);
    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(hozzaadButton);
    buttons->addWidget(visszaButton);
    buttons->addWidget(nyomtatButton);
    buttons->addWidget(kesesekButton);
    buttons->addWidget(partnerekButton);
    buttons->addStretch();
    buttons->addWidget(bezarButton);
    layout->addLayout(buttons, 5, 0, 1, 6);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(3, 2);
    // The odd columns hold the fields, so they take the extra width while the labels keep theirs.
    for (const int column : {1, 3, 5})
        layout->setColumnStretch(column, 1);

    // Both sorters must exist before fill(), which shows its rows through them; a selection in the
    // loans' grid also reaches m_sortedCopies through fillCopies().
    m_sortedLoans = std::make_unique<ui::GridSorter>(*kolcsonzesek);
    m_sortedCopies = std::make_unique<ui::GridSorter>(*peldanyok);
    ui::setTabOrder({kolcsonzesek, intezmeny, kiallitas, helyszin, kiadva, hatarido, ujButton, peldanyok, szam, ertek,
                     allapot, hozzaadButton, visszaButton, nyomtatButton, kesesekButton, partnerekButton, bezarButton});
    fill(0);
}

// Reloads the loans and selects the one with the id "chosen", or the first one when it is 0.
// Handlers pass 0 after finding the loan deleted, and a real id to stay on a loan or move to a new
// one.
void ExhibitionLoansWindow::fill(std::int32_t chosen)
{
    const std::vector<rules::ExhibitionLoanRow> loans = rules::exhibitionLoans(m_database);
    QList<QStringList> rows;
    for (const rules::ExhibitionLoanRow& row : loans)
        rows.append({QString::number(row.id), row.loan.institution, row.loan.exhibition, row.loan.place,
                     loanDateText(row.loan.out), loanDateText(row.loan.due), QString::number(row.copies),
                     QString::number(row.out)});
    m_sortedLoans->show(exhibitionCaptions, rows);
    // Set after show(), so that a selection raised while the grid refills cannot leave another
    // loan chosen. With loans 7 and 5, fill(0) gives 7 and fill(5) gives 5; with no loans, fill(0)
    // leaves 0.
    m_chosen = chosen == 0 && !loans.empty() ? loans.front().id : chosen;
    // Looks for the id in the grid because a row's place there need not match its place in
    // "loans". Row 0 is the header, and the test against 0 keeps a blank row, whose cell also
    // converts to 0, from matching.
    for (int row = 1; row < kolcsonzesek->rowCount(); ++row) {
        if (m_chosen != 0 && kolcsonzesek->cell(0, row).toInt() == m_chosen)
            kolcsonzesek->selectRow(row);
    }
    // Needed even though selecting a row can fill the copies too: with no loans no row is
    // selected, and the old copies would stay on show.
    fillCopies();
}

// Shows the chosen loan's copies, or an empty list when m_chosen is 0, without asking the
// database.
void ExhibitionLoansWindow::fillCopies()
{
    QList<QStringList> rows;
    if (m_chosen != 0) {
        for (const rules::ExhibitionCopyRow& copy : rules::exhibitionCopies(m_database, m_chosen))
            rows.append({QString::number(copy.number), copy.title, copies::priceText(copy.insuranceValue),
                         copy.conditionOut, copy.conditionBack, loanDateText(copy.back)});
    }
    m_sortedCopies->show(exhibitedCaptions, rows);
    // These controls act on the chosen loan, so they are disabled without one; their handlers rely
    // on this and do not test m_chosen for 0 themselves.
    for (QWidget* control :
         std::initializer_list<QWidget*>{szam, ertek, allapot, hozzaadButton, visszaButton, nyomtatButton})
        control->setEnabled(m_chosen != 0);
}

// Opens a loan from the typed fields and makes it the chosen one.
void ExhibitionLoansWindow::UjButtonClick()
{
    // A malformed day throws while the arguments are being built, before anything is opened.
    const rules::OpenExhibitionOutcome outcome = rules::openExhibitionLoan(
        m_database,
        {intezmeny->text(), kiallitas->text(), helyszin->text(), exhibitionDay(*kiadva, QStringLiteral("kiadva")),
         exhibitionDay(*hatarido, QStringLiteral("határidő"))});
    // Thrown before the fields are cleared, so the user can correct what was typed.
    if (const auto* refused = std::get_if<rules::exhibition::Refused>(&outcome))
        throw Failure(refused->reason);
    // kiadva keeps its day, ready for the next loan.
    for (ui::Edit* edit : {intezmeny, kiallitas, helyszin, hatarido})
        edit->clear();
    // std::get throws on any alternative but Opened, so a further outcome would need its own
    // branch above. Filling with the new id makes the next copies go to this loan, and the focus
    // moves to the number field for them.
    fill(std::get<rules::exhibition::Opened>(outcome).loan);
    szam->setFocus();
}

// Adds one copy to the chosen loan; the copy's number and value are checked here, and its state is
// judged by addExhibitionCopy().
void ExhibitionLoansWindow::HozzaadButtonClick()
{
    using namespace rules::exhibition;
    const std::int32_t number = exhibitedNumber(*szam);
    // Stays empty when no value is typed, which is distinct from a value of 0. "50000" is taken,
    // while "50 000" is refused because toInt() accepts no grouping.
    std::optional<std::int32_t> value;
    if (const QString typed = ertek->text().trimmed(); !typed.isEmpty()) {
        bool isNumber = false;
        value = typed.toInt(&isNumber);
        if (!isNumber)
            throw Failure(QStringLiteral("Hibás biztosítási érték: „%1”. Egész forintot írjon.").arg(typed));
    }
    const rules::AddExhibitionCopyOutcome outcome =
        rules::addExhibitionCopy(m_database, {m_chosen, number, value, allapot->text()});
    if (const auto* refused = std::get_if<Refused>(&outcome))
        throw Failure(refused->reason);
    // The list is refilled before the throw, since the throw leaves the method: the deleted loan
    // disappears and the first remaining one is chosen.
    if (std::holds_alternative<LoanGone>(outcome)) {
        fill(0);
        throw Failure(QStringLiteral("A kölcsönzést időközben törölték."));
    }
    if (std::holds_alternative<UnknownNumber>(outcome))
        throw Failure(QStringLiteral("Ismeretlen leltári szám: %1").arg(number));
    if (const auto* withdrawn = std::get_if<Withdrawn>(&outcome))
        throw Failure(QStringLiteral("A(z) %1 leltári számú példány törlési jegyzéken van (%2): nem adható ki.")
                          .arg(number)
                          .arg(withdrawn->list));
    if (const auto* onLoan = std::get_if<OnLoan>(&outcome))
        throw Failure(QStringLiteral("A(z) %1 leltári számú példány ki van kölcsönözve (%2): előbb vegye vissza.")
                          .arg(number)
                          .arg(onLoan->holder));
    if (const auto* out = std::get_if<AlreadyOut>(&outcome))
        throw Failure(
            QStringLiteral("A(z) %1 leltári számú példány már kiállításon van: %2.").arg(number).arg(out->institution));
    // Whatever passed the checks above is treated as added, so a new kind of refusal needs a check
    // before this point or it would look like success.
    for (ui::Edit* edit : {szam, ertek, allapot})
        edit->clear();
    fill(m_chosen);
    szam->setFocus();
}

// Takes back the copy selected in the lower grid, with m_today as its day and the text of allapot
// as its condition on return.
void ExhibitionLoansWindow::VisszaButtonClick()
{
    const int row = peldanyok->currentRow();
    // Row 0 is the header, and an empty list can still have a blank row, so the cell's text is
    // tested as well as the row's range.
    if (row < 1 || row >= peldanyok->rowCount() || peldanyok->cell(0, row).isEmpty())
        throw Failure(QStringLiteral("Válassza ki a visszaérkezett példányt!"));
    const std::int32_t number = peldanyok->cell(0, row).toInt();
    const rules::ReturnExhibitionCopyOutcome outcome =
        rules::returnExhibitionCopy(m_database, {m_chosen, number, m_today, allapot->text(), pickupDays()});
    // The grid was out of date, so it is refilled before the message, again because the throw ends
    // the method.
    if (std::holds_alternative<rules::exhibition::NotOut>(outcome)
        || std::holds_alternative<rules::exhibition::UnknownNumber>(outcome)) {
        fill(m_chosen);
        throw Failure(QStringLiteral("A(z) %1 leltári számú példány már visszaérkezett.").arg(number));
    }
    allapot->clear();
    fill(m_chosen);
    // The notice about a hold comes after the refill, so the list behind the box already shows the
    // return.
    if (const auto* back = std::get_if<rules::exhibition::Returned>(&outcome); back && back->hold)
        ui::showNotice(rules::holdNotice(*back->hold));
}

// Prints from the database and not from the grid, so the agreement carries the loan as it is
// stored now.
void ExhibitionLoansWindow::NyomtatButtonClick()
{
    const std::optional<rules::ExhibitionLoan> loan = rules::exhibitionLoan(m_database, m_chosen);
    if (!loan) {
        fill(0);
        throw Failure(QStringLiteral("A kölcsönzést időközben törölték."));
    }
    const std::vector<rules::ExhibitionCopyRow> lent = rules::exhibitionCopies(m_database, m_chosen);
    // An agreement without copies would have an empty table to sign, so nothing is printed.
    if (lent.empty())
        throw Failure(QStringLiteral("A kölcsönzésnek még nincs példánya: előbb vegye fel a példányait."));
    // The partner is looked up by the institution's name on the loan; without a match the
    // agreement leaves out the address and contact lines.
    ui::printHtmlDocument(this, fileSafeName(QStringLiteral("Kiállítási megállapodás %1").arg(m_chosen)),
                          exhibitionAgreementHtml(libraryName(), m_chosen, *loan,
                                                  rules::partnerNamed(m_database, loan->institution), lent));
}

void ExhibitionLoansWindow::KesesekButtonClick()
{
    ExhibitionOverdueWindow window(m_database, m_today);
    // The flags are passed on because QWidget::setParent() with a parent alone resets them, and
    // the dialog would become a child widget inside this window.
    window.setParent(this, window.windowFlags());
    window.showModal();
}

// Takes the current day once, at opening: it fills kiadva, dates the returns and decides what is
// overdue for as long as the dialog stays open. A null parent is allowed and leaves the window
// without an owner.
void showExhibitionLoans(QWidget* parent, db::Database& database)
{
    ExhibitionLoansWindow window(database, QDate::currentDate());
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}

} // namespace stock
