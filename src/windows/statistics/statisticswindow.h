#pragma once

#include "figures/yearfigures.h"
#include "ui/form.h"
#include "ui/tableexport.h"

#include <memory>

class QChartView;
class QTabWidget;
class QWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
class GridSorter;
class Label;
class SpinBox;
class StringGrid;
} // namespace ui

namespace statistics {

// "Statisztika": the library's year in figures, its charts and its lists. The year is
// today's at first; "Számol" reads the year and the lists anew. The grids grow with the
// window and sort by a click on their header; the stock, additions, withdrawals and
// loans are shown by document type too; "Mentés CSV-be…" saves the figures,
// "Nyomtatás…" prints the year's report with its charts and lists.
class StatisticsWindow : public ui::Form {
public:
    explicit StatisticsWindow(db::Database& database);
    ~StatisticsWindow() override;

    // Reads the chosen year's figures and lists, and shows them.
    void fill();
    // The figures, the charts and the most lent titles alone.
    void fillFigures();
    // The lists of the titles and the members of no loan in the last years alone.
    void fillLists();

    ui::Label* evLabel = nullptr;
    ui::SpinBox* ev = nullptr;
    ui::Label* evekLabel = nullptr;
    ui::SpinBox* evek = nullptr;
    ui::Button* szamolButton = nullptr;
    QTabWidget* lapok = nullptr;
    ui::StringGrid* adatok = nullptr;
    ui::Label* labjegyzet = nullptr;
    ui::StringGrid* tipusok = nullptr;
    QChartView* haviDiagram = nullptr;
    QChartView* legtobbDiagram = nullptr;
    ui::StringGrid* legtobb = nullptr;
    ui::StringGrid* nemkolcsonzott = nullptr;
    ui::StringGrid* inaktivtagok = nullptr;
    ui::Button* mentesButton = nullptr;
    ui::Button* nyomtatasButton = nullptr;
    ui::Button* bezarButton = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void MentesButtonClick();
    void NyomtatasButtonClick();
    QWidget* addTab(const QString& name, const QString& caption);

    db::Database& m_database;
    YearFigures m_figures;
    ui::TableText m_mostLent;
    ui::TableText m_unlent;
    ui::TableText m_idle;
    std::unique_ptr<ui::GridSorter> m_sortedFigures;
    std::unique_ptr<ui::GridSorter> m_sortedTypes;
    std::unique_ptr<ui::GridSorter> m_sortedMostLent;
    std::unique_ptr<ui::GridSorter> m_sortedUnlent;
    std::unique_ptr<ui::GridSorter> m_sortedIdle;
};

// Opens the statistics modally over the parent window: the menu bar's "Állomány" /
// "Statisztika…".
void showStatistics(QWidget* parent, db::Database& database);

} // namespace statistics
