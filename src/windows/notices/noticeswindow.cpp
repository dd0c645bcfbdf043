/*
 * Lists the day's due e-mail notices and mails them from a worker thread, while the database and
 * the controls stay with the window's thread. fill() reads the notices into m_due, and
 * startSending() turns them into letters that each carry their index in m_due. The worker posts
 * each answer back to taken(), which records it under that index, and finally posts
 * finishSending(), which joins the thread and fills the list again. The indexes hold only while
 * m_due stays as it was when the letters were built, so the list must not be refilled during a
 * sending.
 */
#include "notices/noticeswindow.h"

#include "core/clock.h"
#include "mail/smtpsender.h"
#include "notices/noticesending.h"
#include "notices/noticetext.h"
#include "rules/loandates.h"
#include "settings/mailpassword.h"
#include "settings/mailsettings.h"
#include "settings/usersettings.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

// The order is that of the header labels set in the constructor; a column added or moved here has
// to be moved there too.
enum Column { KindColumn, MemberColumn, AddressColumn, BookColumn, DayColumn, FailureColumn };

// The stage of an overdue notice goes into the text as a number of days: stage 14 reads
// "felszólítás (14 nap)".
QString kindText(const notices::DueNotice& notice)
{
    switch (notice.kind) {
    case notices::Kind::Held:
        return QStringLiteral("félretett példány");
    case notices::Kind::DueSoon:
        return QStringLiteral("lejárat előtt");
    case notices::Kind::Overdue:
        return QStringLiteral("felszólítás (%1 nap)").arg(notice.stage);
    }
    return {};
}

// Sorts the day by the day, the rest by their texts.
class NoticeItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // The day column compares the QDate that fill() stores under Qt::UserRole, since the shown
    // text need not sort in calendar order. An item outside a tree has no sort column and compares
    // by its kind.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : KindColumn;
        if (column == DayColumn)
            return data(column, Qt::UserRole).toDate() < other.data(column, Qt::UserRole).toDate();
        return QTreeWidgetItem::operator<(other);
    }
};

// The settings are read anew on each call, so a refill goes by the values of that moment, while
// the day stays the one passed in.
notices::NoticeRule todaysRule(QDate today)
{
    return {today, loanPeriod(), daysBeforeDue(), overdueStages()};
}

} // namespace

