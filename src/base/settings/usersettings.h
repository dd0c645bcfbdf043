#pragma once

#include <QString>

// The user's own settings, kept between runs for this user on this computer
// (~/.config/vendira/vendira.conf). Every window reads them here; the settings window
// changes them. A value out of its bounds is brought within them when it is read.

// How many days a loan may last before it is overdue.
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

// Whether a member who keeps a book past its due day is refused a new loan; either way
// the desk is told of the overdue books at lending. Not refused at first.
bool refusesMembersWithOverdue();
void setRefusesMembersWithOverdue(bool refuses);

// An extension is refused once a loan was extended this many times, or once it is
// overdue by more than this many days; 0, the usual, sets no limit.
constexpr int mostExtensionLimit = 99;
int extensionLimit();
void setExtensionLimit(int extensions);
int extensionOverdueLimit();
void setExtensionOverdueLimit(int days);

// How many days a returned copy is held for the member who reserved it, after the
// day it came back.
constexpr int shortestPickupDays = 1;
constexpr int longestPickupDays = 60;
constexpr int usualPickupDays = 7;
int pickupDays();
void setPickupDays(int days);

// The library's name and address, which head the reminder letters; empty at first.
QString libraryName();
void setLibraryName(const QString& name);
QString libraryAddress();
void setLibraryAddress(const QString& address);

// How many automatic backups the register keeps: the newest daily ones, and the
// first of each of the newest months. Both at 0 turn the automatic backup off.
constexpr int usualDailyBackups = 14;
constexpr int mostDailyBackups = 365;
constexpr int usualMonthlyBackups = 12;
constexpr int mostMonthlyBackups = 120;

int keptDailyBackups();
void setKeptDailyBackups(int count);
int keptMonthlyBackups();
void setKeptMonthlyBackups(int count);

// After how many days a loan given back loses its member in the loans' history; 0,
// the usual, keeps the history whole.
constexpr int longestHistoryDays = 3650;
int historyAnonymisationDays();
void setHistoryAnonymisationDays(int days);

// How many months after its last day an ended membership is listed among "Lejárt
// tagságok".
constexpr int mostExpiredMembershipMonths = 120;
constexpr int usualExpiredMembershipMonths = 12;
int expiredMembershipMonths();
void setExpiredMembershipMonths(int months);
