/*
 * Each box is logged first; a question or an unsaved edit then takes the next answer from the
 * queue, while notices and errors take none. When the queue is empty the running test is marked
 * failed, and the asking code gets the answer that goes no further, since it still needs one to
 * return with.
 */
#include "scriptedanswerer.h"

#include <QTest>

// The scope is the last member, so the queue and the log are there before it gets this object and
// are destroyed after it.
ScriptedAnswerer::ScriptedAnswerer()
    : m_scope(*this)
{
}

void ScriptedAnswerer::answer(std::initializer_list<Answer> answers)
{
    for (const Answer next : answers)
        m_answers.enqueue(next);
}

QStringList ScriptedAnswerer::takeLog()
{
    return std::exchange(m_log, {});
}

bool ScriptedAnswerer::question(const QString& message)
{
    m_log.append(QStringLiteral("question: ") + message);
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("a question nobody expected: ") + message), __FILE__, __LINE__);
        return false;
    }
    // No and the close box both end the question without going on.
    return m_answers.dequeue() == Answer::Yes;
}

void ScriptedAnswerer::notice(const QString& message)
{
    m_log.append(QStringLiteral("notice: ") + message);
}

void ScriptedAnswerer::error(const QString& message)
{
    m_log.append(QStringLiteral("error: ") + ui::errorText(message));
}

ui::UnsavedChoice ScriptedAnswerer::unsaved(const QString& message)
{
    m_log.append(QStringLiteral("unsaved: ") + message);
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("an unsaved edit nobody expected: ") + message), __FILE__, __LINE__);
        return ui::UnsavedChoice::Stay;
    }
    switch (m_answers.dequeue()) {
    case Answer::Save:
        return ui::UnsavedChoice::Save;
    case Answer::Drop:
        return ui::UnsavedChoice::Drop;
    // Yes, No and Close also mean Stay here, and are used up like the others.
    default:
        return ui::UnsavedChoice::Stay;
    }
}