NoticesWindow::NoticesWindow(db::Database& database, QDate today)
    : ui::Form(QStringLiteral("ErtesitesekForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_today(today)
{
    setCaption(QStringLiteral("Értesítések küldése"));
    setOuterBounds({160, 120, 720, 420});
    setSizeable(true);

    ertesitesek = new QTreeWidget(this);
    ui::place(*ertesitesek, QStringLiteral("ertesitesek"), {8, 8, 696, 300});
    ertesitesek->setRootIsDecorated(false);
    ertesitesek->setHeaderLabels({QStringLiteral("Fajta"), QStringLiteral("Tag"), QStringLiteral("E-mail cím"),
                                  QStringLiteral("Könyv"), QStringLiteral("Határnap"),
                                  QStringLiteral("Legutóbbi hiba")});
    ertesitesek->setSortingEnabled(true);
    ertesitesek->sortByColumn(MemberColumn, Qt::AscendingOrder);
    jelszoLabel =
        new ui::Label(this, QStringLiteral("jelszoLabel"), {8, 318, 160, 17}, QStringLiteral("A levelezés &jelszava:"));
    jelszo = new ui::Edit(this, QStringLiteral("jelszo"), {170, 314, 200, 21}, QString());
    jelszo->setEchoMode(QLineEdit::Password);
    jelszoLabel->setBuddy(jelszo);
    folyamat = new QProgressBar(this);
    ui::place(*folyamat, QStringLiteral("folyamat"), {8, 344, 696, 17});
    folyamat->setValue(0);
    kuldesButton = new ui::Button(this, QStringLiteral("kuldesButton"), {8, 370, 110, 25}, QStringLiteral("&Küldés"));
    kuldesButton->onClick([this] { kuldesButtonClick(); });
    leallitasButton =
        new ui::Button(this, QStringLiteral("leallitasButton"), {126, 370, 110, 25}, QStringLiteral("&Leállítás"));
    // This only asks: the worker looks at the request before each letter, so one already being
    // sent is finished and its answer still arrives.
    leallitasButton->onClick([this] { m_sending.request_stop(); });
    leallitasButton->setEnabled(false);
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {594, 370, 110, 25}, QStringLiteral("Bezár"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    // The list grows with the window; the rest stays below it.
    auto* const layout = new QGridLayout(this);
    layout->addWidget(ertesitesek, 0, 0);
    auto* const password = new QHBoxLayout;
    password->addWidget(jelszoLabel);
    password->addWidget(jelszo);
    password->addStretch();
    layout->addLayout(password, 1, 0);
    layout->addWidget(folyamat, 2, 0);
    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(kuldesButton);
    buttons->addWidget(leallitasButton);
    buttons->addStretch();
    buttons->addWidget(bezarButton);
    layout->addLayout(buttons, 3, 0);

    ui::setTabOrder({ertesitesek, jelszo, kuldesButton, leallitasButton, bezarButton});
    // Comes last, as it writes to the list, the password row, the send button and the progress bar
    // created above.
    fill();
}

// Closed while sending, the window lets the letter on its way finish; its answer,
// queued to a window gone, is not recorded.
NoticesWindow::~NoticesWindow() = default;

// Replaces m_due and builds the rows from it. Sorting moves only the rows, never m_due, so an
// index into m_due does not depend on the order shown.
void NoticesWindow::fill()
{
    m_due = notices::dueNotices(m_database, todaysRule(m_today), notices::FailedToday::Included);
    // With sorting on, rows could be moved about while their texts are still being set; turning it
    // on again below sorts them once.
    ertesitesek->setSortingEnabled(false);
    ertesitesek->clear();
    for (std::size_t index = 0; index < m_due.size(); ++index) {
        const notices::DueNotice& notice = m_due[index];
        auto* const item = new NoticeItem(ertesitesek);
        item->setText(KindColumn, kindText(notice));
        item->setText(MemberColumn, notice.name);
        item->setText(AddressColumn, notice.address);
        item->setText(BookColumn, notice.title);
        item->setText(DayColumn, loanDateText(notice.day));
        item->setData(DayColumn, Qt::UserRole, notice.day);
        item->setText(FailureColumn, notice.lastFailure);
    }
    ertesitesek->setSortingEnabled(true);
    ertesitesek->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QString login = mailServer().login;
    // A server without a login needs no password, so the password row shows only for a login whose
    // password is not found.
    const bool passwordKnown = login.isEmpty() || mailpassword::find(login).has_value();
    jelszoLabel->setVisible(!passwordKnown);
    jelszo->setVisible(!passwordKnown);
    kuldesButton->setEnabled(!m_due.empty());
    // The upper end is at least 1, because a QProgressBar with the range 0 to 0 shows a busy
    // animation instead of an empty bar.
    folyamat->setRange(0, int(std::max<std::size_t>(m_due.size(), 1)));
    folyamat->setValue(0);
}

// Checks the host and the sender's address first, then the password. With tells false it gives up
// silently, which the unasked start relies on.
std::optional<mail::Server> NoticesWindow::serverToSendBy(bool tells)
{
    mail::Server server = mailServer();
    if (server.host.isEmpty() || !mail::isPlainAddress(senderAddress())) {
        if (tells)
            ui::showNotice(QStringLiteral("Állítsa be a levelezőkiszolgálót és a feladó e-mail címét "
                                          "a Beállítások ablak „E-mail…” gombjával!"));
        return std::nullopt;
    }
    if (!server.login.isEmpty()) {
        if (!jelszo->text().isEmpty())
            mailpassword::keep(server.login, jelszo->text());
        // Looked up after the typed text is kept, so a password just entered and one kept earlier
        // take the same path.
        const std::optional<QString> password = mailpassword::find(server.login);
        if (!password) {
            if (tells) {
                jelszo->setFocus();
                ui::showNotice(QStringLiteral("Adja meg a levelezőkiszolgáló jelszavát!"));
            }
            return std::nullopt;
        }
        server.password = *password;
    }
    return server;
}

void NoticesWindow::kuldesButtonClick()
{
    const std::optional<mail::Server> server = serverToSendBy(true);
    if (!server || !ui::askQuestion(QStringLiteral("Elküld %1 értesítést?").arg(m_due.size())))
        return;
    startSending(*server);
}

// True means the sending is already running; the caller then has to show the window, whose event
// loop takes in the queued answers.
bool NoticesWindow::startsSendingUnasked()
{
    const std::optional<mail::Server> server = m_due.empty() ? std::nullopt : serverToSendBy(false);
    if (server)
        startSending(*server);
    return server.has_value();
}

void NoticesWindow::startSending(const mail::Server& server)
{
    // The library's data and all the letters are made here, before the thread starts, so the
    // worker reads neither settings nor database.
    const notices::Library library{libraryName(), libraryAddress(), senderAddress()};
    std::vector<std::pair<std::size_t, mail::Message>> letters;
    // A notice sent since the list was filled is skipped, but the others keep their index: of
    // three notices with the second already sent, the letters carry 0 and 2, and the bar runs to
    // 2.
    for (std::size_t index = 0; index < m_due.size(); ++index) {
        if (!notices::sentAlready(m_database, m_due[index]))
            letters.emplace_back(index, notices::noticeMessage(m_due[index], library, m_today));
    }
    m_sent = 0;
    m_failed = 0;
    kuldesButton->setEnabled(false);
    bezarButton->setEnabled(false);
    setClosesOnEscape(false);
    leallitasButton->setEnabled(true);
    folyamat->setRange(0, int(std::max<std::size_t>(letters.size(), 1)));
    folyamat->setValue(0);
    QPointer<NoticesWindow> window(this);
    // The thread works on its own copies of server and letters. Each run gets a new stop state, so
    // an earlier stop does not carry over. m_sending is the window's last member and so is
    // destroyed first: its destructor requests a stop and joins while the other members still
    // exist.
    m_sending = std::jthread([window, server, letters](const std::stop_token& stop) {
        mail::SmtpSender smtp(server);
        for (const auto& [index, letter] : letters) {
            if (stop.stop_requested())
                break;
            const mail::Delivery delivery = smtp.send(letter);
            const bool delivered = std::holds_alternative<mail::Delivered>(delivery);
            const QString answer = std::visit([](const auto& told) { return told.answer; }, delivery);
            if (!window)
                return;
            // Queued to the window's thread, which records it; dropped where the window
            // is gone by then.
            QMetaObject::invokeMethod(
                window.get(), [window, index, delivered, answer] { window->taken(index, delivered, answer); },
                Qt::QueuedConnection);
        }
        // Posted after a stop as well as after the last letter. Queued calls to one object run in
        // the order posted, so every taken() comes before it.
        QMetaObject::invokeMethod(
            window.get(), [window] { window->finishSending(); }, Qt::QueuedConnection);
    });
}

void NoticesWindow::taken(std::size_t index, bool delivered, const QString& answer)
{
    const mail::Delivery delivery =
        delivered ? mail::Delivery(mail::Delivered{answer}) : mail::Delivery(mail::Undelivered{answer});
    // Queued from the sending thread, past every handler's guard: a register gone is
    // told here, and the letters after it are still counted.
    ui::guarded([&] { notices::recordDelivery(m_database, m_due.at(index), delivery, m_today); });
    // Counts by the server's answer, even when recording it failed; the conditional picks which of
    // the two counters is raised.
    ++(delivered ? m_sent : m_failed);
    folyamat->setValue(folyamat->value() + 1);
}

void NoticesWindow::finishSending()
{
    // Posting this call was the worker's last step, so the wait is short.
    m_sending.join();
    leallitasButton->setEnabled(false);
    bezarButton->setEnabled(true);
    setClosesOnEscape(true);
    // Also enables the send button again if notices remain due, and brings in the failures just
    // recorded.
    ui::guarded([this] { fill(); });
    // Letters left unsent by a stop are in neither count: five letters stopped after three, one of
    // them failed, give 2 sent and 1 failed.
    QString told = QStringLiteral("Elküldött értesítések: %1.").arg(m_sent);
    if (m_failed > 0)
        told += QStringLiteral("\nSikertelen: %1; a hibát a lista mutatja, a program holnap újra megpróbálja.")
                    .arg(m_failed);
    ui::showNotice(told);
}

void showNotices(QWidget* parent, db::Database& database)
{
    NoticesWindow window(database, wallclock::today());
    // The flags are passed along because QWidget::setParent with a parent alone resets them, which
    // would make the dialog an embedded child.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}
