/*
 * Carries out save and delete for the member shown in the editor. Both hand the work to the rules,
 * which answer with an outcome; where the outcome calls for a decision, the user is asked and the
 * same request is sent again with the consent noted. The editor is told the result last.
 */
#include "members/memberchanges.h"

#include "mainwindow/openloansnotice.h"
#include "mainwindow/tform1.h"
#include "records/recordchange.h"
#include "rules/members.h"
#include "rules/removal.h"

#include "ui/dialogs.h"

void saveShownMember(TForm1& form)
{
    using namespace rules::membersave;
    records::RecordEditor& editor = *form.memberEditor;
    // A click in edit mode put another statement in the save's place: that fails as
    // it always did, and saves nothing.
    if (!editor.writesOnSave()) {
        editor.save();
        return;
    }
    // A new member has no id yet, so none is passed.
    rules::MemberSave save{editor.isInserting() ? std::nullopt : editor.shownId(), editor.typedValues(),
                           editor.loadedValues()};
    rules::MemberSaveOutcome outcome = rules::saveMember(form.Adatbazis_vendira, save);
    if (const auto* held = std::get_if<CardHeld>(&outcome)) {
        // No keeps the fields, for another number.
        if (!ui::askQuestion(
                QStringLiteral("Ez a személyi igazolvány szám már %1 tagé. Mégis rögzíti?").arg(held->holder)))
            return;
        // The consent stays in save, so the overwriting attempt below carries it too. That check
        // comes second because this attempt may itself report a change.
        save.cardConfirmed = true;
        outcome = rules::saveMember(form.Adatbazis_vendira, save);
    }
    if (const auto* changed = std::get_if<ChangedMeanwhile>(&outcome)) {
        // Refusing to overwrite drops the typed values and shows the stored ones.
        if (!records::askOverwrite(changed->now)) {
            editor.show(changed->now);
            editor.saved(save.member);
            return;
        }
        save.overwrite = true;
        outcome = rules::saveMember(form.Adatbazis_vendira, save);
    }
    if (std::holds_alternative<Gone>(outcome)) {
        records::tellRecordGone();
        editor.saved(std::nullopt);
        return;
    }
    editor.saved(save.member);
}

void deleteShownMember(TForm1& form)
{
    using namespace rules::removal;
    records::RecordEditor& editor = *form.memberEditor;
    if (!editor.requireShown())
        return;
    // The id can be dereferenced only because requireShown() returned true.
    const std::int32_t member = *editor.shownId();
    // The first call passes false for unconfirmed; after a yes it is repeated with true. Open
    // loans are checked after both, since either call may report them.
    rules::RemovalOutcome outcome = rules::removeRecord(form.Adatbazis_vendira, rules::LoansOf::Member, member, false);
    if (std::holds_alternative<AskFirst>(outcome)) {
        if (!ui::askQuestion(QStringLiteral("Biztos hogy törli a bejegyzést?"))) {
            editor.afterDelete(false);
            return;
        }
        outcome = rules::removeRecord(form.Adatbazis_vendira, rules::LoansOf::Member, member, true);
    }
    if (const auto* open = std::get_if<LoansOpen>(&outcome)) {
        ui::showNotice(openLoansNotice(rules::LoansOf::Member, open->loans));
        return;
    }
    // A record already gone ends like a deleted one, after the notice.
    if (std::holds_alternative<Gone>(outcome))
        records::tellRecordGone();
    editor.afterDelete(true);
}
