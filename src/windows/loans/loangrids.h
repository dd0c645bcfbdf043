#pragma once

// The loans page's three grids: each row's last cell holds the id of its record.
namespace loanspage {

enum MemberColumn : int {
    MemberName = 0,
    MothersName = 1,
    MemberAddress = 2,
    MemberTelephone = 3,
    IdentityCard = 4,
    MemberId = 5,
};

enum BookColumn : int {
    BookTitle = 0,
    BookAuthor = 1,
    BookSecondAuthor = 2,
    BookPublisher = 3,
    BookYear = 4,
    BookId = 5,
};

// Every grid's records start under its captions' row.
constexpr int firstLoanRow = 1;

enum LoanColumn : int {
    LoanMember = 0,
    LoanBook = 1,
    LoanDue = 2,
    LoanId = 3,
};

} // namespace loanspage
