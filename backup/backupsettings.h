#pragma once

// How many automatic backups the register keeps: the newest daily ones, and the
// first of each of the newest months. The user's own settings, kept between runs
// beside the loan period; a setting out of bounds is brought within them. Both at
// 0 turn the automatic backup off.
constexpr int usualDailyBackups = 14;
constexpr int mostDailyBackups = 365;
constexpr int usualMonthlyBackups = 12;
constexpr int mostMonthlyBackups = 120;

int dailyBackupsKept();
void setDailyBackupsKept(int count);
int monthlyBackupsKept();
void setMonthlyBackupsKept(int count);
