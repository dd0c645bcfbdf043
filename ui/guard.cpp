/*
 * Runs a handler and reports a Failure by its own message, other standard exceptions by what()
 * read as UTF-8.
 */
#include "guard.h"

#include "core/failure.h"
#include "dialogs.h"

#include <QString>

#include <exception>

namespace ui {

bool guarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const Failure& failure) {
        showError(failure.message());
    } catch (const std::exception& exception) {
        showError(QString::fromUtf8(exception.what()));
    }
    return false;
}

} // namespace ui
