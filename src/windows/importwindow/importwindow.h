#pragma once

#include "core/failure.h"
#include "import/importplan.h"
#include "import/storing.h"
#include "ui/form.h"

#include <optional>

class QCheckBox;
class QProgressBar;

namespace db {
class Database;
}

namespace ui {
class Button;
class ListBox;
} // namespace ui

namespace bookimport {

struct Catalogue;
struct RegisterBooks;

// Where the catalogue came from, as the window tells it: a CSV file, whose rows left
// out can be saved to mend, or another kind (MARC records), which names its own bad
// records and writes its titles' further areas as they are stored.
struct ImportSource {
    QString caption = QStringLiteral("Betöltés CSV-ből");
    // In place of the preview's first line (the file's encoding and separator); none
    // keeps it.
    QString firstLine;
    // After the preview.
    QStringList closingLines;
    bool rowsCanBeSaved = true;
    TitleExtras extras;
};

// The preview of an import, shown modally: "Betöltés" stores the good rows, with a
// progress bar, "Mégsem" closes the window before and stops the storing during it,
// which then stores nothing. Closing the window stops it too. The boxes below the
// preview make the rows whose titles the register has new copies of those titles
// instead of skipping them, and the names the preview lists as similar to the
// register's the register's own, the preview following each. "Hibás sorok mentése…"
// saves the rows left out, with their reasons, as a CSV file to mend and import again.
class ImportWindow : public ui::Form {
public:
    ImportWindow(const Catalogue& catalogue, const RegisterBooks& register_, db::Database& database,
                 const QString& sourcePath, ImportSource source = {});

    // What became of the import once the window closed: nothing where the librarian
    // stored nothing, else the result; the failure that stopped it, if one did.
    const std::optional<StoreResult>& result() const { return m_result; }
    const std::optional<Failure>& failure() const { return m_failure; }

    ui::ListBox* elonezet = nullptr;
    QProgressBar* folyamat = nullptr;
    QCheckBox* ujPeldanyCheck = nullptr;
    QCheckBox* osszevonCheck = nullptr;
    ui::Button* hibasMentesButton = nullptr;
    ui::Button* betoltButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    // Either box changed: the plan worked out again as they say.
    void planAgain();
    void hibasMentesButtonClick();
    void showPlan();
    void betoltButtonClick();
    void megsemButtonClick();
    bool progressed(qsizetype stored, qsizetype total);

    const Catalogue& m_catalogue;
    const RegisterBooks& m_register;
    db::Database& m_database;
    const QString m_sourcePath;
    const ImportSource m_source;
    ImportPlan m_plan;
    bool m_storing = false;
    bool m_stopAsked = false;
    std::optional<StoreResult> m_result;
    std::optional<Failure> m_failure;
};

// Shows the catalogue read from the file at the path in the window, and tells what became of it: what was stored, or that nothing was; a failure that
// stopped the storing is thrown.
void runImport(const Catalogue& catalogue, const QString& path, const ImportSource& source = {});

} // namespace bookimport
