#include "rules/exhibitionloans.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/copystate.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

namespace rules {

namespace {

std::optional<QString> whyNotOpened(const ExhibitionLoan& loan)
{
    if (loan.institution.trimmed().isEmpty())
        return QStringLiteral("Adja meg a kölcsönző intézményt!");
    if (loan.exhibition.trimmed().isEmpty())
        return QStringLiteral("Adja meg a kiállítás címét!");
    if (!loan.out.isValid() || !loan.due.isValid())
        return QStringLiteral("Adja meg a kiadás és a visszahozatal napját!");
    if (loan.due < loan.out)
        return QStringLiteral("A visszahozatal napja nem lehet korábbi a kiadás napjánál.");
    return std::nullopt;
}

} // namespace

OpenExhibitionOutcome openExhibitionLoan(db::Database& database, const ExhibitionLoan& loan)
{
    if (const std::optional<QString> reason = whyNotOpened(loan))
        return exhibition::Refused{*reason};
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("kiallitas"), database.name());
    query.add(QStringLiteral("Insert into tkiallitasi_kolcsonzes (intezmeny,kiallitas,helyszin,kiadva,hatarido)"));
    query.add(QStringLiteral("values (:intezmeny,:kiallitas,:helyszin,:kiadva,:hatarido) returning kolcsonzesazon"));
    query.bindText(QStringLiteral("intezmeny"), loan.institution.trimmed());
    query.bindText(QStringLiteral("kiallitas"), loan.exhibition.trimmed());
    query.bindTextOrNone(QStringLiteral("helyszin"), loan.place.trimmed());
    query.bindText(QStringLiteral("kiadva"), loanDateValue(loan.out));
    query.bindText(QStringLiteral("hatarido"), loanDateValue(loan.due));
    query.open();
    const exhibition::Opened opened{query.fieldInteger(QStringLiteral("kolcsonzesazon"))};
    query.close();
    transaction.commit();
    return opened;
}

AddExhibitionCopyOutcome addExhibitionCopy(db::Database& database, const ExhibitionCopy& copy)
{
    if (copy.insuranceValue && *copy.insuranceValue < 0)
        return exhibition::Refused{QStringLiteral("A biztosítási érték nem lehet negatív.")};
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("kiallitas"), database.name());
    // The agreement first, then the copy's book and the copy, as a lending locks them
    // after its member.
    if (!lockRow(
            query, database,
            QStringLiteral("Select kolcsonzesazon from tkiallitasi_kolcsonzes where kolcsonzesazon=:kolcsonzesazon"),
            QStringLiteral("kolcsonzesazon"), copy.loan))
        return exhibition::LoanGone{};
    query.close();
    const std::optional<CopyState> state = lockedCopyState(query, database, copy.number, true);
    if (!state || !state->book)
        return exhibition::UnknownNumber{};
    if (state->withdrawnOn)
        return exhibition::Withdrawn{*state->withdrawnOn};
    if (state->onExhibitionAt)
        return exhibition::AlreadyOut{*state->onExhibitionAt};
    if (state->loan)
        return exhibition::OnLoan{state->holder};
    query.clear();
    query.add(QStringLiteral("Insert into tkiallitasi_tetel (kolcsonzes,peldany,biztositasi_ertek,allapot_ki)"));
    query.add(QStringLiteral("values (:kolcsonzes,:peldany,:ertek,:allapot)"));
    query.bindInteger(QStringLiteral("kolcsonzes"), copy.loan);
    query.bindInteger(QStringLiteral("peldany"), state->copy);
    if (copy.insuranceValue)
        query.bindInteger(QStringLiteral("ertek"), *copy.insuranceValue);
    else
        query.bindNoInteger(QStringLiteral("ertek"));
    query.bindTextOrNone(QStringLiteral("allapot"), copy.conditionOut.trimmed());
    query.execute();
    transaction.commit();
    return exhibition::Added{state->title};
}

ReturnExhibitionCopyOutcome returnExhibitionCopy(db::Database& database, const ExhibitionReturn& back)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("kiallitas"), database.name());
    const std::optional<CopyState> state = lockedCopyState(query, database, back.number, false);
    if (!state)
        return exhibition::UnknownNumber{};
    query.clear();
    query.add(QStringLiteral("Update tkiallitasi_tetel set visszaerkezett=:vissza,allapot_vissza=:allapot"));
    query.add(QStringLiteral("where kolcsonzes=:kolcsonzes and peldany=:peldany and visszaerkezett is null"));
    query.bindText(QStringLiteral("vissza"), loanDateValue(back.back));
    query.bindTextOrNone(QStringLiteral("allapot"), back.conditionBack.trimmed());
    query.bindInteger(QStringLiteral("kolcsonzes"), back.loan);
    query.bindInteger(QStringLiteral("peldany"), state->copy);
    if (query.execute() == 0)
        return exhibition::NotOut{};
    transaction.commit();
    return exhibition::Returned{state->title};
}

} // namespace rules
