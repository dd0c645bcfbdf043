/*
 * Lays out the about window from facts gathered beforehand and shows it modally. Each pair becomes
 * one line of a single label, in the order of the vector, so the window itself never touches the
 * register.
 */
#include "help/aboutwindow.h"

#include "ui/widgets.h"

#include <QGridLayout>

AboutWindow::AboutWindow(const AboutFacts& facts)
    : ui::Form(QStringLiteral("NevjegyForm"), ui::FormKind::Dialog)
{
    setCaption(QStringLiteral("Névjegy"));
    setOuterBounds({200, 180, 560, 220});
    setSizeable(true);

    nevLabel = new ui::Label(this, QStringLiteral("nevLabel"), {12, 12, 520, 20},
                             QStringLiteral("Könyv nyílvántartó - Zorvanda múzeum"), 16);
    QStringList lines;
    for (const auto& [caption, value] : facts)
        lines << caption + QLatin1Char(' ') + value;
    adatokLabel = new ui::Label(this, QStringLiteral("adatokLabel"), {12, 44, 520, 100}, lines.join(QLatin1Char('\n')));
    // The values hold paths and failure messages; plain text keeps any markup-like characters in
    // them literal and the line breaks as they are.
    adatokLabel->setTextFormat(Qt::PlainText);
    adatokLabel->setWordWrap(true);
    adatokLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets the reader select a path or version with the mouse to copy it.
    adatokLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    okButton = new ui::Button(this, QStringLiteral("okButton"), {457, 152, 75, 25}, QStringLiteral("OK"));
    okButton->setDefault(true);
    okButton->onClick([this] { closeModal(ui::ModalResult::Ok); });
}

void showAbout(const AboutFacts& facts)
{
    AboutWindow window(facts);
    window.showModal();
}
