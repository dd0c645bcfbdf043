/*
 * Gives the member page's events and entry points as methods of the main window and free functions
 * in Ufo. The methods pass through the Ufo functions or straight to the editor, and tagment hands
 * the window to the functions that save and delete.
 */
#include "mainwindow/tform1.h"
#include "mainwindow/ufo.h"
#include "members/memberchanges.h"

#include "ui/listbox.h"

void TForm1::tagpageShow()
{
    listtag->setItemIndex(0);
    Ufo::tagbetolt();
}

void TForm1::btnfelvClick()
{
    memberEditor->prepareInsert();
}

void TForm1::btnmodClick()
{
    memberEditor->prepareChange();
}

void TForm1::btntorolClick()
{
    Ufo::tagment(true);
}

void TForm1::listtagClick()
{
    Ufo::tagadat(listtag->itemId(listtag->itemIndex()));
}

void TForm1::btnmentClick()
{
    Ufo::tagment(false);
}

void TForm1::btnmegsemClick()
{
    Ufo::taglathatosag(true);
}

namespace Ufo {

void taglathatosag(bool browse)
{
    // The window is reached through the global Form1, which starts as null, so it has to be set
    // before any of these functions is called.
    Form1->memberEditor->setMode(browse ? records::RecordEditor::Mode::Browse : records::RecordEditor::Mode::Edit);
}

void tagbetolt()
{
    Form1->memberEditor->fillList();
}

void tagadat(std::int32_t tagazon)
{
    Form1->memberEditor->load(tagazon);
}

void tagment(bool torles)
{
    if (torles)
        deleteShownMember(*Form1);
    else
        saveShownMember(*Form1);
}

} // namespace Ufo
