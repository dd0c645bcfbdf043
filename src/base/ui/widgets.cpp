#include "widgets.h"

#include "fonts.h"
#include "guard.h"

#include <QFontMetrics>
#include <QMouseEvent>

namespace ui {

Panel::Panel(QWidget* parent, const QString& name, Bounds bounds)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    place(*this, name, bounds);
}

namespace {

// Narrower than this the letters would no longer read as the design's font.
constexpr int narrowestStretch = 75;

QFont fittedFont(QFont font, const QString& caption, int width)
{
    int stretch = QFont::Unstretched;
    while (QFontMetrics(font).horizontalAdvance(caption) > width && stretch > narrowestStretch)
        font.setStretch(--stretch);
    return font;
}

} // namespace

Label::Label(QWidget* parent, const QString& name, Bounds bounds, const QString& caption, int fontPixelHeight)
    : QLabel(caption, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(*this, name, bounds);
    const QFont designed = fontPixelHeight > 0 ? designFont(fontPixelHeight) : font();
    const QFont fitted = fittedFont(designed, caption, bounds.width);
    if (fitted != font())
        setFont(fitted);
}

Edit::Edit(QWidget* parent, const QString& name, Bounds bounds, const QString& text)
    : QLineEdit(text, parent)
    , m_initialText(text)
{
    // A long text the program puts in shows from its beginning, as the platform's
    // edit does; what the user types keeps the cursor where the typing is.
    setCursorPosition(0);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!hasFocus())
            setCursorPosition(0);
    });
    place(*this, name, bounds);
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (m_onReturn)
            guarded(m_onReturn);
    });
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_onEdit)
            guarded(m_onEdit);
    });
}

void Edit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The initial text only says what the box is for: what the user types replaces it,
    // instead of being added to it.
    if (event->button() == Qt::LeftButton && !m_initialText.isEmpty() && text() == m_initialText)
        selectAll();
}

void Edit::onReturn(std::function<void()> handler)
{
    m_onReturn = std::move(handler);
}

void Edit::onEdit(std::function<void()> handler)
{
    m_onEdit = std::move(handler);
}

Button::Button(QWidget* parent, const QString& name, Bounds bounds, const QString& caption)
    : QPushButton(caption, parent)
{
    place(*this, name, bounds);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_onClick)
            guarded(m_onClick);
    });
}

void Button::onClick(std::function<void()> handler)
{
    m_onClick = std::move(handler);
}

} // namespace ui
