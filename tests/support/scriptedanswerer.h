#pragma once

#include "ui/dialogs.h"

#include <QQueue>
#include <QStringList>

// Answers the program's questions from a script and records every box it would have
// shown, in order: "question: <text>", "notice: <text>" and "error: <text>", each
// with the text the box shows (an error with its full stop). Installed for its lifetime.
// A question with no scripted answer left fails the running test.
class ScriptedAnswerer : public ui::Answerer {
public:
    // Save, Drop and Stay answer the question about an unsaved edit, logged as
    // "unsaved: <text>".
    enum class Answer { Yes, No, Close, Save, Drop, Stay };

    ScriptedAnswerer();

    // Queues answers for the coming questions, in order.
    void answer(std::initializer_list<Answer> answers);
    int unusedAnswers() const { return static_cast<int>(m_answers.size()); }

    const QStringList& log() const { return m_log; }
    // The log so far, which then starts anew.
    QStringList takeLog();

    bool question(const QString& message) override;
    void notice(const QString& message) override;
    void error(const QString& message) override;
    ui::UnsavedChoice unsaved(const QString& message) override;

private:
    QQueue<Answer> m_answers;
    QStringList m_log;
    ui::AnswererScope m_scope;
};
