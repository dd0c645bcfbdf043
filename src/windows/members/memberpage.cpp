/*
 * Builds the member page and connects its buttons, list and context menu to the work behind them.
 * A records::RecordEditor owns the state of the edit (browsing, changing or inserting, and which
 * member is shown), and the handlers drive it instead of the fields. Saving and deleting go
 * through tagment to saveShownMember and deleteShownMember, which apply the member rules. Actions
 * that refill the list first ask the editor whether an unsaved edit may be left, and showCardCode
 * follows a fill, a load or the start of an insert.
 */
#include "members/memberpage.h"

#include "changelog/recordlog.h"
#include "labels/membercards.h"
#include "loans/loanhistory.h"
#include "members/expiredmembershipswindow.h"
#include "members/memberdata.h"
#include "members/memberdetailswindow.h"
#include "recordeditor/namelist.h"
#include "rules/members.h"
#include "rules/scanning.h"

#include "ui/dialogs.h"
#include "ui/exportmenu.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/widgets.h"

// Creates the controls and the editor but loads nothing; the list is first filled by tagpageShow.
// The controls get the page as their parent, while the handlers capture this, so the MemberPage
// has to live as long as they can fire.
MemberPage::MemberPage(ui::Page& page, db::Database& database)
    : altalanosq(QStringLiteral("altalanosq"))
    , m_database(database)
{
    Label7 = new ui::Label(&page, QStringLiteral("Label7"), {408, 72, 23, 13}, QStringLiteral("Név:"));
    Label8 = new ui::Label(&page, QStringLiteral("Label8"), {376, 112, 56, 13}, QStringLiteral("Anyja neve:"));
    Label9 = new ui::Label(&page, QStringLiteral("Label9"), {408, 152, 21, 13}, QStringLiteral("Cím:"));
    Label10 = new ui::Label(&page, QStringLiteral("Label10"), {384, 192, 48, 13}, QStringLiteral("Tel szám.:"));
    Label11 = new ui::Label(&page, QStringLiteral("Label11"), {360, 232, 73, 13}, QStringLiteral("Szem. ig. szám:"));

    btnfelv = new ui::Button(&page, QStringLiteral("btnfelv"), {360, 272, 75, 25}, QStringLiteral("Felvétel"));
    btnmod = new ui::Button(&page, QStringLiteral("btnmod"), {464, 272, 75, 25}, QStringLiteral("Módosít"));
    btntorol = new ui::Button(&page, QStringLiteral("btntorol"), {568, 272, 75, 25}, QStringLiteral("Töröl"));
    btnment = new ui::Button(&page, QStringLiteral("btnment"), {416, 312, 75, 25}, QStringLiteral("Ment"));
    btnmegsem = new ui::Button(&page, QStringLiteral("btnmegsem"), {520, 312, 75, 25}, QStringLiteral("Mégsem"));
    btnfelv->onClick([this] { btnfelvClick(); });
    btnmod->onClick([this] { btnmodClick(); });
    btntorol->onClick([this] { btntorolClick(); });
    btnment->onClick([this] { btnmentClick(); });
    btnmegsem->onClick([this] { btnmegsemClick(); });

    editnev = new ui::Edit(&page, QStringLiteral("editnev"), {448, 64, 121, 21}, QString());
    editanyja = new ui::Edit(&page, QStringLiteral("editanyja"), {448, 104, 121, 21}, QString());
    editcim = new ui::Edit(&page, QStringLiteral("editcim"), {448, 144, 121, 21}, QString());
    edittel = new ui::Edit(&page, QStringLiteral("edittel"), {448, 184, 121, 21}, QString());
    editszemig = new ui::Edit(&page, QStringLiteral("editszemig"), {448, 224, 121, 21}, QString());

    listtag = new ui::ListBox(&page, QStringLiteral("listtag"), {0, 8, 321, 465});
    listtag->onClick([this] { listtagClick(); });
    ui::addMenuEntry(*listtag, QStringLiteral("Kölcsönzési előzmények…"), [this] { showHistory(); });
    changelog::addRecordLogEntry(*listtag, QStringLiteral("tagok"), QStringLiteral("Válasszon tagot!"));
    ui::addMenuEntry(*listtag, QStringLiteral("Olvasójegy nyomtatása…"), [this] { printChosenCard(); });
    // No member given means cards for all of them, so this entry needs no selection.
    ui::addMenuEntry(*listtag, QStringLiteral("Olvasójegy nyomtatása minden tagnak…"),
                     [this] { labels::printCardsOfMembers(listtag->window(), m_database, std::nullopt); });
    ui::addMenuEntry(*listtag, QStringLiteral("Tag adatai…"), [this] { showChosenMembersDetails(); });
    ui::addMenuEntry(*listtag, QStringLiteral("Tag adatainak kiadása…"), [this] { printChosenMembersData(); });
    ui::addMenuEntry(*listtag, QStringLiteral("Tag adatainak törlése…"), [this] { eraseChosenMembersData(); });
    ui::addMenuEntry(*listtag, QStringLiteral("Lejárt tagságok…"), [this] { showExpiredMemberships(); });
    // Nothing fills or reads it: it only takes its place on the page.
    ListBox1 = new ui::ListBox(&page, QStringLiteral("ListBox1"), {360, 352, 289, 121});

    ui::setTabOrder({btnfelv, btnmod, btntorol, btnment, btnmegsem, editnev, editanyja, editcim, edittel, editszemig,
                     listtag, ListBox1});

    // Built last, since it takes pointers to the controls created above. The names pair each field
    // with its column; saveShownMember also looks up "telszam" among the member columns and takes
    // the first value as the name, so a renamed or reordered column concerns both places.
    memberEditor =
        std::make_unique<records::RecordEditor>(rules::tagtabla(),
                                                records::Controls{listtag,
                                                                  {{QStringLiteral("nev"), editnev},
                                                                   {QStringLiteral("anyjanev"), editanyja},
                                                                   {QStringLiteral("cim"), editcim},
                                                                   {QStringLiteral("telszam"), edittel},
                                                                   {QStringLiteral("szemigszam"), editszemig}},
                                                                  {btnfelv, btnmod, btntorol},
                                                                  {btnment, btnmegsem},
                                                                  records::AfterFill::BrowseMode},
                                                altalanosq, altalanosq);
}

