#include "copies/copydialog.h"

#include "core/failure.h"
#include "ui/combobox.h"
#include "ui/spinbox.h"
#include "ui/widgets.h"

namespace copies {

namespace {

constexpr int labelLeft = 8;
constexpr int fieldLeft = 112;
constexpr int fieldWidth = 200;
constexpr int rowHeight = 28;

int rowTop(int row)
{
    return 10 + row * rowHeight;
}

} // namespace

CopyDialog::CopyDialog(Purpose purpose, SaveHandler save)
    : ui::Form(QStringLiteral("PeldanyForm"), ui::FormKind::Dialog)
    , m_purpose(purpose)
    , m_save(std::move(save))
{
    const bool adding = purpose == Purpose::Add;
    setCaption(adding ? QStringLiteral("Új példány") : QStringLiteral("Példány módosítása"));
    setOuterBounds({200, 160, 336, 290});
    setSizeable(false);

    darabLabel = new ui::Label(this, QStringLiteral("darabLabel"), {labelLeft, rowTop(0) + 4, 100, 13},
                               QStringLiteral("Példányszám:"));
    darab =
        new ui::SpinBox(this, QStringLiteral("darab"), {fieldLeft, rowTop(0), 60, 21}, 1, rules::maxCopiesAtOnce, 1);
    darabLabel->setVisible(adding);
    darab->setVisible(adding);
    leltariszamLabel = new ui::Label(this, QStringLiteral("leltariszamLabel"), {labelLeft, rowTop(1) + 4, 100, 13},
                                     QStringLiteral("Leltári szám:"));
    leltariszam = new ui::Edit(this, QStringLiteral("leltariszam"), {fieldLeft, rowTop(1), 80, 21}, QString());
    if (adding)
        leltariszam->setPlaceholderText(QStringLiteral("következő"));
    jelzetLabel = new ui::Label(this, QStringLiteral("jelzetLabel"), {labelLeft, rowTop(2) + 4, 100, 13},
                                QStringLiteral("Jelzet:"));
    jelzet = new ui::Edit(this, QStringLiteral("jelzet"), {fieldLeft, rowTop(2), fieldWidth, 21}, QString());
    beszerzesLabel = new ui::Label(this, QStringLiteral("beszerzesLabel"), {labelLeft, rowTop(3) + 4, 100, 13},
                                   QStringLiteral("Beszerzés:"));
    beszerzes = new ui::Edit(this, QStringLiteral("beszerzes"), {fieldLeft, rowTop(3), 80, 21}, QString());
    beszerzes->setPlaceholderText(QStringLiteral("éééé-hh-nn"));
    forrasLabel = new ui::Label(this, QStringLiteral("forrasLabel"), {labelLeft, rowTop(4) + 4, 100, 13},
                                QStringLiteral("Forrás:"));
    forras = new ui::ComboBox(this, QStringLiteral("forras"), {fieldLeft, rowTop(4), 100, 21}, QString(),
                              rules::copySources());
    forras->setEditable(false);
    forras->setItemIndex(int(rules::copySources().indexOf(rules::unknownCopySource())));
    arLabel =
        new ui::Label(this, QStringLiteral("arLabel"), {labelLeft, rowTop(5) + 4, 100, 13}, QStringLiteral("Ár (Ft):"));
    ar = new ui::Edit(this, QStringLiteral("ar"), {fieldLeft, rowTop(5), 80, 21}, QString());
    megjegyzesLabel = new ui::Label(this, QStringLiteral("megjegyzesLabel"), {labelLeft, rowTop(6) + 4, 100, 13},
                                    QStringLiteral("Megjegyzés:"));
    megjegyzes = new ui::Edit(this, QStringLiteral("megjegyzes"), {fieldLeft, rowTop(6), fieldWidth, 21}, QString());

    okButton = new ui::Button(this, QStringLiteral("okButton"), {156, rowTop(7) + 8, 75, 25}, QStringLiteral("OK"));
    okButton->onClick([this] { OkButtonClick(); });
    megsemButton =
        new ui::Button(this, QStringLiteral("megsemButton"), {237, rowTop(7) + 8, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    ui::setTabOrder({darab, leltariszam, jelzet, beszerzes, forras, ar, megjegyzes, okButton, megsemButton});
}

void CopyDialog::showCopy(std::int32_t number, const rules::CopyData& copy)
{
    leltariszam->setText(QString::number(number));
    jelzet->setText(copy.shelfMark);
    beszerzes->setText(rules::accessionValue(copy.accession));
    forras->setItemIndex(int(rules::copySources().indexOf(copy.source)));
    ar->setText(copy.price ? QString::number(*copy.price) : QString());
    megjegyzes->setText(copy.note);
}

void CopyDialog::showAccession(QDate day)
{
    beszerzes->setText(rules::accessionValue(day));
}

TypedCopy CopyDialog::typed() const
{
    TypedCopy copy;
    copy.count = m_purpose == Purpose::Add ? darab->value() : 1;
    const QString number = leltariszam->text().trimmed();
    if (!number.isEmpty() || m_purpose == Purpose::Change) {
        bool isNumber = false;
        copy.number = number.toInt(&isNumber);
        if (!isNumber || *copy.number < 1)
            throw Failure(QStringLiteral("Hibás leltári szám: „%1”. Pozitív egész számot írjon.").arg(number));
    }
    copy.data.shelfMark = jelzet->text().trimmed();
    const QString day = beszerzes->text().trimmed();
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
        if (!isNumber || *copy.data.price < 0)
            throw Failure(QStringLiteral("Hibás ár: „%1”. Egész forintot írjon.").arg(price));
    }
    copy.data.note = megjegyzes->text().trimmed();
    return copy;
}

void CopyDialog::OkButtonClick()
{
    m_save(typed());
    closeModal(ui::ModalResult::Ok);
}

} // namespace copies
