/*
 * Builds the three windows and takes them down in reverse, keeping the shared pointers Form1,
 * Form2 and Form3 beside the unique_ptrs that own them. The shared states are reset before the
 * first window is made and again after the last is gone. Form1 is set before the main window's
 * pages are created, and the dialogs come after them.
 */
#include "app/startup.h"

#include "app/pagerights.h"

#include "mainwindow/tform1.h"
#include "mainwindow/ufo.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "menus/mainmenu.h"

Program::Program()
{
    Ufo::resetState();
    Uszerzokeres::resetState();
    UKiadKeres::resetState();

    m_form1 = std::make_unique<TForm1>();
    Ufo::Form1 = m_form1.get();
    m_form1->createBookSearchArea();
    m_form1->createBookEditor();
    m_form1->createMemberPage();
    m_form1->createLoansPage();
    followReadRights(*m_form1);
    menus::attachMainMenu(*m_form1);
    m_form2 = std::make_unique<TForm2>();
    Uszerzokeres::Form2 = m_form2.get();
    m_form3 = std::make_unique<TForm3>();
    UKiadKeres::Form3 = m_form3.get();
}

Program::~Program()
{
    // The dialogs go first: their query objects need the main window's connection.
    m_form3.reset();
    m_form2.reset();
    m_form1.reset();
    Ufo::resetState();
    Uszerzokeres::resetState();
    UKiadKeres::resetState();
}

void Program::showMainWindow()
{
    m_form1->show();
    m_form1->activateWindow();
}

TForm1& Program::mainWindow() const
{
    return *m_form1;
}
