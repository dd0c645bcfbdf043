/*
 * Shows the plan of an import and carries it out on request. The plan is made on opening and again
 * at each change of the check box, and the list and the store button are refreshed from it.
 * Storing runs inside the button's click and calls back into progressed, which lets the window
 * handle events and says whether to go on.
 */
#include "import/importwindow.h"

#include "import/catalogue.h"
#include "import/preview.h"
#include "ui/control.h"
#include "ui/guard.h"
#include "ui/listbox.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QProgressBar>

namespace bookimport {

// The catalogue, the register's books and the database are kept as references, so they must
// outlive the window.
ImportWindow::ImportWindow(const Catalogue& catalogue, const RegisterBooks& register_, db::Database& database)
    : ui::Form(QStringLiteral("BetoltesForm"), ui::FormKind::Dialog)
    , m_catalogue(catalogue)
    , m_register(register_)
    , m_database(database)
    , m_plan(planImport(catalogue, register_, Overlap::Skip))
{
    setCaption(QStringLiteral("Betöltés CSV-ből"));
    setOuterBounds({180, 120, 560, 420});
    setSizeable(false);

    elonezet = new ui::ListBox(this, QStringLiteral("elonezet"), {8, 8, 528, 305});

    folyamat = new QProgressBar(this);
    ui::place(*folyamat, QStringLiteral("folyamat"), {8, 321, 528, 21});
    folyamat->setRange(0, int(catalogue.books.size()));
    folyamat->setValue(0);

    ujPeldanyCheck = new QCheckBox(QStringLiteral("Meglévő könyvnél új példányként"), this);
    ui::place(*ujPeldanyCheck, QStringLiteral("ujPeldanyCheck"), {8, 350, 360, 25});
    connect(ujPeldanyCheck, &QCheckBox::toggled, this, [this] { ui::guarded([this] { ujPeldanyCheckClick(); }); });

    betoltButton = new ui::Button(this, QStringLiteral("betoltButton"), {380, 350, 75, 25}, QStringLiteral("Betöltés"));
    betoltButton->onClick([this] { betoltButtonClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {461, 350, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { megsemButtonClick(); });

    ui::setTabOrder({elonezet, ujPeldanyCheck, betoltButton, megsemButton});
    // Comes last, as it fills the list and sets the store button, which must exist by then.
    showPlan();
}

void ImportWindow::ujPeldanyCheckClick()
{
    // Plans anew from the books read before the window opened; the register is not queried again.
    m_plan = planImport(m_catalogue, m_register, ujPeldanyCheck->isChecked() ? Overlap::AddCopies : Overlap::Skip);
    showPlan();
}

void ImportWindow::showPlan()
{
    elonezet->clearItems();
    for (const QString& line : previewLines(m_catalogue, m_plan))
        elonezet->addItem(line);
    betoltButton->setEnabled(m_plan.storesSomething());
}

void ImportWindow::betoltButtonClick()
{
    // Events are handled during the storing, so a second click could start it again, and a toggled
    // box would replace m_plan and enable the button once more.
    betoltButton->setEnabled(false);
    ujPeldanyCheck->setEnabled(false);
    m_storing = true;
    try {
        m_result = storeCatalogue(m_catalogue, m_plan, m_database,
                                  [this](qsizetype stored, qsizetype total) { return progressed(stored, total); });
    } catch (const Failure& failure) {
        // Told once the window is closed, over the window the import began in.
        m_failure = failure;
    }
    m_storing = false;
    closeModal(m_result && m_result->stored ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
}

void ImportWindow::megsemButtonClick()
{
    // Only notes the wish: closing waits until storeCatalogue has returned to betoltButtonClick.
    if (m_storing) {
        m_stopAsked = true;
        return;
    }
    closeModal(ui::ModalResult::Cancel);
}

bool ImportWindow::progressed(qsizetype stored, qsizetype total)
{
    // The total may be smaller than the number of books the bar was first set to.
    folyamat->setMaximum(int(total));
    folyamat->setValue(int(stored));
    // The cancel button, the close box and the window's painting are heard between
    // batches; the window is modal, so nothing else can start meanwhile.
    QCoreApplication::processEvents();
    // False asks the storing to stop; the close box sets no flag and is noticed by the window no
    // longer being visible.
    return !m_stopAsked && isVisible();
}

} // namespace bookimport
