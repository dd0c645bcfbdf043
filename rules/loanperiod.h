#pragma once

#include <QString>

// How many days a loan may last before it is overdue: the user's own setting, kept
// between runs.
constexpr int shortestLoanPeriod = 1;
constexpr int longestLoanPeriod = 365;
constexpr int usualLoanPeriod = 30;

// The period set, or the usual one; a setting out of bounds is brought within them.
int loanPeriod();
void setLoanPeriod(int days);

// How many books one member may have at a time; 0, the usual, sets no limit.
constexpr int largestLoanLimit = 999;
int loanLimit();
void setLoanLimit(int books);

// The library's name and address, which head the reminder letters; empty at first.
QString libraryName();
void setLibraryName(const QString& name);
QString libraryAddress();
void setLibraryAddress(const QString& address);