void MemberPage::printChosenCard()
{
    // The check matters more here than in the other entries: printCardsOfMembers takes an empty id
    // as a request for all members' cards, so without it a missing selection would print the whole
    // register's.
    const std::optional<std::int32_t> member = records::selectedId(*listtag);
    if (!member) {
        ui::showNotice(QStringLiteral("Válasszon tagot!"));
        return;
    }
    labels::printCardsOfMembers(listtag->window(), m_database, member);
}

void MemberPage::printChosenMembersData()
{
    const std::optional<std::int32_t> member = records::selectedId(*listtag);
    if (!member) {
        ui::showNotice(QStringLiteral("Válasszon tagot!"));
        return;
    }
    members::printMemberData(listtag->window(), m_database, *member);
}

// The window takes the name from the list's text; the test on the selection comes first, so an
// index without an item is not asked for its text.
void MemberPage::showChosenMembersDetails()
{
    const std::optional<std::int32_t> member = records::selectedId(*listtag);
    if (!member) {
        ui::showNotice(QStringLiteral("Válasszon tagot!"));
        return;
    }
    members::showMemberDetails(m_database, *member, listtag->itemText(listtag->itemIndex()));
}

void MemberPage::eraseChosenMembersData()
{
    const std::optional<std::int32_t> member = records::selectedId(*listtag);
    if (!member) {
        ui::showNotice(QStringLiteral("Válasszon tagot!"));
        return;
    }
    // An edit in progress is settled before the erasure, because the refill afterwards loads the
    // list anew. When the editor says no, nothing is asked and nothing is erased.
    if (!memberEditor->mayLeave([this] { saveShownMember(); }))
        return;
    const int index = listtag->itemIndex();
    // The list is filled again only when data was erased; after a No or a refusal it stays as it
    // was.
    if (members::eraseMemberDataAsked(listtag->window(), m_database, *member, listtag->itemText(index)))
        tagbetolt();
}

