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
                 const QString& sourcePath);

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
    ImportPlan m_plan;
    bool m_storing = false;
    bool m_stopAsked = false;
    std::optional<StoreResult> m_result;
    std::optional<Failure> m_failure;
};

} // namespace bookimport
