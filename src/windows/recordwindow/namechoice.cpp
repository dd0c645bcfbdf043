/*
 * Reads the author and publisher names from the database and ties a combo box's entries to their
 * ids. The list of ids runs parallel to the box's entries, so an index in one is an index in the
 * other; whatever adds to one must add to the other.
 */
#include "recordwindow/namechoice.h"

#include "db/database.h"
#include "db/query.h"
#include "ui/combobox.h"

#include <algorithm>

namespace recordwindow {

CatalogueNames CatalogueNames::read(db::Database& database, Catalogue catalogue)
{
    const bool authors = catalogue == Catalogue::Authors;
    db::Query query(QStringLiteral("nevvalasztas"), database.name());
    // Both queries name their columns azon and nev, so one loop reads either. The id settles the
    // order of equal names.
    query.add(authors
                  ? QStringLiteral("Select szerzoazon as azon, nev from tszerzo order by nev, szerzoazon")
                  : QStringLiteral("Select kiadazon as azon, kiadnev as nev from kiado order by kiadnev, kiadazon"));
    CatalogueNames read;
    for (query.open(); !query.eof(); query.next()) {
        read.ids.push_back(query.fieldInteger(QStringLiteral("azon")));
        read.names.append(query.fieldText(QStringLiteral("nev")));
    }
    query.close();
    return read;
}

NameChoice::NameChoice(ui::ComboBox& box, const CatalogueNames& names)
    : m_box(box)
{
    m_ids.reserve(names.ids.size() + 1);
    // The 0 stands beside the empty entry: ids 7 and 12 give {0, 7, 12}, and choose(12) selects
    // entry 2. Searches begin at the second element, so an id of 0 never matches the empty entry.
    m_ids.push_back(0);
    m_ids.insert(m_ids.end(), names.ids.begin(), names.ids.end());
    m_box.clear();
    m_box.addItem(QString());
    m_box.addItems(names.names);
    m_box.setEditable(false);
    m_box.setItemIndex(0);
    // activated comes only from the user's choice, not from setItemIndex(), so choose() does not
    // lose the unlisted id.
    m_chosenByHand = QObject::connect(&m_box, &QComboBox::activated, &m_box, [this] { m_unlisted.reset(); });
}

NameChoice::~NameChoice()
{
    // The connection's context is the box, which lives on; left connected, it would call a
    // destroyed object.
    QObject::disconnect(m_chosenByHand);
}

std::optional<std::int32_t> NameChoice::chosen() const
{
    const int index = m_box.itemIndex();
    if (index <= 0 || index >= int(m_ids.size()))
        return m_unlisted;
    return m_ids[std::size_t(index)];
}

QString NameChoice::chosenName() const
{
    return m_box.itemIndex() > 0 ? m_box.currentText() : QString();
}

void NameChoice::choose(std::optional<std::int32_t> id)
{
    const auto at = id ? std::find(m_ids.begin() + 1, m_ids.end(), *id) : m_ids.end();
    m_unlisted = at == m_ids.end() ? id : std::nullopt;
    m_box.setItemIndex(at == m_ids.end() ? 0 : int(at - m_ids.begin()));
}

QString NameChoice::nameOf(std::int32_t id) const
{
    const auto at = std::find(m_ids.begin() + 1, m_ids.end(), id);
    return at == m_ids.end() ? QString() : m_box.itemText(int(at - m_ids.begin()));
}

std::optional<std::int32_t> NameChoice::idOfName(const QString& name) const
{
    const QString sought = name.simplified();
    if (sought.isEmpty())
        return std::nullopt;
    for (std::size_t index = 1; index < m_ids.size(); ++index) {
        if (m_box.itemText(int(index)).simplified().compare(sought, Qt::CaseInsensitive) == 0)
            return m_ids[index];
    }
    return std::nullopt;
}

void NameChoice::offerNewName(std::int32_t standIn, const QString& name)
{
    if (std::find(m_ids.begin() + 1, m_ids.end(), standIn) != m_ids.end())
        return;
    m_ids.push_back(standIn);
    m_box.addItem(QStringLiteral("%1 (új)").arg(name));
}

} // namespace recordwindow
