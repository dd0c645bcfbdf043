/*
 * Runs a handler, catches its failure and shows the message; the two public functions differ only
 * in the box they pass as tell.
 */
#include "guard.h"

#include "busy.h"
#include "core/failure.h"
#include "dialogs.h"

#include <QString>

#include <exception>

namespace ui {

namespace {

bool guardedWith(const std::function<void()>& handler, void (*tell)(const QString&))
{
    // Declared outside the inner block so that the text outlives both the caught exception and the
    // HandlerWork, which ends before tell() runs.
    QString failure;
    {
        const HandlerWork work;
        try {
            handler();
            return true;
        } catch (const Failure& caught) {
            failure = caught.message();
        } catch (const std::exception& caught) {
            failure = QString::fromUtf8(caught.what());
        }
    }
    // The handler's busy signs are gone before the box tells what stopped it.
    tell(failure);
    return false;
}

} // namespace

bool guarded(const std::function<void()>& handler)
{
    return guardedWith(handler, showError);
}

bool guardedPastScanner(const std::function<void()>& handler)
{
    return guardedWith(handler, showErrorPastScanner);
}

} // namespace ui
