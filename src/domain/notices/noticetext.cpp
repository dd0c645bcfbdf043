/*
 * Writes the letter for one notice: a greeting by name, a paragraph chosen by the notice's kind,
 * and the library's signature. The kind also decides the subject line. It reads no database and no
 * clock; the texts come from the notice, the library's data and the day passed in.
 */
#include "notices/noticetext.h"

#include "rules/loandates.h"

namespace notices {

namespace {

// The title in Hungarian quotation marks, followed by the inventory number if the notice has one.
QString bookWords(const DueNotice& notice)
{
    const QString title = QStringLiteral("„%1”").arg(notice.title);
    return notice.copyNumber ? QStringLiteral("%1 (leltári szám: %2)").arg(title).arg(*notice.copyNumber) : title;
}

QString signature(const Library& library)
{
    QString text = QStringLiteral("\n\nÜdvözlettel:\n");
    // Without a name the letter is signed "a könyvtár", and a blank address leaves out its line
    // rather than an empty one.
    text += library.name.isEmpty() ? QStringLiteral("a könyvtár") : library.name;
    if (!library.address.trimmed().isEmpty())
        text += u'\n' + library.address.trimmed();
    return text + u'\n';
}

} // namespace

mail::Message noticeMessage(const DueNotice& notice, const Library& library, QDate today)
{
    mail::Message message;
    message.from = {library.name, library.senderAddress};
    message.to = {notice.name, notice.address};
    QString body = QStringLiteral("Kedves %1!\n\n").arg(notice.name);
    switch (notice.kind) {
    case Kind::Held:
        message.subject = QStringLiteral("Félretettük az előjegyzett könyvet");
        body += QStringLiteral("Az Ön által előjegyzett könyvet félretettük: %1.\n"
                               "%2 napjáig veheti át a könyvtárban.")
                    .arg(bookWords(notice), loanDateText(notice.day));
        break;
    case Kind::DueSoon:
        message.subject = QStringLiteral("Közeleg a kölcsönzés lejárata");
        body += QStringLiteral("Emlékeztetjük, hogy a kölcsönzött könyv, %1, kölcsönzési ideje %2 napján lejár.\n"
                               "Kérjük, addig hozza vissza, vagy kérje a kölcsönzés meghosszabbítását.")
                    .arg(bookWords(notice), loanDateText(notice.day));
        break;
    case Kind::Overdue:
        message.subject = QStringLiteral("Felszólítás: lejárt kölcsönzés");
        // The days overdue are counted up to the day passed in, so they agree with the stage the
        // notice was chosen by as long as both are given the same day.
        body += QStringLiteral("A kölcsönzött könyv, %1, kölcsönzési ideje %2 napján lejárt, %3 napja.\n"
                               "Kérjük, mielőbb hozza vissza a könyvtárba.")
                    .arg(bookWords(notice), loanDateText(notice.day))
                    .arg(daysPastDue(notice.day, today));
        break;
    }
    // The signature opens with its own blank line, so the paragraphs above end without a line
    // break.
    message.body = body + signature(library);
    return message;
}

} // namespace notices
