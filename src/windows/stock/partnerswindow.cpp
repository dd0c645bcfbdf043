/*
 * Runs the modal dialog that lists partner institutions and adds, changes and removes them through
 * the rules functions. The grid and m_partners hold the same partners in the same order, grid row
 * n standing for element n - 1, which is how a chosen row leads to a partner and its id. A change
 * that succeeds is stored first, then fill reads the whole list again. Refusals are thrown as
 * Failure with a text for the user.
 */
#include "stock/partnerswindow.h"

#include "core/failure.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <array>

namespace stock {

PartnersWindow::PartnersWindow(db::Database& database)
    : ui::Form(QStringLiteral("PartnerekForm"), ui::FormKind::Dialog)
    , m_database(database)
{
    setCaption(QStringLiteral("Partnerintézmények"));
    setOuterBounds({140, 100, 640, 420});
    setSizeable(true);

    partnerek = new ui::StringGrid(this, QStringLiteral("partnerek"), {0, 0, 620, 250}, 3, 2);
    partnerek->setColumnWidths(std::array{200, 240, 160});
    partnerek->setCaptions({QStringLiteral("Név"), QStringLiteral("Cím"), QStringLiteral("Kapcsolattartó")});
    partnerek->onSelectCell([this](int, int row, bool&) {
        // Row 0 is the header, so with three partners rows 1 to 3 pass; with none, every row is
        // turned away before the vector is indexed.
        if (row < 1 || row > int(m_partners.size()))
            return;
        const rules::Partner& partner = m_partners[std::size_t(row - 1)];
        nev->setText(partner.name);
        cim->setText(partner.address);
        kapcsolat->setText(partner.contact);
    });
    // Only the sizes count here, as the grid layout below places the fields and labels.
    const ui::Bounds field{0, 0, 200, 21};
    const ui::Bounds label{0, 0, 100, 13};
    nevLabel = new ui::Label(this, QStringLiteral("nevLabel"), label, QStringLiteral("Név:"));
    nev = new ui::Edit(this, QStringLiteral("nev"), field, QString());
    cimLabel = new ui::Label(this, QStringLiteral("cimLabel"), label, QStringLiteral("Cím:"));
    cim = new ui::Edit(this, QStringLiteral("cim"), field, QString());
    kapcsolatLabel = new ui::Label(this, QStringLiteral("kapcsolatLabel"), label, QStringLiteral("Kapcsolattartó:"));
    kapcsolat = new ui::Edit(this, QStringLiteral("kapcsolat"), field, QString());
    felveszButton = new ui::Button(this, QStringLiteral("felveszButton"), {0, 0, 90, 25}, QStringLiteral("Felvesz"));
    felveszButton->onClick([this] { save(0); });
    modositButton = new ui::Button(this, QStringLiteral("modositButton"), {0, 0, 90, 25}, QStringLiteral("Módosít"));
    // With no row chosen, chosenPartner throws before save is entered, so nothing is written.
    modositButton->onClick([this] { save(chosenPartner().id); });
    torolButton = new ui::Button(this, QStringLiteral("torolButton"), {0, 0, 90, 25}, QStringLiteral("Töröl"));
    torolButton->onClick([this] { TorolButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {0, 0, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    auto* const layout = new QGridLayout(this);
    layout->addWidget(partnerek, 0, 0, 1, 2);
    layout->addWidget(nevLabel, 1, 0);
    layout->addWidget(nev, 1, 1);
    layout->addWidget(cimLabel, 2, 0);
    layout->addWidget(cim, 2, 1);
    layout->addWidget(kapcsolatLabel, 3, 0);
    layout->addWidget(kapcsolat, 3, 1);
    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(felveszButton);
    buttons->addWidget(modositButton);
    buttons->addWidget(torolButton);
    buttons->addStretch();
    buttons->addWidget(bezarButton);
    layout->addLayout(buttons, 4, 0, 1, 2);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // The partners kept beside the grid follow its order, so that the chosen row names
    // its partner.
    m_sorter = std::make_unique<ui::GridSorter>(*partnerek);
    m_sorter->onReorder([this](const std::vector<int>& order) { ui::reorder(m_partners, order); });
    ui::setTabOrder({partnerek, nev, cim, kapcsolat, felveszButton, modositButton, torolButton, bezarButton});
    // Comes last because fill uses both the grid and the sorter.
    fill(0);
}

void PartnersWindow::fill(std::int32_t chosen)
{
    m_partners = rules::partners(m_database);
    QList<QStringList> rows;
    for (const rules::Partner& partner : m_partners)
        rows.append({partner.name, partner.address, partner.contact});
    // The new rows arrive in the order of m_partners, so the sorter must drop what it held for the
    // old ones first.
    m_sorter->forget();
    partnerek->showRows(rows);
    for (std::size_t at = 0; at < m_partners.size(); ++at) {
        if (m_partners[at].id == chosen)
            partnerek->selectRow(int(at) + 1);
    }
}

// The reference points into m_partners and dies with the next fill, which replaces the vector.
const rules::Partner& PartnersWindow::chosenPartner() const
{
    const int row = partnerek->currentRow();
    if (row < 1 || row > int(m_partners.size()))
        throw Failure(QStringLiteral("Válassza ki a partnert!"));
    return m_partners[std::size_t(row - 1)];
}

void PartnersWindow::save(std::int32_t id)
{
    using namespace rules::partner;
    const rules::SavePartnerOutcome outcome =
        rules::savePartner(m_database, {id, nev->text(), cim->text(), kapcsolat->text()});
    // Each throw leaves the typed texts in the fields, to be corrected and saved again.
    if (const auto* refused = std::get_if<Refused>(&outcome))
        throw Failure(refused->reason);
    if (std::holds_alternative<NameTaken>(outcome))
        throw Failure(QStringLiteral("Már van „%1” nevű partner.").arg(nev->text().trimmed()));
    // The partner vanished after the list was read; the list is refreshed before the throw so that
    // it no longer offers it.
    if (std::holds_alternative<Gone>(outcome)) {
        fill(0);
        throw Failure(QStringLiteral("A partnert időközben törölték."));
    }
    // The saved one chosen in the list, the fields ready for the next.
    fill(std::get<Saved>(outcome).id);
    // Cleared after fill, since a select handler run by choosing the saved row would write its
    // texts back into the fields.
    for (ui::Edit* edit : {nev, cim, kapcsolat})
        edit->clear();
}

void PartnersWindow::TorolButtonClick()
{
    // A copy, so that the name and id stay the same from the question to the removal.
    const rules::Partner partner = chosenPartner();
    if (!ui::askQuestion(QStringLiteral("Törli a(z) „%1” partnert? A megkötött megállapodások a nevét megtartják.")
                             .arg(partner.name)))
        return;
    rules::removePartner(m_database, partner.id);
    for (ui::Edit* edit : {nev, cim, kapcsolat})
        edit->clear();
    fill(0);
}

void showPartners(QWidget* parent, db::Database& database)
{
    PartnersWindow window(database);
    // The flags are passed along because setParent without them would turn the dialog into a child
    // widget drawn inside its parent.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}

} // namespace stock
