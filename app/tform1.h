#pragma once

#include "db/database.h"
#include "db/query.h"
#include "ui/form.h"

namespace ui {
class Button;
class ComboBox;
class Edit;
class Page;
class PageControl;
class Panel;
class StringGrid;
} // namespace ui

// The main window: three pages in a page control, the connection and the two
// general-purpose query objects. Its methods are defined in the folders of the
// pages they serve.
class TForm1 : public ui::Form {
public:
    TForm1();

    // The book page's search area.
    void FormActivate();
    void KeresButton1Click();
    void kereses();

    void tagpageShow();
    void kolcspageShow();

    ui::PageControl* Lapkezelo = nullptr;
    ui::Page* konyvpage = nullptr;
    ui::Page* tagpage = nullptr;
    ui::Page* kolcspage = nullptr;

    ui::Panel* Panel1 = nullptr;
    ui::Edit* keresedit = nullptr;
    ui::ComboBox* keresesalapja = nullptr;
    ui::Button* KeresButton1 = nullptr;
    ui::StringGrid* tablazat = nullptr;

    // Declared before the query objects, which must go first at the end.
    db::Database Adatbazis_vendira;
    db::Query altalanosq;
    db::Query altalanosq2;

private:
    void createBookSearchArea();
};
