#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace db {
class Database;
class Query;
} // namespace db

// Withdrawal lists: the only way a copy leaves the stock. A list is numbered per year
// ("2027/1"), dated, and closed once printed; a closed list never changes, so that a
// mistake is mended by a note on a new list and the original stays readable. A
// withdrawn copy keeps its row in the copies, for the inventory book, and is never
// lent again. Each rule runs in one transaction.
namespace rules {

// The reasons a copy may leave the stock, as the register keeps them.
const QStringList& withdrawalReasons();
// The one reason that takes a copy on loan: its borrower lost it and paid for it.
QString lostByReaderReason();
// The reason of the copies a closed stock check found missing.
QString shortageReason();

// "2027/1": a list's year and its number within the year.
QString withdrawalListLabel(int year, int number);

namespace withdrawal {
struct Created {
    std::int32_t list = 0;
    QString label;
};
struct Withdrawn {
    std::int32_t copy = 0;
    // The loan the copy was on, now closed into the history.
    bool loanClosed = false;
};
struct Removed { };
struct Closed { };
struct ListGone { };
struct ListClosed {
    QString label;
};
struct UnknownNumber {
    std::int32_t number = 0;
};
struct WithdrawnAlready {
    QString label;
};
// On loan, withdrawn for another reason than its loss by the borrower.
struct OnLoan {
    QString holder;
};
// A museum-grade document, put on a list only where the librarian confirmed it as such.
struct MuseumGrade {
    QString ground;
};
// Out on an exhibition loan: it leaves the stock only once it is back.
struct OnExhibition {
    QString institution;
};
struct NotOnList { };
struct EmptyList { };
// The list is not what was printed: a copy came onto it or left it meanwhile.
struct ChangedSincePrinted { };
struct Refused {
    QString reason;
};
} // namespace withdrawal

using NewListOutcome = std::variant<withdrawal::Created>;
using WithdrawOutcome = std::variant<withdrawal::Withdrawn, withdrawal::ListGone, withdrawal::ListClosed,
                                     withdrawal::UnknownNumber, withdrawal::WithdrawnAlready, withdrawal::OnLoan,
                                     withdrawal::Refused, withdrawal::MuseumGrade, withdrawal::OnExhibition>;
using RemoveWithdrawnOutcome =
    std::variant<withdrawal::Removed, withdrawal::ListGone, withdrawal::ListClosed, withdrawal::NotOnList>;
using CloseListOutcome = std::variant<withdrawal::Closed, withdrawal::ListGone, withdrawal::ListClosed,
                                      withdrawal::EmptyList, withdrawal::ChangedSincePrinted>;

// A new open list dated the day given, numbered next in its year; the note mends an
// earlier list where it says so.
NewListOutcome newWithdrawalList(db::Database& database, QDate date, const QString& note);

// The same inside a transaction the caller holds (query on its connection).
withdrawal::Created newWithdrawalListWithin(db::Query& query, QDate date, const QString& note);

// The copy with the inventory number onto the open list, with its reason and its
// price as its value. A copy on loan goes only as lost by its borrower, which closes
// its loan into the history in the same transaction. A museum-grade document is
// refused as such until the librarian confirms its withdrawal by its own question.
enum class MuseumGradeWithdrawal { Refused, Confirmed };
WithdrawOutcome withdrawCopy(db::Database& database, std::int32_t list, std::int32_t number, const QString& reason,
                             MuseumGradeWithdrawal museumGrade = MuseumGradeWithdrawal::Refused);

// A copy put on an open list by mistake back into the stock.
RemoveWithdrawnOutcome removeFromWithdrawalList(db::Database& database, std::int32_t list, std::int32_t number);

struct WithdrawnCopy;

// Closes the list once its document is written, the copies given being those it
// printed: a list changed since is left open, to be printed again. Each copy's number,
// title, shelf mark and value are kept with the list as they are now, so that the
// closed list reads as it was printed whatever becomes of the copy.
CloseListOutcome closeWithdrawalList(db::Database& database, std::int32_t list,
                                     const std::vector<WithdrawnCopy>& printed);

struct WithdrawalList {
    std::int32_t id = 0;
    QString label;
    QDate date;
    bool closed = false;
    QString note;
    int copies = 0;
    // Whole forints; copies of no known price add nothing.
    std::int64_t totalValue = 0;
};

// Every list, the newest first.
std::vector<WithdrawalList> withdrawalLists(db::Database& database);
std::optional<WithdrawalList> withdrawalList(db::Database& database, std::int32_t list);

struct WithdrawnCopy {
    std::int32_t number = 0;
    QString title;
    QString shelfMark;
    QString reason;
    std::optional<std::int32_t> value;

    friend bool operator==(const WithdrawnCopy&, const WithdrawnCopy&) = default;
};

// The copies of a list in the order of their inventory numbers: an open list's as the
// copies are now, a closed list's as they were when it closed.
std::vector<WithdrawnCopy> withdrawnCopies(db::Database& database, std::int32_t list);

} // namespace rules
