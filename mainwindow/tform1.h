#pragma once

#include "db/database.h"
#include "db/query.h"
#include "records/recordeditor.h"
#include "ui/form.h"
#include "ui/updown.h"

#include <memory>

namespace ui {
class Button;
class ComboBox;
class Edit;
class Label;
class ListBox;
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
    // The frame: the page control with its three pages, still empty.
    TForm1();

    // Each page's folder fills its page and wires its handlers; start-up calls them
    // in this order.
    void createBookSearchArea();
    void createBookEditor();
    void createMemberPage();
    void createLoansPage();

    // The book page: the editor's picks and actions.
    void Button1Click();
    void Button2Click();
    // Runs the author dialog; false when it picked nothing (its close box, or "Ok"
    // with no author selected). The name is empty after "Mégsem".
    bool szerzoker(QString& nev);
    // The name of the publisher with the id, which must be there.
    void kiadkeres(std::int32_t kiadazon, QString& nev);
    void Button3Click();
    // The book page: the search area.
    void FormActivate();
    void KeresButton1Click();
    void UpDown1Click(ui::UpDown::Direction button);
    void konyvhozzabuttonClick();
    void tablazatSelectCell(int column, int row, bool& canSelect);
    void modbuttonClick();
    void KonyvtorolClick();
    void kereses();

    // The member page.
    void tagpageShow();
    void btnfelvClick();
    void btnmodClick();
    void btntorolClick();
    void listtagClick();
    void btnmentClick();
    void btnmegsemClick();

    // The loans page.
    void kolcspageShow();
    void Button4Click();
    void tagokSelectCell(int column, int row, bool& canSelect);
    void konyvekSelectCell(int column, int row, bool& canSelect);
    void kolcsbetolt();
    void Button5Click();
    void kolcsonzesSelectCell(int column, int row, bool& canSelect);
    // The search boxes: each lists only the members or books whose name or title
    // contains its text, until the page is shown again or searched anew.
    void btnnevClick();
    void btnkonyvClick();

    ui::PageControl* Lapkezelo = nullptr;
    ui::Page* konyvpage = nullptr;
    ui::Page* tagpage = nullptr;
    ui::Page* kolcspage = nullptr;

    // The book page's search area.
    ui::Panel* Panel1 = nullptr;
    ui::Edit* keresedit = nullptr;
    ui::ComboBox* keresesalapja = nullptr;
    ui::Button* KeresButton1 = nullptr;
    ui::StringGrid* tablazat = nullptr;

    // The book page's editor.
    ui::Panel* Panel2 = nullptr;
    ui::Label* Label1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::Label* Label4 = nullptr;
    ui::Label* Label5 = nullptr;
    ui::Label* Label6 = nullptr;
    ui::Edit* szerzoEdit1 = nullptr;
    ui::Edit* szerzoEdit2 = nullptr;
    ui::Edit* cimedit = nullptr;
    ui::Edit* kiadedit = nullptr;
    ui::Edit* kiadevedit = nullptr;
    ui::Edit* leiredit = nullptr;
    ui::Button* Button1 = nullptr;
    ui::Button* Button2 = nullptr;
    ui::Button* Button3 = nullptr;
    ui::UpDown* UpDown1 = nullptr;
    ui::Button* konyvhozzabutton = nullptr;
    ui::Button* Konyvtorol = nullptr;
    ui::Button* modbutton = nullptr;

    // The member page.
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
    // The member panel: it lists, loads and changes on altalanosq.
    std::unique_ptr<records::RecordEditor> memberEditor;

    // The loans page.
    ui::Label* Label12 = nullptr;
    ui::StringGrid* tagok = nullptr;
    ui::StringGrid* konyvek = nullptr;
    ui::Button* Button4 = nullptr;
    ui::StringGrid* kolcsonzes = nullptr;
    ui::Button* btnnev = nullptr;
    ui::Edit* Edit1 = nullptr;
    ui::Edit* Edit2 = nullptr;
    ui::Button* btnkonyv = nullptr;
    ui::Button* Button5 = nullptr;
    QString memberNameFilter;
    QString bookTitleFilter;

    // Declared before the query objects, which must go first at the end.
    db::Database Adatbazis_vendira;
    db::Query altalanosq;
    db::Query altalanosq2;
};
