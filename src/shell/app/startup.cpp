#include "app/startup.h"

#include "app/pagerights.h"

#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "mainwindow/tform1.h"
#include "members/historyretention.h"
#include "menus/mainmenu.h"

#include <QTimer>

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
    // Once the window is up, so that a box of the connect has it to stand on.
    QTimer::singleShot(0, m_form1.get(), [this] {
        members::keepHistoryAsSet(m_form1->Adatbazis_vendira, members::HistoryMoment::Start);
    });
}

TForm1& Program::mainWindow() const
{
    return *m_form1;
}
