/*
 * Lists the documents of museum grade in a modal dialog and lets the user save them as CSV or
 * print them. The constructor queries the database once and keeps the rows in m_table, which feeds
 * the grid, the file and the printout alike, so they share the same data even if the database
 * changes meanwhile. m_today dates the file's name and the printed title.
 */
#include "stock/museumdocumentswindow.h"

#include "rules/loandates.h"
#include "rules/museumgrade.h"
#include "settings/usersettings.h"
#include "ui/exportdialogs.h"
#include "ui/stringgrid.h"
#include "ui/tableprint.h"
#include "ui/widgets.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPrinter>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <array>

namespace stock {

namespace {

// The captions serve as the grid's header and as the header of m_table, and their number sets the
// grid's columns. A new column needs a caption, a width and a cell in the constructor, at the same
// place in each.
const QStringList museumCaptions{QStringLiteral("Leltári szám"), QStringLiteral("Cím"),       QStringLiteral("Szerző"),
                                 QStringLiteral("Év"),           QStringLiteral("Hely"),      QStringLiteral("Jelzet"),
                                 QStringLiteral("Muzeális"),     QStringLiteral("Használat"), QStringLiteral("Állapot"),
                                 QStringLiteral("Hol van"),      QStringLiteral("Bejegyzés")};

// The count in the title: a row of its own would wrap in the narrow first column.
QString documentTitle(QDate today, qsizetype count)
{
    const QString library = libraryName();
    // The library's name brings its own dash, so an unset name leaves no stray separator. The
    // count goes in by a second arg() call, which fills %3, the one placeholder left.
    return QStringLiteral("Muzeális dokumentumok%1, %2 – összesen %3 példány")
        .arg(library.isEmpty() ? QString() : QStringLiteral(" – %1").arg(library), loanDateText(today))
        .arg(count);
}

} // namespace

MuseumDocumentsWindow::MuseumDocumentsWindow(db::Database& database, QDate today)
    : ui::Form(QStringLiteral("MuzealisDokumentumokForm"), ui::FormKind::Dialog)
    , m_today(today)
{
    setCaption(QStringLiteral("Muzeális dokumentumok"));
    setOuterBounds({80, 60, 900, 520});
    setSizeable(true);

    dokumentumok =
        new ui::StringGrid(this, QStringLiteral("dokumentumok"), {0, 0, 880, 420}, int(museumCaptions.size()), 2);
    dokumentumok->setColumnWidths(std::array{70, 200, 130, 45, 80, 70, 150, 110, 80, 150, 60});
    osszesenLabel = new ui::Label(this, QStringLiteral("osszesenLabel"), {0, 0, 300, 13}, QString());
    csvButton = new ui::Button(this, QStringLiteral("csvButton"), {0, 0, 120, 25}, QStringLiteral("Mentés CSV-be…"));
    csvButton->onClick([this] { CsvButtonClick(); });
    nyomtatButton =
        new ui::Button(this, QStringLiteral("nyomtatButton"), {0, 0, 120, 25}, QStringLiteral("Nyomtatás…"));
    nyomtatButton->onClick([this] { NyomtatButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {0, 0, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(dokumentumok, 1);
    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(osszesenLabel);
    buttons->addStretch();
    buttons->addWidget(csvButton);
    buttons->addWidget(nyomtatButton);
    buttons->addWidget(bezarButton);
    layout->addLayout(buttons);

    // Filled before the sorter shows it; the save and print handlers later read this table and not
    // the grid.
    m_table.header = museumCaptions;
    const std::vector<rules::MuseumGradeCopy> copies = rules::museumGradeCopies(database);
    // A missing year becomes an empty cell, so that the later cells keep their columns.
    for (const rules::MuseumGradeCopy& copy : copies)
        m_table.rows.append({QString::number(copy.number), copy.title, copy.author,
                             copy.year ? QString::number(*copy.year) : QString(), copy.place, copy.shelfMark,
                             copy.ground, copy.use, copy.condition, copy.whereabouts,
                             QString::number(copy.provenanceMarks)});
    m_sorted = std::make_unique<ui::GridSorter>(*dokumentumok);
    m_sorted->show(museumCaptions, m_table.rows);
    osszesenLabel->setText(QStringLiteral("Összesen: %1 muzeális dokumentum").arg(copies.size()));
    // With no copies there is nothing to save or print, so both handlers can count on at least one
    // row.
    csvButton->setEnabled(!copies.empty());
    nyomtatButton->setEnabled(!copies.empty());
    ui::setTabOrder({dokumentumok, csvButton, nyomtatButton, bezarButton});
}

void MuseumDocumentsWindow::CsvButtonClick()
{
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("muzealis-dokumentumok-%1.csv").arg(loanDateValue(m_today)));
    // An empty path means no file was chosen, and nothing is written.
    const QString path = ui::chooseSaveFile(this, suggested);
    if (!path.isEmpty())
        ui::writePrivateFile(path, ui::csvBytes(m_table));
}

void MuseumDocumentsWindow::NyomtatButtonClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Muzeális dokumentumok"));
    // Set before the printer dialog, so that it starts from landscape, which gives the eleven
    // columns more width.
    printer.setPageOrientation(QPageLayout::Landscape);
    // When the setup returns false, the method ends before anything is sent to the printer.
    if (!ui::setUpPrinter(this, printer))
        return;
    ui::printTable(printer, documentTitle(m_today, m_table.rows.size()), m_table);
}

// The window lives on the stack for the length of showModal(). The flags go along with the parent
// because setParent() would otherwise reset them and embed the dialog in it.
void showMuseumDocuments(QWidget* parent, db::Database& database)
{
    MuseumDocumentsWindow window(database, QDate::currentDate());
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}

} // namespace stock
