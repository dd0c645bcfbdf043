#include "members/memberpage.h"

#include "core/clock.h"
#include "loans/openloansnotice.h"
#include "members/memberdetailswindow.h"
#include "recordeditor/recordchange.h"
#include "rules/members.h"
#include "rules/removal.h"

#include "ui/dialogs.h"

void MemberPage::saveShownMember()
{
    using namespace rules::membersave;
    records::RecordEditor& editor = *memberEditor;
    // A click in edit mode put another statement in the save's place: that fails as
    // it always did, and saves nothing.
    if (!editor.writesOnSave()) {
        editor.save();
        return;
    }
    rules::MemberSave save{editor.isInserting() ? std::nullopt : editor.shownId(), editor.typedValues(),
                           editor.loadedValues()};
    save.joined = wallclock::today();
    rules::MemberSaveOutcome outcome = rules::saveMember(m_database, save);
    if (const auto* held = std::get_if<CardHeld>(&outcome)) {
        // No keeps the fields, for another number.
        if (!ui::askQuestion(
                QStringLiteral("Ez a személyi igazolvány szám már %1 tagé. Mégis rögzíti?").arg(held->holder)))
            return;
        save.cardConfirmed = true;
        outcome = rules::saveMember(m_database, save);
    }
    if (std::holds_alternative<ConsentNeeded>(outcome)) {
        // The registration data of "Felvétel" and "Módosít": a phone number typed anew
        // waits for her consent, given in "Tag adatai", and is saved with it. Given
        // up, nothing is stored and the edit stays.
        std::optional<rules::MemberDetails> details =
            members::askDetailsForSave(m_database, save.member, save.typed.value(0),
                                       save.typed.value(rules::memberColumns().indexOf(QStringLiteral("telszam"))));
        if (!details)
            return;
        save.details = std::move(details);
        outcome = rules::saveMember(m_database, save);
    }
    if (const auto* refused = std::get_if<DetailsRefused>(&outcome)) {
        ui::showNotice(refused->reason);
        return;
    }
    if (const auto* changed = std::get_if<ChangedMeanwhile>(&outcome)) {
        if (!records::askOverwrite(changed->now)) {
            editor.show(changed->now);
            editor.saved(save.member);
            return;
        }
        save.overwrite = true;
        outcome = rules::saveMember(m_database, save);
    }
    if (std::holds_alternative<Gone>(outcome)) {
        records::tellRecordGone();
        editor.saved(std::nullopt);
        return;
    }
    editor.saved(save.member);
}

void MemberPage::deleteShownMember()
{
    using namespace rules::removal;
    records::RecordEditor& editor = *memberEditor;
    if (!editor.requireShown())
        return;
    const std::int32_t member = *editor.shownId();
    rules::RemovalOutcome outcome = rules::removeRecord(m_database, rules::LoansOf::Member, member, false);
    if (std::holds_alternative<AskFirst>(outcome)) {
        if (!ui::askQuestion(QStringLiteral("Biztos hogy törli a bejegyzést? ") + editor.loadedValues().value(0))) {
            editor.afterDelete(false);
            return;
        }
        outcome = rules::removeRecord(m_database, rules::LoansOf::Member, member, true);
    }
    if (const auto* open = std::get_if<LoansOpen>(&outcome)) {
        ui::showNotice(openLoansNotice(rules::LoansOf::Member, open->loans));
        return;
    }
    if (std::holds_alternative<Gone>(outcome))
        records::tellRecordGone();
    editor.afterDelete(true);
}
