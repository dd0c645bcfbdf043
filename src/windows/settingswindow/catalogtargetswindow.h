#pragma once

#include "settings/catalogtargets.h"
#include "ui/form.h"

#include <cstdint>
#include <stop_token>
#include <thread>
#include <vector>

class QTreeWidget;

namespace ui {
class Button;
class Edit;
class Label;
} // namespace ui

// "Katalógusok": the catalogue servers new titles' records are searched in, and how
// long each may take. A target is added, changed, removed, or tried ("Próba": one
// search off the window's thread, its answer or failure told). "OK" keeps the list
// and the time limit, "Mégsem" and the close box nothing.
class CatalogTargetsWindow : public ui::Form {
public:
    CatalogTargetsWindow();
    ~CatalogTargetsWindow() override;

    bool probing() const { return m_probing; }
    const std::vector<CatalogTarget>& targets() const { return m_targets; }

    QTreeWidget* celokTree = nullptr;
    ui::Button* hozzaadButton = nullptr;
    ui::Button* modositButton = nullptr;
    ui::Button* torolButton = nullptr;
    ui::Button* probaButton = nullptr;
    ui::Label* allapotLabel = nullptr;
    ui::Label* idokorlatLabel = nullptr;
    ui::Edit* idokorlatEdit = nullptr;
    ui::Button* okButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    void showTargets(int current);
    // The index in the list of the target in the current row; -1 for none.
    int currentTarget() const;
    int chosenTarget() const;
    void HozzaadClick();
    void ModositClick();
    void TorolClick();
    void ProbaClick();
    void OkClick();
    void showProbe(std::uint64_t probe, const QString& told);

    std::vector<CatalogTarget> m_targets;
    bool m_probing = false;
    std::uint64_t m_probeNumber = 0;
    // Last, so that a probe still running is stopped and joined first.
    std::jthread m_probe;
};

// Shows the window over the parent; true where the list was kept.
bool showCatalogTargets(QWidget* parent);
