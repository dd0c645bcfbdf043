/*
 * Asks for a copy's data, either for new copies or for a change to a stored one, and hands them to
 * the save handler it was given. The caller builds the dialog, fills it with the show methods that
 * fit the purpose and then shows it modally. On OK, typed() checks and collects the fields, the
 * handler stores them, and only then does the dialog close. Provenance marks take another path:
 * they are written to the database by their own buttons at once, so Mégsem doesn't take them back.
 */
#include "copies/copydialog.h"

#include "core/failure.h"
#include "ui/combobox.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <array>

namespace copies {

namespace {

// The museum-grade ground's choice: none first.
QStringList groundChoices()
{
    // The empty text at the front makes index 0 mean "no ground" and shifts the others by one: the
    // first ground of the rules has index 1. Indexes for the muzealis box therefore have to be
    // looked up in this list, not in museumGrounds().
    return QStringList{QString()} + rules::museumGrounds();
}

} // namespace

// Builds the same controls for both purposes and hides what doesn't apply. The suggestion and the
// marks start hidden as well, until showSuggestion() and showProvenance() bring them in.
CopyDialog::CopyDialog(Purpose purpose, SaveHandler save)
    : ui::Form(QStringLiteral("PeldanyForm"), ui::FormKind::Dialog)
    , m_purpose(purpose)
    , m_save(std::move(save))
{
    const bool adding = purpose == Purpose::Add;
    setCaption(adding ? QStringLiteral("Új példány") : QStringLiteral("Példány módosítása"));
    setOuterBounds({200, 160, 420, 430});
    setSizeable(true);

    const ui::Bounds field{0, 0, 200, 21};
    const ui::Bounds label{0, 0, 120, 13};
    darabLabel = new ui::Label(this, QStringLiteral("darabLabel"), label, QStringLiteral("Példányszám:"));
    // Hidden when a stored copy is changed; typed() then ignores its value and counts one copy.
    darab = new ui::SpinBox(this, QStringLiteral("darab"), {0, 0, 60, 21}, 1, rules::maxCopiesAtOnce, 1);
    darabLabel->setVisible(adding);
    darab->setVisible(adding);
    leltariszamLabel = new ui::Label(this, QStringLiteral("leltariszamLabel"), label, QStringLiteral("Leltári szám:"));
    leltariszam = new ui::Edit(this, QStringLiteral("leltariszam"), field, QString());
    // The hint appears only when adding, because only then does typed() accept an empty number.
    if (adding)
        leltariszam->setPlaceholderText(QStringLiteral("következő"));
    jelzetLabel = new ui::Label(this, QStringLiteral("jelzetLabel"), label, QStringLiteral("Jelzet:"));
    jelzet = new ui::Edit(this, QStringLiteral("jelzet"), field, QString());
    beszerzesLabel = new ui::Label(this, QStringLiteral("beszerzesLabel"), label, QStringLiteral("Beszerzés:"));
    beszerzes = new ui::Edit(this, QStringLiteral("beszerzes"), field, QString());
    beszerzes->setPlaceholderText(QStringLiteral("éééé-hh-nn"));
    forrasLabel = new ui::Label(this, QStringLiteral("forrasLabel"), label, QStringLiteral("Forrás:"));
    forras = new ui::ComboBox(this, QStringLiteral("forras"), field, QString(), rules::copySources());
    // Not editable, so a source outside the list can't be typed in; typed() takes the text without
    // checking it.
    forras->setEditable(false);
    // The starting choice is found by its text, so it stays right if the order of the sources
    // changes.
    forras->setItemIndex(int(rules::copySources().indexOf(rules::unknownCopySource())));
    arLabel = new ui::Label(this, QStringLiteral("arLabel"), label, QStringLiteral("Ár (Ft):"));
    ar = new ui::Edit(this, QStringLiteral("ar"), field, QString());
    megjegyzesLabel = new ui::Label(this, QStringLiteral("megjegyzesLabel"), label, QStringLiteral("Megjegyzés:"));
    megjegyzes = new ui::Edit(this, QStringLiteral("megjegyzes"), field, QString());
    hasznalatLabel = new ui::Label(this, QStringLiteral("hasznalatLabel"), label, QStringLiteral("Használat:"));
    hasznalat = new ui::ComboBox(this, QStringLiteral("hasznalat"), field, QString(), rules::copyUses());
    hasznalat->setEditable(false);
    hasznalat->setItemIndex(0);
    muzealisLabel = new ui::Label(this, QStringLiteral("muzealisLabel"), label, QStringLiteral("Muzeális:"));
    muzealis = new ui::ComboBox(this, QStringLiteral("muzealis"), field, QString(), groundChoices());
    muzealis->setEditable(false);
    muzealis->setItemIndex(0);
    javaslatLabel = new ui::Label(this, QStringLiteral("javaslatLabel"), field, QString());
    javaslatLabel->setWordWrap(true);
    javaslatButton =
        new ui::Button(this, QStringLiteral("javaslatButton"), {0, 0, 120, 25}, QStringLiteral("Javaslat átvétele"));
    // m_suggestedGround is read at the click, so the button follows the latest showSuggestion(). A
    // ground missing from the list gives -1, which max raises to 0, "no ground". The template
    // argument is needed because indexOf returns qsizetype and the 0 is an int.
    javaslatButton->onClick(
        [this] { muzealis->setItemIndex(int(std::max<qsizetype>(0, groundChoices().indexOf(m_suggestedGround)))); });
    javaslatLabel->setVisible(false);
    javaslatButton->setVisible(false);
    allapotLabel = new ui::Label(this, QStringLiteral("allapotLabel"), label, QStringLiteral("Állapot:"));
    allapot = new ui::Edit(this, QStringLiteral("allapot"), field, QString());
    allapotDatumLabel =
        new ui::Label(this, QStringLiteral("allapotDatumLabel"), label, QStringLiteral("Állapot napja:"));
    allapotDatum = new ui::Edit(this, QStringLiteral("allapotDatum"), field, QString());
    allapotDatum->setPlaceholderText(QStringLiteral("éééé-hh-nn"));
    allapotMegjegyzesLabel =
        new ui::Label(this, QStringLiteral("allapotMegjegyzesLabel"), label, QStringLiteral("Állapot megjegyzés:"));
    allapotMegjegyzes = new ui::Edit(this, QStringLiteral("allapotMegjegyzes"), field, QString());

    provenienciaLabel = new ui::Label(this, QStringLiteral("provenienciaLabel"), label,
                                      QStringLiteral("Bejegyzések (ex libris, bélyegző, ajánlás):"));
    proveniencia = new ui::StringGrid(this, QStringLiteral("proveniencia"), {0, 0, 380, 100}, 3, 2);
    proveniencia->setColumnWidths(std::array{80, 170, 120});
    proveniencia->setCaptions(
        {QStringLiteral("Fajta"), QStringLiteral("Szöveg"), QStringLiteral("Korábbi tulajdonos")});
    bejegyzesFajta =
        new ui::ComboBox(this, QStringLiteral("bejegyzesFajta"), {0, 0, 100, 21}, QString(), rules::provenanceKinds());
    bejegyzesFajta->setEditable(false);
    bejegyzesFajta->setItemIndex(0);
    bejegyzesSzoveg = new ui::Edit(this, QStringLiteral("bejegyzesSzoveg"), field, QString());
    bejegyzesSzoveg->setPlaceholderText(QStringLiteral("szöveg"));
    bejegyzesTulajdonos = new ui::Edit(this, QStringLiteral("bejegyzesTulajdonos"), field, QString());
    bejegyzesTulajdonos->setPlaceholderText(QStringLiteral("korábbi tulajdonos"));
    bejegyzesButton = new ui::Button(this, QStringLiteral("bejegyzesButton"), {0, 0, 150, 25},
                                     QStringLiteral("Bejegyzés hozzáadása"));
    bejegyzesButton->onClick([this] { BejegyzesButtonClick(); });
    bejegyzesTorlesButton = new ui::Button(this, QStringLiteral("bejegyzesTorlesButton"), {0, 0, 150, 25},
                                           QStringLiteral("Bejegyzés törlése"));
    bejegyzesTorlesButton->onClick([this] { BejegyzesTorlesButtonClick(); });
    // These stay hidden until showProvenance() has set the database and the copy, which the two
    // mark buttons use without a check.
    for (QWidget* control :
         std::initializer_list<QWidget*>{provenienciaLabel, proveniencia, bejegyzesFajta, bejegyzesSzoveg,
                                         bejegyzesTulajdonos, bejegyzesButton, bejegyzesTorlesButton})
        control->setVisible(false);

    okButton = new ui::Button(this, QStringLiteral("okButton"), {0, 0, 75, 25}, QStringLiteral("OK"));
    okButton->onClick([this] { OkButtonClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {0, 0, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    auto* const layout = new QGridLayout(this);
    // The order here is the order on the screen. suggestionRow below counts on muzealis being at
    // index 8, so a field added or removed above it means changing that number too.
    const std::array<std::pair<QWidget*, QWidget*>, 12> rows{{{darabLabel, darab},
                                                              {leltariszamLabel, leltariszam},
                                                              {jelzetLabel, jelzet},
                                                              {beszerzesLabel, beszerzes},
                                                              {forrasLabel, forras},
                                                              {arLabel, ar},
                                                              {megjegyzesLabel, megjegyzes},
                                                              {hasznalatLabel, hasznalat},
                                                              {muzealisLabel, muzealis},
                                                              {allapotLabel, allapot},
                                                              {allapotDatumLabel, allapotDatum},
                                                              {allapotMegjegyzesLabel, allapotMegjegyzes}}};
    // The suggestion sits under the ground's choice it is about.
    constexpr int suggestionRow = 9;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Rows from index 9 on move down by one to leave a gap for the suggestion: muzealis, index
        // 8, stays in grid row 8, and allapot, index 9, goes to grid row 10.
        const int gridRow = int(row) + (int(row) >= suggestionRow ? 1 : 0);
        layout->addWidget(rows[row].first, gridRow, 0);
        layout->addWidget(rows[row].second, gridRow, 1);
    }
    layout->setColumnStretch(1, 1);
    auto* const suggestion = new QHBoxLayout;
    suggestion->addWidget(javaslatLabel, 1);
    suggestion->addWidget(javaslatButton);
    layout->addLayout(suggestion, suggestionRow, 1);
    // The last of the 12 field rows stands in grid row 12 because of the gap, so the marks start
    // at 12 + 1 = 13: the label in 13, the grid in 14, the entry fields in 15, their buttons in
    // 16, and OK and Mégsem in 17.
    const int marksRow = int(rows.size()) + 1;
    layout->addWidget(provenienciaLabel, marksRow, 0, 1, 2);
    layout->addWidget(proveniencia, marksRow + 1, 0, 1, 2);
    auto* const mark = new QHBoxLayout;
    mark->addWidget(bejegyzesFajta);
    mark->addWidget(bejegyzesSzoveg, 1);
    mark->addWidget(bejegyzesTulajdonos, 1);
    layout->addLayout(mark, marksRow + 2, 0, 1, 2);
    auto* const markButtons = new QHBoxLayout;
    markButtons->addWidget(bejegyzesButton);
    markButtons->addWidget(bejegyzesTorlesButton);
    markButtons->addStretch();
    layout->addLayout(markButtons, marksRow + 3, 0, 1, 2);
    // Only the marks' grid grows with the window's height.
    layout->setRowStretch(marksRow + 1, 1);
    auto* const buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(megsemButton);
    layout->addLayout(buttons, marksRow + 4, 0, 1, 2);

    // Follows the screen from top to bottom; the suggestion's button comes right after the choice
    // it sets.
    ui::setTabOrder({darab,
                     leltariszam,
                     jelzet,
                     beszerzes,
                     forras,
                     ar,
                     megjegyzes,
                     hasznalat,
                     muzealis,
                     javaslatButton,
                     allapot,
                     allapotDatum,
                     allapotMegjegyzes,
                     proveniencia,
                     bejegyzesFajta,
                     bejegyzesSzoveg,
                     bejegyzesTulajdonos,
                     bejegyzesButton,
                     bejegyzesTorlesButton,
                     okButton,
                     megsemButton});
}

// Overwrites the defaults set by the constructor with the copy's stored values; to be called
// before the dialog is shown, or it would replace what was typed.
void CopyDialog::showCopy(std::int32_t number, const rules::CopyData& copy, const rules::CopyKeeping& keeping)
{
    // A use or ground that isn't in its list gives -1 and is shown as the first choice, which for
    // the ground means none.
    hasznalat->setItemIndex(int(std::max<qsizetype>(0, rules::copyUses().indexOf(keeping.use))));
    muzealis->setItemIndex(int(std::max<qsizetype>(0, groundChoices().indexOf(keeping.museumGround))));
    allapot->setText(keeping.condition);
    allapotDatum->setText(rules::accessionValue(keeping.conditionDate));
    allapotMegjegyzes->setText(keeping.conditionNote);
    leltariszam->setText(QString::number(number));
    jelzet->setText(copy.shelfMark);
    beszerzes->setText(rules::accessionValue(copy.accession));
    forras->setItemIndex(int(rules::copySources().indexOf(copy.source)));
    // No price is an empty field and a price of 0 is "0"; typed() keeps the two apart in the same
    // way when reading them back.
    ar->setText(copy.price ? QString::number(*copy.price) : QString());
    megjegyzes->setText(copy.note);
}

// Opens the marks' part for a stored copy. Only the database's address is kept, so the database
// has to outlive the dialog.
void CopyDialog::showProvenance(db::Database& database, std::int32_t copy)
{
    m_database = &database;
    m_copy = copy;
    // The same seven controls that the constructor hides; one added to the marks' part belongs in
    // both lists.
    for (QWidget* control :
         std::initializer_list<QWidget*>{provenienciaLabel, proveniencia, bejegyzesFajta, bejegyzesSzoveg,
                                         bejegyzesTulajdonos, bejegyzesButton, bejegyzesTorlesButton})
        control->setVisible(true);
    fillProvenance();
}

// Reads the marks again and replaces the vector and the grid's rows together, so that the mark at
// index i stands in row i + 1. No sorter is attached to this grid, so nothing changes that order
// afterwards.
void CopyDialog::fillProvenance()
{
    m_marks = rules::provenanceOf(*m_database, m_copy);
    QList<QStringList> rows;
    for (const rules::Provenance& mark : m_marks)
        rows.append({mark.kind, mark.text, mark.formerOwner});
    proveniencia->showRows(rows);
}

// Stores the mark right away through addProvenance, without going through typed() or the save
// handler.
void CopyDialog::BejegyzesButtonClick()
{
    const rules::ProvenanceOutcome outcome = rules::addProvenance(
        *m_database, m_copy, {0, bejegyzesFajta->text(), bejegyzesSzoveg->text(), bejegyzesTulajdonos->text()});
    // Throwing comes before the clearing below, so a refused mark stays in the fields to be
    // corrected.
    if (const auto* refused = std::get_if<rules::keeping::Refused>(&outcome))
        throw Failure(refused->reason);
    if (std::holds_alternative<rules::keeping::CopyGone>(outcome))
        throw Failure(QStringLiteral("A példányt időközben törölték."));
    // The kind is left as chosen, which helps when several marks of one kind are entered in a row.
    bejegyzesSzoveg->clear();
    bejegyzesTulajdonos->clear();
    fillProvenance();
}

void CopyDialog::BejegyzesTorlesButtonClick()
{
    const int row = proveniencia->currentRow();
    // Row 0 is the captions' row, and an empty list has no valid row at all. With two marks, row 2
    // is index 1 and row 3 is refused.
    if (row < 1 || row > int(m_marks.size()))
        throw Failure(QStringLiteral("Válassza ki a törlendő bejegyzést!"));
    rules::removeProvenance(*m_database, m_marks[std::size_t(row - 1)].id);
    fillProvenance();
}

// Without a suggestion the remembered ground is emptied and both controls are hidden, so an
// earlier suggestion can't be taken over by the button.
void CopyDialog::showSuggestion(const std::optional<rules::MuseumSuggestion>& suggestion)
{
    m_suggestedGround = suggestion ? suggestion->ground : QString();
    // Both texts are given to one arg call, which fills them in together; with two chained calls,
    // a "%2" inside the ground would be replaced as well.
    if (suggestion)
        javaslatLabel->setText(
            QStringLiteral("Javaslat a rekord alapján: %1. %2").arg(suggestion->ground, suggestion->why));
    javaslatLabel->setVisible(suggestion.has_value());
    javaslatButton->setVisible(suggestion.has_value());
}

void CopyDialog::showAccession(QDate day)
{
    beszerzes->setText(rules::accessionValue(day));
}

// Checks the fields from top to bottom and throws Failure at the first bad one, so a caller gets
// either complete data or nothing. Empty optional fields stay unset instead of becoming 0 or a
// made-up date.
TypedCopy CopyDialog::typed() const
{
    TypedCopy copy;
    copy.count = m_purpose == Purpose::Add ? darab->value() : 1;
    const QString number = leltariszam->text().trimmed();
    // When adding, an empty number is left unset. When changing, the empty text goes into the
    // check as well and fails there, so a returned change has its number set.
    if (!number.isEmpty() || m_purpose == Purpose::Change) {
        bool isNumber = false;
        copy.number = number.toInt(&isNumber);
        // toInt reports failure for "12a" and for a number too large for an int, such as
        // 99999999999; "0" and "-3" parse but are stopped by the lower limit of 1.
        if (!isNumber || *copy.number < 1)
            throw Failure(QStringLiteral("Hibás leltári szám: „%1”. Pozitív egész számot írjon.").arg(number));
    }
    copy.data.shelfMark = jelzet->text().trimmed();
    const QString day = beszerzes->text().trimmed();
    // An empty day skips the parse and leaves the accession as it was made; only a text that isn't
    // a date is refused.
    if (!day.isEmpty()) {
        copy.data.accession = rules::accessionDate(day);
        if (!copy.data.accession.isValid())
            throw Failure(QStringLiteral("Hibás beszerzési dátum: „%1”. Így írja: 2026-12-31.").arg(day));
    }
    copy.data.source = forras->text();
    const QString price = ar->text().trimmed();
    if (!price.isEmpty()) {
        bool isNumber = false;
        copy.data.price = price.toInt(&isNumber);
        // Zero is accepted as a price, while "-5", "12,5" and "1500 Ft" are refused.
        if (!isNumber || *copy.data.price < 0)
            throw Failure(QStringLiteral("Hibás ár: „%1”. Egész forintot írjon.").arg(price));
    }
    copy.data.note = megjegyzes->text().trimmed();
    copy.keeping.use = hasznalat->text();
    copy.keeping.museumGround = muzealis->text();
    copy.keeping.condition = allapot->text().trimmed();
    copy.keeping.conditionNote = allapotMegjegyzes->text().trimmed();
    const QString judged = allapotDatum->text().trimmed();
    // Follows the rule of the accession date: empty is allowed, an unreadable text is not.
    if (!judged.isEmpty()) {
        copy.keeping.conditionDate = rules::accessionDate(judged);
        if (!copy.keeping.conditionDate.isValid())
            throw Failure(QStringLiteral("Hibás dátum az állapotnál: „%1”. Így írja: 2026-12-31.").arg(judged));
    }
    return copy;
}

// The order matters: typed() may refuse the input and the handler may refuse the saving, both by
// throwing, and then closeModal isn't reached. Ok as a result therefore tells the caller that the
// handler has returned normally.
void CopyDialog::OkButtonClick()
{
    m_save(typed());
    closeModal(ui::ModalResult::Ok);
}

} // namespace copies