void MemberPage::showExpiredMemberships()
{
    // The same order as for a single erasure: the list window can erase members too, and the
    // refill would meet an edit still open.
    if (!memberEditor->mayLeave([this] { saveShownMember(); }))
        return;
    // The namespace is needed: inside this method the bare name finds the method itself, which
    // hides the free function.
    if (members::showExpiredMemberships(listtag->window(), m_database))
        tagbetolt();
}

// Does not stop without a selection, unlike the entries above: it passes 0 and an empty name on to
// showLoanHistory.
void MemberPage::showHistory()
{
    const int index = listtag->itemIndex();
    showLoanHistory(HistoryOf::Member, records::selectedId(*listtag).value_or(0),
                    index < 0 ? QString() : listtag->itemText(index));
}

// Reads the list from the register again at each call, so changes made elsewhere since the last
// one appear.
void MemberPage::tagpageShow()
{
    tagbetolt();
}

// The save is handed in as a callback, so that an edit kept on leaving goes through the member
// rules (card number, consent, changes made meanwhile) and not through the editor's plain save.
bool MemberPage::mayLeave()
{
    return memberEditor->mayLeave([this] { saveShownMember(); });
}

void MemberPage::btnfelvClick()
{
    memberEditor->prepareInsert();
    // Called after prepareInsert, when the editor already counts as inserting, so the earlier
    // member's code disappears from the name field.
    showCardCode();
}

// Derives the tooltip anew from the editor's state, so it may be called at any time. It does not
// follow the editor by itself: code that changes the shown member has to call it afterwards.
void MemberPage::showCardCode()
{
    // The page's places are the original's: the code the card's barcode holds shows
    // over the member's name, where the librarian points to read it.
    const std::optional<std::int32_t> shown = memberEditor->shownId();
    // The code belongs to a stored member: with member 12 shown the tooltip holds memberCode(12),
    // while with nobody shown or a new one being typed it is cleared.
    editnev->setToolTip(shown && !memberEditor->isInserting()
                            ? QStringLiteral("Olvasójegy: %1").arg(rules::memberCode(*shown))
                            : QString());
}

void MemberPage::btnmodClick()
{
    memberEditor->prepareChange();
}

// Shares tagment with "Ment"; the flag alone tells deletion from saving.
void MemberPage::btntorolClick()
{
    tagment(true);
}

void MemberPage::listtagClick()
{
    // The list's items carry the members' ids, so the row is turned into an id before loading; its
    // position says nothing about the member.
    tagadat(listtag->itemId(listtag->itemIndex()));
}

void MemberPage::btnmentClick()
{
    tagment(false);
}

void MemberPage::btnmegsemClick()
{
    memberEditor->dropEdit();
}

// True puts the editor in browse mode, false in edit mode; the controls follow from the mode, so
// they are not switched one by one here.
void MemberPage::taglathatosag(bool browse)
{
    memberEditor->setMode(browse ? records::RecordEditor::Mode::Browse : records::RecordEditor::Mode::Edit);
}

// The one way the page refills its list. The fill may change which member is shown, so the code is
// worked out after it.
void MemberPage::tagbetolt()
{
    memberEditor->fillList();
    showCardCode();
}

// Loads the member by id, not by row, and then brings the card code in line with her.
void MemberPage::tagadat(std::int32_t tagazon)
{
    memberEditor->load(tagazon);
    showCardCode();
}

// True deletes the shown member, false saves the edit. Both ask their questions and report their
// outcome themselves, so nothing comes back to the caller.
void MemberPage::tagment(bool torles)
{
    if (torles)
        deleteShownMember();
    else
        saveShownMember();
}
