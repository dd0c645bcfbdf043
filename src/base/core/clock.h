#pragma once

#include <QDate>

// Today's date as the program reckons with it: this computer's local date, unless a
// test has fixed one.
namespace wallclock {

QDate today();

// Fixes today's date for the object's lifetime, for tests; the computer's date comes
// back after.
class FixedToday {
public:
    explicit FixedToday(QDate date);
    ~FixedToday();
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

    void set(QDate date);
};

} // namespace wallclock
