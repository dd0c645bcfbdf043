#include "app/startup.h"

#include "app/pagerights.h"

#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "mainwindow/tform1.h"
#include "menus/mainmenu.h"

Program::Program()
    : m_form1(std::make_unique<TForm1>())
{
    followReadRights(*m_form1);
    menus::attachMainMenu(*m_form1);
    Uszerzokeres::Form2 = m_form1->authorDialog.get();
    UKiadKeres::Form3 = m_form1->publisherDialog.get();
}

Program::~Program()
{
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
