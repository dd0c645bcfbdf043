#pragma once

#include "db/database.h"
#include "ui/form.h"

#include <memory>

class BookPage;
class LoansPage;
class MemberPage;
class TForm2;
class TForm3;

namespace ui {
class Page;
class PageControl;
} // namespace ui

// The main window: the frame holding the connection, the author and publisher
// dialogs the book page shows, and the page control with the three pages.
class TForm1 : public ui::Form {
public:
    TForm1();
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The page in front reads its lists again, as when it is brought to the front:
    // after the register was replaced under it.
    void readAgain();

protected:
    void closeEvent(QCloseEvent* event) override;

public:
    // Declared first, so that every query object below goes before it at the end.
    db::Database Adatbazis_vendira;
    std::unique_ptr<TForm2> authorDialog;
    std::unique_ptr<TForm3> publisherDialog;

    std::unique_ptr<BookPage> books;
    std::unique_ptr<MemberPage> members;
    std::unique_ptr<LoansPage> loans;

    // Declared after the pages, so that the controls go before the pages whose
    // handlers they call.
    std::unique_ptr<ui::PageControl> Lapkezelo;
    ui::Page* konyvpage = nullptr;
    ui::Page* tagpage = nullptr;
    ui::Page* kolcspage = nullptr;
};
