#pragma once

#include "core/failure.h"
#include "recordeditor/recordchange.h"
#include "rules/cataloguerecord.h"
#include "ui/dialogs.h"

#include <variant>

namespace recordwindow {

// A change or a catalogue's fill that did not reach the register: a refusal thrown for
// the event boundary to show, an ISBN another title holds or a title deleted meanwhile
// told; true where it was one of these and the window keeps what it shows.
template <typename Outcome>
bool toldUnsaved(const Outcome& outcome)
{
    if (const auto* refused = std::get_if<rules::record::Refused>(&outcome))
        throw Failure(refused->reason);
    if (const auto* taken = std::get_if<rules::record::IsbnTaken>(&outcome)) {
        ui::showNotice(rules::isbnTakenSentence(taken->title) + QStringLiteral(" A rekord nem változott."));
        return true;
    }
    if (std::holds_alternative<rules::record::Gone>(outcome)) {
        records::tellRecordGone();
        return true;
    }
    return false;
}

} // namespace recordwindow
