#pragma once

#include <memory>

namespace ui {

// A handler that fills a long list on a slow server could leave the windows looking
// hung. Every handler the event boundary runs is timed; once one has worked for a
// second, the program shows a busy cursor and a window counting the rows filled, and
// lets the window system repaint and assistive technology ask, while the windows take
// no input, so that no handler runs inside another. Both go when the handler ends.
class HandlerWork {
public:
    HandlerWork();
    ~HandlerWork();
    HandlerWork(const HandlerWork&) = delete;
    HandlerWork& operator=(const HandlerWork&) = delete;

    // A list the running handler fills took a row in.
    static void rowFilled();

    struct Work;

private:
    std::unique_ptr<Work> m_work;
};

} // namespace ui
