#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace ui {
class ComboBox;
}

namespace recordwindow {

// A catalogue's names in order, each with its id, read once for every box that offers them.
struct CatalogueNames {
    enum class Catalogue { Authors, Publishers };

    static CatalogueNames read(db::Database& database, Catalogue catalogue);

    std::vector<std::int32_t> ids;
    QStringList names;
};

// A choice of one author or publisher by name, its first entry empty for none: the
// catalogues are a few thousand names at most, so the box holds them all.
class NameChoice {
public:
    NameChoice(ui::ComboBox& box, const CatalogueNames& names);
    // The box outlives the choice where the names are read anew: it no longer calls it.
    ~NameChoice();
    NameChoice(const NameChoice&) = delete;
    NameChoice& operator=(const NameChoice&) = delete;

    std::optional<std::int32_t> chosen() const;
    QString chosenName() const;
    // Selects the name of the id; none, or an id the catalogue lacks, selects none. An
    // id it lacks (the register's -1 or 0 for none, or a deleted name's) stays the
    // choice until the librarian chooses in the box, so that a save changes nothing
    // the librarian did not.
    void choose(std::optional<std::int32_t> id);
    QString nameOf(std::int32_t id) const;
    // The id of the name as another catalogue spells it: spaces and case aside (Hungarian
    // letters with their accents kept); none where the catalogue lacks it.
    std::optional<std::int32_t> idOfName(const QString& name) const;
    // A name a taken record gives that the catalogue lacks, offered under its stand-in
    // id and marked new: the record's save adds it (rules/takenrecord.h).
    void offerNewName(std::int32_t standIn, const QString& name);

private:
    ui::ComboBox& m_box;
    std::vector<std::int32_t> m_ids;
    std::optional<std::int32_t> m_unlisted;
    QMetaObject::Connection m_chosenByHand;
};

} // namespace recordwindow
