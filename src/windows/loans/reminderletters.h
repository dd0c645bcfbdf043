#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

// A book a member has kept past its due date.
struct OverdueBook {
    QString title;
    // The copy's inventory number, which the member finds on its label; none for a
    // loan of a title alone.
    std::optional<std::int32_t> number;
    QDate lent; // invalid for a loan never dated but extended
    QDate due;
    int daysOverdue = 0;
};

// One letter: whom it goes to and the books they are asked to bring back.
struct Reminder {
    QString member;
    QString address;
    std::vector<OverdueBook> books;
};

// The letters as one document, one page each: the library's name and address, the
// date, the member's name and address, the books with their inventory numbers, dates
// and days overdue,
// and a closing line. Every text from the register is shown as written, never read as
// markup.
QString reminderLettersHtml(const QString& library, const QString& libraryAddress, QDate today,
                            const std::vector<Reminder>& reminders);

// Prints the letters on the printer, or into the PDF file, the user chooses; nothing
// when the user cancels.
void printReminderLetters(QWidget* parent, const QString& html);
