#pragma once

#include "mail/smtpsender.h"
#include "notices/duenotices.h"
#include "ui/form.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <thread>
#include <vector>

class QLabel;
class QProgressBar;
class QTreeWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
class Edit;
} // namespace ui

// "Értesítések küldése": the e-mail notices due today, each with its member, address,
// book and day, and why it failed when last tried. "Küldés" sends them on a
// confirmation, off the window's thread, with a progress bar; "Leállítás" stops after
// the letter on its way, and what was sent stays sent. Each letter is recorded as it
// comes back.
class NoticesWindow : public ui::Form {
public:
    NoticesWindow(db::Database& database, QDate today);
    ~NoticesWindow() override;

    QTreeWidget* ertesitesek = nullptr;
    QLabel* jelszoLabel = nullptr;
    ui::Edit* jelszo = nullptr;
    QProgressBar* folyamat = nullptr;
    ui::Button* kuldesButton = nullptr;
    ui::Button* leallitasButton = nullptr;
    ui::Button* bezarButton = nullptr;

    void fill();
    // At start, where the settings say so: the notices due sent at once, without the
    // question, where there are some and the server and its password are known.
    bool startsSendingUnasked();

private:
    // The server as set, with its password; none, told where tells, while either is
    // missing.
    std::optional<mail::Server> serverToSendBy(bool tells);
    void kuldesButtonClick();
    void startSending(const mail::Server& server);
    void taken(std::size_t index, bool delivered, const QString& answer);
    void finishSending();

    db::Database& m_database;
    QDate m_today;
    std::vector<notices::DueNotice> m_due;
    int m_sent = 0;
    int m_failed = 0;
    std::jthread m_sending;
};

void showNotices(QWidget* parent, db::Database& database);
