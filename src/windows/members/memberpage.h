#pragma once

#include "db/query.h"
#include "recordeditor/recordeditor.h"

#include <cstdint>
#include <memory>

namespace db {
class Database;
}

namespace ui {
class Button;
class Edit;
class Label;
class ListBox;
class Page;
} // namespace ui

// The member page: the list of members, and the panel that shows, adds, changes and
// deletes one. It owns its controls, its record editor and the query object the
// editor lists, loads and changes on.
class MemberPage {
public:
    MemberPage(ui::Page& page, db::Database& database);
    MemberPage(const MemberPage&) = delete;
    MemberPage& operator=(const MemberPage&) = delete;

    void tagpageShow();
    void btnfelvClick();
    void btnmodClick();
    void btntorolClick();
    void listtagClick();
    void btnmentClick();
    void btnmegsemClick();
    // Before the page or the program is left: an unsaved edit is saved, dropped or
    // kept, as the user answers; false keeps the page.
    bool mayLeave();

    // The seed's entry points into the editor.
    void taglathatosag(bool browse); // true: browse mode, false: edit mode
    void tagbetolt();
    void tagadat(std::int32_t tagazon);
    void tagment(bool torles); // true: delete, false: save
    // The loaded member's card code ("T7") in the name box's tooltip; none for a new one.
    void showCardCode();

    ui::Label* Label7 = nullptr;
    ui::Label* Label8 = nullptr;
    ui::Label* Label9 = nullptr;
    ui::Label* Label10 = nullptr;
    ui::Label* Label11 = nullptr;
    ui::Button* btnfelv = nullptr;
    ui::Button* btnmod = nullptr;
    ui::Button* btntorol = nullptr;
    ui::Button* btnment = nullptr;
    ui::Button* btnmegsem = nullptr;
    ui::Edit* editnev = nullptr;
    ui::Edit* editanyja = nullptr;
    ui::Edit* editcim = nullptr;
    ui::Edit* edittel = nullptr;
    ui::Edit* editszemig = nullptr;
    ui::ListBox* listtag = nullptr;
    ui::ListBox* ListBox1 = nullptr;

    db::Query altalanosq;
    // The member panel: it lists, loads and changes on altalanosq.
    std::unique_ptr<records::RecordEditor> memberEditor;

private:
    // "Ment" and "Töröl", on the member rules: a save asks before giving a member
    // another's identity card number, and a member who has books out is not deleted.
    void saveShownMember();
    void deleteShownMember();
    void showHistory();
    // "Olvasójegy nyomtatása…" of the list's context menu: the chosen member's card.
    void printChosenCard();
    void printChosenMembersData();
    void showChosenMembersDetails();
    void eraseChosenMembersData();
    // "Lejárt tagságok…": an erasure there fills the list again.
    void showExpiredMemberships();

    db::Database& m_database;
};
