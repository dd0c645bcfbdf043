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
// which then stores nothing. Closing the window stops it too. The box below the
// preview makes the rows whose titles the register has new copies of those titles
// instead of skipping them, the preview following it.
class ImportWindow : public ui::Form {
public:
    ImportWindow(const Catalogue& catalogue, const RegisterBooks& register_, db::Database& database);

    // What became of the import once the window closed: nothing where the librarian
    // stored nothing, else the result; the failure that stopped it, if one did.
    const std::optional<StoreResult>& result() const { return m_result; }
    const std::optional<Failure>& failure() const { return m_failure; }

    ui::ListBox* elonezet = nullptr;
    QProgressBar* folyamat = nullptr;
    QCheckBox* ujPeldanyCheck = nullptr;
    ui::Button* betoltButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    void ujPeldanyCheckClick();
    void showPlan();
    void betoltButtonClick();
    void megsemButtonClick();
    bool progressed(qsizetype stored, qsizetype total);

    const Catalogue& m_catalogue;
    const RegisterBooks& m_register;
    db::Database& m_database;
    ImportPlan m_plan;
    bool m_storing = false;
    bool m_stopAsked = false;
    std::optional<StoreResult> m_result;
    std::optional<Failure> m_failure;
};

} // namespace bookimport
