#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// The library's year in figures, as the national statistics ask for them, read from
// the register and the loans' history in one transaction. Dates count by the day.
namespace statistics {

// Copies and their value in whole forints; a copy of no known price adds nothing.
struct CopyCount {
    QString group;
    int copies = 0;
    std::int64_t value = 0;
};

struct CopyFigures {
    // One entry a source (or a reason), in the register's order, those of no copy too.
    std::vector<CopyCount> groups;
    int copies = 0;
    std::int64_t value = 0;
};

struct InstitutionCopies {
    QString institution;
    int copies = 0;
};

// The year's figures of each kind of document, as the national statistics form counts
// them: one group a document type (rules/cataloguerecord.h), in its order, those of no
// copy too; a copy or loan of a title deleted since counts under deletedTitle.
struct TypeFigures {
    CopyFigures stock;
    CopyFigures added;
    CopyFigures withdrawn;
    // The loans lent in the year; their value is none.
    CopyFigures loans;
};

// The group of a copy or loan whose title is no longer in the register.
QString deletedTitle();

struct TitleLoans {
    std::int32_t book = 0;
    QString title;
    QString author;
    int loans = 0;
};

struct YearFigures {
    int year = 0;
    // On 31 December: every copy come in by then and not withdrawn by then. A copy of
    // no known accession date counts as held from the start (undatedCopies of them).
    CopyFigures stock;
    int undatedCopies = 0;
    // Come in during the year, by source.
    CopyFigures added;
    // Withdrawn on a list dated in the year, by reason, at their value on the list.
    CopyFigures withdrawn;

    // Registered by 31 December; a member of no known joining date (undatedMembers of
    // them) counts as registered from the start.
    int members = 0;
    int undatedMembers = 0;
    int newMembers = 0;
    // Borrowed at least once in the year.
    int activeMembers = 0;

    // The same copies and the year's loans, by document type.
    TypeFigures byType;

    // The loans lent in the year, given back or not yet.
    int loans = 0;
    int extendedLoans = 0;
    // Given back after their due date (the loan period after the day lent, or the date
    // extended to).
    int lateReturns = 0;
    int stillOut = 0;
    // The days from lending to return of those given back; none where none was.
    std::optional<double> averageDays;

    // Loans lent in each month of the year, and of the year before.
    std::array<int, 12> loansByMonth{};
    std::array<int, 12> loansByMonthBefore{};
    // The titles lent most in the year, the most first (ties by the title's id).
    std::vector<TitleLoans> mostLent;

    // The copies read in the reading room during the year, each use once.
    int readingRoomUses = 0;
    // Out on an exhibition loan on 31 December, by institution: of the stock, but on
    // no shelf of the library.
    std::vector<InstitutionCopies> onExhibition;

    // The reservations made in the year, and those fulfilled in it (lent to the member
    // who waited), whenever made.
    int reservationsMade = 0;
    int reservationsFulfilled = 0;
};

// How many of the most lent titles the figures list.
constexpr int mostLentListed = 100;

// The figures of the year; loanPeriod is the days a loan may be kept unextended.
YearFigures yearFigures(db::Database& database, int year, int loanPeriod);

// The statements the figures are read by, in their order, each with its values by
// name (an int binds as an integer, anything else as text): for the benchmark, which
// times them alone.
struct FigureStatement {
    QString text;
    QVariantMap values;
};
std::vector<FigureStatement> figureStatements(int year);

} // namespace statistics
