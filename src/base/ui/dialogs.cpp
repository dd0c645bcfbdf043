#include "dialogs.h"

#include "application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

// Null means real boxes are shown. It is not owned here; AnswererScope sets and restores it.
Answerer* currentAnswerer = nullptr;

std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    // No parent: a box without one is centred on the screen, not on a window.
    auto box = std::make_unique<QMessageBox>(icon, title, text, QMessageBox::NoButton);
    box->setWindowModality(Qt::ApplicationModal);
    // Messages may carry any characters: as plain text, a "<" in one is shown as it stands and not
    // read as markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

std::unique_ptr<QMessageBox> makeOkBox(QMessageBox::Icon icon, const QString& text)
{
    auto box = makeBox(icon, Application::title(), text);
    QPushButton* ok = box->addButton(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    box->setDefaultButton(ok);
    // With OK as the escape button too, Escape and the close box end the box just as a click does.
    box->setEscapeButton(ok);
    return box;
}

// Eats Enter and Return on their way to the box or any of its buttons.
class EnterEater : public QObject {
public:
    // The box owns the filter, so it goes with the box, and Qt then drops it from the
    // application's filters.
    explicit EnterEater(QMessageBox& box)
        : QObject(&box)
        , m_box(box)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt offers a key as a ShortcutOverride before it sends the KeyPress, so both are checked.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // A filter on the application sees events for every object, also ones that are not
        // widgets. Only keys bound for this box or something inside it are eaten; Enter elsewhere
        // passes.
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && (widget == &m_box || m_box.isAncestorOf(widget));
    }

private:
    QMessageBox& m_box;
};

} // namespace

QString errorText(const QString& message)
{
    // Compared by character code: "Hiba" becomes "Hiba." and "Hiba?" becomes "Hiba?.", while a
    // message ending in "." or "!" stays as it is, and so does an empty one.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

std::unique_ptr<QMessageBox> makeQuestionBox(const QString& message)
{
    auto box = makeBox(QMessageBox::Question, QStringLiteral("Confirm"), message);
    QPushButton* yes = box->addButton(QMessageBox::Yes);
    yes->setText(QStringLiteral("&Yes"));
    QPushButton* no = box->addButton(QMessageBox::No);
    no->setText(QStringLiteral("&No"));
    box->setDefaultButton(yes);
    // The escape button is also the close box's answer.
    box->setEscapeButton(no);
    return box;
}

std::unique_ptr<QMessageBox> makeNoticeBox(const QString& message)
{
    return makeOkBox(QMessageBox::NoIcon, message);
}

std::unique_ptr<QMessageBox> makeErrorBox(const QString& message)
{
    return makeOkBox(QMessageBox::Critical, errorText(message));
}

namespace {

// No button takes Enter, and Enter on its way to the box is eaten.
void ignoreEnter(QMessageBox& box)
{
    // This must come after the buttons are added, since only those already in the box are found
    // below. Auto-default is cleared as well, because a dialog without a default button would
    // otherwise let such a button take Enter.
    box.setDefaultButton(static_cast<QPushButton*>(nullptr));
    const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    for (QPushButton* button : buttons)
        button->setAutoDefault(false);
    // On the application: a key goes to the widget with the focus, a button of the box.
    qApp->installEventFilter(new EnterEater(box));
}

} // namespace

std::unique_ptr<QMessageBox> makeQuestionBoxPastScanner(const QString& message)
{
    auto box = makeQuestionBox(message);
    ignoreEnter(*box);
    return box;
}

std::unique_ptr<QMessageBox> makeErrorBoxPastScanner(const QString& message)
{
    auto box = makeErrorBox(message);
    ignoreEnter(*box);
    return box;
}

std::unique_ptr<QMessageBox> makeUnsavedBox(const QString& message)
{
    auto box = makeBox(QMessageBox::Question, QStringLiteral("Confirm"), message);
    QPushButton* save = box->addButton(QMessageBox::Save);
    save->setText(QStringLiteral("&Ment"));
    box->addButton(QMessageBox::Discard)->setText(QStringLiteral("&Elvet"));
    QPushButton* stay = box->addButton(QMessageBox::Cancel);
    stay->setText(QStringLiteral("Ma&rad"));
    box->setDefaultButton(save);
    // Escape and the close box stay: nothing typed is lost by a slip.
    box->setEscapeButton(stay);
    return box;
}

UnsavedChoice askAboutUnsaved(const QString& message)
{
    if (currentAnswerer)
        return currentAnswerer->unsaved(message);
    const auto box = makeUnsavedBox(message);
    box->exec();
    if (box->clickedButton() == box->button(QMessageBox::Save))
        return UnsavedChoice::Save;
    if (box->clickedButton() == box->button(QMessageBox::Discard))
        return UnsavedChoice::Drop;
    // Whatever is neither Save nor Discard counts as staying, so a box closed in some other way
    // loses no edit.
    return UnsavedChoice::Stay;
}

bool askQuestion(const QString& message)
{
    if (currentAnswerer)
        return currentAnswerer->question(message);
    const auto box = makeQuestionBox(message);
    box->exec();
    return box->clickedButton() == box->button(QMessageBox::Yes);
}

void showNotice(const QString& message)
{
    if (currentAnswerer)
        return currentAnswerer->notice(message);
    makeNoticeBox(message)->exec();
}

void showError(const QString& message)
{
    if (currentAnswerer)
        return currentAnswerer->error(message);
    makeErrorBox(message)->exec();
}

void showErrorPastScanner(const QString& message)
{
    // An answerer gets the same call as for a plain error; only the real box treats Enter
    // differently.
    if (currentAnswerer)
        return currentAnswerer->error(message);
    makeErrorBoxPastScanner(message)->exec();
}

bool askQuestionPastScanner(const QString& message)
{
    if (currentAnswerer)
        return currentAnswerer->question(message);
    const auto box = makeQuestionBoxPastScanner(message);
    box->exec();
    return box->clickedButton() == box->button(QMessageBox::Yes);
}

AnswererScope::AnswererScope(Answerer& answerer)
    : m_previous(currentAnswerer)
{
    // The answerer is kept by address and must outlive the scope. Nested scopes have to end in
    // reverse order, as local objects do, for each to put back the right one.
    currentAnswerer = &answerer;
}

AnswererScope::~AnswererScope()
{
    currentAnswerer = m_previous;
}

} // namespace ui
