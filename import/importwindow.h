#pragma once

#include "core/failure.h"
#include "import/storing.h"
#include "ui/form.h"

#include <optional>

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
struct NewNames;

// The preview of an import, shown modally: "Betöltés" stores the good rows, with a
// progress bar, "Mégsem" closes the window before and stops the storing during it,
// which then stores nothing. Closing the window stops it too.
class ImportWindow : public ui::Form {
public:
    ImportWindow(const Catalogue& catalogue, const NewNames& names, db::Database& database);

    // What became of the import once the window closed: nothing where the librarian
    // stored nothing, else the result; the failure that stopped it, if one did.
    const std::optional<StoreResult>& result() const { return m_result; }
    const std::optional<Failure>& failure() const { return m_failure; }

    ui::ListBox* elonezet = nullptr;
    QProgressBar* folyamat = nullptr;
    ui::Button* betoltButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    void betoltButtonClick();
    void megsemButtonClick();
    bool progressed(qsizetype stored, qsizetype total);

    const Catalogue& m_catalogue;
    db::Database& m_database;
    bool m_storing = false;
    bool m_stopAsked = false;
    std::optional<StoreResult> m_result;
    std::optional<Failure> m_failure;
};

} // namespace bookimport
