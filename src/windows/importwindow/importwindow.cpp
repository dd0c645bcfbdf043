/*
 * Previews an import, stores it on request and tells how it ended. The plan is the shared state:
 * the constructor and planAgain work it out, showPlan lists it and sets which controls can be
 * used, and betoltButtonClick hands it to storeCatalogue. Storing runs inside that click and calls
 * progressed to move the bar and learn whether to go on. The result or the failure stays in the
 * window, where runImport reads it after the close.
 */
#include "importwindow/importwindow.h"

#include "db/database.h"
#include "import/catalogue.h"
#include "import/preview.h"
#include "import/registerbooks.h"
#include "import/rejectedrows.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/guard.h"
#include "ui/listbox.h"
#include "ui/tableexport.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

namespace bookimport {

// The catalogue, the register's books and the database are kept by reference and must outlive the
// window; the path and the source are its own copies. The first plan uses Overlap::Skip and no
// joined names, which matches the two boxes starting unticked.
ImportWindow::ImportWindow(const Catalogue& catalogue, const RegisterBooks& register_, db::Database& database,
                           const QString& sourcePath, ImportSource source)
    : ui::Form(QStringLiteral("BetoltesForm"), ui::FormKind::Dialog)
    , m_catalogue(catalogue)
    , m_register(register_)
    , m_database(database)
    , m_sourcePath(sourcePath)
    , m_source(std::move(source))
    , m_plan(planImport(catalogue, register_, Overlap::Skip))
{
    setCaption(m_source.caption);
    setOuterBounds({180, 120, 560, 450});
    setSizeable(false);

    elonezet = new ui::ListBox(this, QStringLiteral("elonezet"), {8, 8, 528, 305});

    folyamat = new QProgressBar(this);
    ui::place(*folyamat, QStringLiteral("folyamat"), {8, 321, 528, 21});
    folyamat->setRange(0, int(catalogue.size()));
    folyamat->setValue(0);

    ujPeldanyCheck = new QCheckBox(QStringLiteral("Meglévő könyvnél új példányként"), this);
    ui::place(*ujPeldanyCheck, QStringLiteral("ujPeldanyCheck"), {8, 350, 360, 25});
    connect(ujPeldanyCheck, &QCheckBox::toggled, this, [this] { ui::guarded([this] { planAgain(); }); });

    osszevonCheck = new QCheckBox(QStringLiteral("Hasonló név helyett a nyilvántartásbeli"), this);
    ui::place(*osszevonCheck, QStringLiteral("osszevonCheck"), {8, 378, 360, 25});
    connect(osszevonCheck, &QCheckBox::toggled, this, [this] { ui::guarded([this] { planAgain(); }); });

    hibasMentesButton = new ui::Button(this, QStringLiteral("hibasMentesButton"), {380, 378, 156, 25},
                                       QStringLiteral("Hibás sorok mentése…"));
    hibasMentesButton->onClick([this] { hibasMentesButtonClick(); });

    betoltButton = new ui::Button(this, QStringLiteral("betoltButton"), {380, 350, 75, 25}, QStringLiteral("Betöltés"));
    betoltButton->onClick([this] { betoltButtonClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {461, 350, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { megsemButtonClick(); });

    ui::setTabOrder({elonezet, ujPeldanyCheck, betoltButton, megsemButton, osszevonCheck, hibasMentesButton});
    // Comes last, because it enables or disables buttons and a box that must already exist.
    showPlan();
}

void ImportWindow::planAgain()
{
    // The similar names are read from the old plan before the assignment replaces it, so the names
    // joined are those the preview has just listed.
    m_plan = planImport(m_catalogue, m_register, ujPeldanyCheck->isChecked() ? Overlap::AddCopies : Overlap::Skip,
                        osszevonCheck->isChecked() ? NameJoins::of(m_plan.similar) : NameJoins{});
    showPlan();
}

void ImportWindow::hibasMentesButtonClick()
{
    const QFileInfo source(m_sourcePath);
    // completeBaseName drops only the last suffix: "lista.csv" suggests "lista-hibas.csv" and
    // "lista.2020.csv" suggests "lista.2020-hibas.csv", both in the source's own folder.
    const QString suggested = source.dir().filePath(source.completeBaseName() + QStringLiteral("-hibas.csv"));
    const QString path = ui::chooseSaveFile(this, suggested);
    if (path.isEmpty())
        return;
    // The rejected rows are taken from the file's bytes, which the window does not keep, so the
    // source is read again. If it can no longer be opened, this throws before anything is written.
    QFile original(m_sourcePath);
    if (!original.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Nem sikerült újra beolvasni: %1 (%2)")
                          .arg(QDir::toNativeSeparators(m_sourcePath), original.errorString()));
    const RejectedRows rejected = rejectedRows(original.readAll(), m_plan.problems);
    const QByteArray bytes = ui::csvBytes({rejected.header, rejected.rows});
    // The rows may name members' copies and prices: the file is its user's alone.
    ui::writePrivateFile(path, bytes);
    ui::showNotice(
        QStringLiteral("%1 hibás sor mentve: %2").arg(rejected.rows.size()).arg(QDir::toNativeSeparators(path)));
}

void ImportWindow::showPlan()
{
    elonezet->clearItems();
    QStringList lines = previewLines(m_catalogue, m_plan);
    // The emptiness check on lines guards front(), which must not be called on an empty list.
    if (!m_source.firstLine.isEmpty() && !lines.isEmpty())
        lines.front() = m_source.firstLine;
    lines.append(m_source.closingLines);
    for (const QString& line : lines)
        elonezet->addItem(line);
    // The controls follow the plan each time it changes: storing needs something to store, joining
    // needs similar names, and saving needs problems as well as a source that allows it.
    betoltButton->setEnabled(m_plan.storesSomething());
    osszevonCheck->setEnabled(!m_plan.similar.isEmpty());
    hibasMentesButton->setEnabled(m_source.rowsCanBeSaved && !m_plan.problems.isEmpty());
}

void ImportWindow::betoltButtonClick()
{
    // progressed handles events while storeCatalogue still reads m_plan, so whatever could replace
    // the plan, start a second storing or open the save dialog is disabled first. "Mégsem" stays
    // usable, as it is the way to stop.
    betoltButton->setEnabled(false);
    ujPeldanyCheck->setEnabled(false);
    osszevonCheck->setEnabled(false);
    hibasMentesButton->setEnabled(false);
    m_storing = true;
    try {
        m_result = storeCatalogue(
            m_catalogue, m_plan, m_database,
            [this](qsizetype stored, qsizetype total) { return progressed(stored, total); }, m_source.extras);
    } catch (const Failure& failure) {
        // Told once the window is closed, over the window the import began in.
        m_failure = failure;
    }
    m_storing = false;
    // A failure leaves m_result empty and a stopped import leaves stored false; both close with
    // Cancel.
    closeModal(m_result && m_result->stored ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
}

void ImportWindow::megsemButtonClick()
{
    // During storing this click is handled from within progressed, with storeCatalogue still
    // running beneath it. It therefore only sets the flag, and betoltButtonClick closes the window
    // once storing has returned.
    if (m_storing) {
        m_stopAsked = true;
        return;
    }
    closeModal(ui::ModalResult::Cancel);
}

// Called back by storeCatalogue; the answer false asks it to stop.
bool ImportWindow::progressed(qsizetype stored, qsizetype total)
{
    // The maximum is set before the value, since QProgressBar ignores a value outside its range.
    folyamat->setMaximum(int(total));
    folyamat->setValue(int(stored));
    // The cancel button, the close box and the window's painting are heard between
    // batches; the window is modal, so nothing else can start meanwhile.
    QCoreApplication::processEvents();
    // Read after the events are handled, so a "Mégsem" click or a close heard in this very call
    // already counts.
    return !m_stopAsked && isVisible();
}

void runImport(const Catalogue& catalogue, const QString& path, const ImportSource& source)
{
    db::Database& database = db::Database::named(QStringLiteral("vendira"));
    // The register's books are read once, before the window opens; every plan the window makes
    // compares the catalogue with this same reading.
    const RegisterBooks register_ = readRegisterBooks(database.connection(), catalogue);
    ImportWindow window(catalogue, register_, database, path, source);
    window.showModal();
    // Looked at before the result, because a failed storing has no result either and would
    // otherwise pass for a window closed without storing.
    if (window.failure())
        throw *window.failure();
    // No result and no failure means that storing was never started, so there is nothing to tell.
    if (!window.result())
        return;
    const StoreResult& result = *window.result();
    // A result with stored false comes from a storing that began but was stopped, which does get a
    // notice.
    if (result.stored)
        ui::showNotice(storedSummary(result));
    else
        ui::showNotice(QStringLiteral("A betöltés megszakítva, a nyilvántartásba semmi sem került."));
}

} // namespace bookimport
