/*
 * Keeps the agreements by which copies go out to exhibitions, and the copies on each. A copy is
 * out as long as its row in tkiallitasi_tetel has no visszaerkezett: addExhibitionCopy inserts
 * such a row, returnExhibitionCopy fills in the date, and the lists tell open from closed by that
 * null. The functions that write work in a transaction, commit only when they succeed, and report
 * a refusal as one of the outcome types. Librarians give inventory numbers, while the rows hold
 * the copy's own id, so both writers look the copy up first.
 */
#include "rules/exhibitionloans.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/copystate.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

namespace rules {

namespace {

// Gives the message for the first thing that is wrong, or none when the agreement can be recorded.
// The place is not asked for.
std::optional<QString> whyNotOpened(const ExhibitionLoan& loan)
{
    if (loan.institution.trimmed().isEmpty())
        return QStringLiteral("Adja meg a kölcsönző intézményt!");
    if (loan.exhibition.trimmed().isEmpty())
        return QStringLiteral("Adja meg a kiállítás címét!");
    if (!loan.out.isValid() || !loan.due.isValid())
        return QStringLiteral("Adja meg a kiadás és a visszahozatal napját!");
    // Comes after the validity test because an invalid date has no meaningful order. Leaving and
    // returning on the same day is accepted.
    if (loan.due < loan.out)
        return QStringLiteral("A visszahozatal napja nem lehet korábbi a kiadás napjánál.");
    return std::nullopt;
}

} // namespace

OpenExhibitionOutcome openExhibitionLoan(db::Database& database, const ExhibitionLoan& loan)
{
    // Checked before the transaction starts, so a form with a mistake never reaches the database.
    if (const std::optional<QString> reason = whyNotOpened(loan))
        return exhibition::Refused{*reason};
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("kiallitas"), database.name());
    query.add(QStringLiteral("Insert into tkiallitasi_kolcsonzes (intezmeny,kiallitas,helyszin,kiadva,hatarido)"));
    query.add(QStringLiteral("values (:intezmeny,:kiallitas,:helyszin,:kiadva,:hatarido) returning kolcsonzesazon"));
    // Trimmed as in whyNotOpened, so the text that was tested is the text that is stored.
    query.bindText(QStringLiteral("intezmeny"), loan.institution.trimmed());
    query.bindText(QStringLiteral("kiallitas"), loan.exhibition.trimmed());
    // The one field whyNotOpened lets through empty, hence the binding that allows for no text.
    query.bindTextOrNone(QStringLiteral("helyszin"), loan.place.trimmed());
    query.bindText(QStringLiteral("kiadva"), loanDateValue(loan.out));
    query.bindText(QStringLiteral("hatarido"), loanDateValue(loan.due));
    // The insert is opened like a select because its returning clause yields a row with the new
    // agreement's id, which has to be read before the query is closed.
    query.open();
    const exhibition::Opened opened{query.fieldInteger(QStringLiteral("kolcsonzesazon"))};
    query.close();
    transaction.commit();
    return opened;
}

// Puts one copy on an agreement. The state is read under lock, so what the tests below find still
// holds when the row is inserted, and their order decides which reason is given when several
// apply.
AddExhibitionCopyOutcome addExhibitionCopy(db::Database& database, const ExhibitionCopy& copy)
{
    // Zero is accepted, and an agreement that names no value skips the test.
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
    // lockedCopyState works with the same query, so the result of the first lock is closed before
    // it is handed on.
    query.close();
    const std::optional<CopyState> state = lockedCopyState(query, database, copy.number, true);
    // A copy that exists but has no book is answered like a number nobody knows.
    if (!state || !state->book)
        return exhibition::UnknownNumber{};
    if (state->withdrawnOn)
        return exhibition::Withdrawn{*state->withdrawnOn};
    // Keeps a copy to one open item at a time, which exhibitionInstitutionOf relies on when it
    // reads a single institution. The agreement may be this very one, if the copy is added twice.
    if (state->onExhibitionAt)
        return exhibition::AlreadyOut{*state->onExhibitionAt};
    // The last of the tests that refuse a copy. One for reading-room use only is let through,
    // which is why returnExhibitionCopy has to ask about that before giving a hold.
    if (state->loan)
        return exhibition::OnLoan{state->holder};
    query.clear();
    // visszaerkezett is not among the columns, and its absence is what marks the copy as out.
    query.add(QStringLiteral("Insert into tkiallitasi_tetel (kolcsonzes,peldany,biztositasi_ertek,allapot_ki)"));
    query.add(QStringLiteral("values (:kolcsonzes,:peldany,:ertek,:allapot)"));
    query.bindInteger(QStringLiteral("kolcsonzes"), copy.loan);
    // The id found by the lookup, not the inventory number the caller gave.
    query.bindInteger(QStringLiteral("peldany"), state->copy);
    // No value and a value of 0 are stored differently, and the lists below keep them apart when
    // they read the column back.
    if (copy.insuranceValue)
        query.bindInteger(QStringLiteral("ertek"), *copy.insuranceValue);
    else
        query.bindNoInteger(QStringLiteral("ertek"));
    query.bindTextOrNone(QStringLiteral("allapot"), copy.conditionOut.trimmed());
    query.execute();
    transaction.commit();
    return exhibition::Added{state->title};
}

// Closes the copy's open item on the given agreement and then offers the copy to whoever waits for
// its title. Both belong to one transaction, so a return is not saved without the hold that
// follows from it.
ReturnExhibitionCopyOutcome returnExhibitionCopy(db::Database& database, const ExhibitionReturn& back)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("kiallitas"), database.name());
    const std::optional<CopyState> state = lockedCopyState(query, database, back.number, false);
    // Unlike in addExhibitionCopy, a copy with no book is accepted here, so it can still be taken
    // back.
    if (!state)
        return exhibition::UnknownNumber{};
    query.clear();
    query.add(QStringLiteral("Update tkiallitasi_tetel set visszaerkezett=:vissza,allapot_vissza=:allapot"));
    // The null test keeps a second return from overwriting the first one's date and condition.
    query.add(QStringLiteral("where kolcsonzes=:kolcsonzes and peldany=:peldany and visszaerkezett is null"));
    query.bindText(QStringLiteral("vissza"), loanDateValue(back.back));
    query.bindTextOrNone(QStringLiteral("allapot"), back.conditionBack.trimmed());
    query.bindInteger(QStringLiteral("kolcsonzes"), back.loan);
    query.bindInteger(QStringLiteral("peldany"), state->copy);
    // No row changed means that the copy was never on this agreement, is out on another, or is
    // back already.
    if (query.execute() == 0)
        return exhibition::NotOut{};
    // A reading-room copy is lent to no one, so it is held for no one.
    std::optional<HoldGiven> hold;
    // Runs after the update, when the copy no longer counts as out. Reservations are looked up by
    // book, so a copy without one has nobody to be held for.
    if (state->book && !state->readingRoomOnly)
        hold = holdForNextInLine(query, *state->book, state->copy, {back.back, back.pickupDays});
    transaction.commit();
    return exhibition::Returned{state->title, std::move(hold)};
}

// The copies are counted in sub-selects, so an agreement with none yet is still listed, with 0 and
// 0. With three copies added and one back, db is 3 and kint is 2. Agreements that left on the same
// day follow by id, the newest first.
std::vector<ExhibitionLoanRow> exhibitionLoans(db::Database& database)
{
    db::Query query(QStringLiteral("kiallitas"), database.name());
    query.add(QStringLiteral("Select e.kolcsonzesazon,e.intezmeny,e.kiallitas,e.helyszin,e.kiadva,e.hatarido,"));
    query.add(QStringLiteral("(select count(*) from tkiallitasi_tetel x where x.kolcsonzes=e.kolcsonzesazon) as db,"));
    query.add(QStringLiteral("(select count(*) from tkiallitasi_tetel x where x.kolcsonzes=e.kolcsonzesazon"));
    query.add(QStringLiteral(" and x.visszaerkezett is null) as kint"));
    query.add(QStringLiteral("from tkiallitasi_kolcsonzes e order by e.kiadva desc,e.kolcsonzesazon desc"));
    std::vector<ExhibitionLoanRow> loans;
    // The braces fill ExhibitionLoanRow by position. The last two values are both whole numbers,
    // so swapping those fields in the struct would exchange the counts without an error.
    for (query.open(); !query.eof(); query.next())
        loans.push_back({query.fieldInteger(QStringLiteral("kolcsonzesazon")),
                         {query.fieldText(QStringLiteral("intezmeny")), query.fieldText(QStringLiteral("kiallitas")),
                          query.fieldText(QStringLiteral("helyszin")), lentOn(query, QStringLiteral("kiadva")),
                          lentOn(query, QStringLiteral("hatarido"))},
                         query.fieldInteger(QStringLiteral("db")),
                         query.fieldInteger(QStringLiteral("kint"))});
    query.close();
    return loans;
}

// The left join keeps a copy whose book is gone on the list, only without a title. Copies already
// back are listed as well, with their return day and condition.
std::vector<ExhibitionCopyRow> exhibitionCopies(db::Database& database, std::int32_t loan)
{
    db::Query query(QStringLiteral("kiallitas"), database.name());
    query.add(QStringLiteral("Select p.leltariszam,k.cim,x.biztositasi_ertek,x.allapot_ki,x.allapot_vissza,"));
    query.add(QStringLiteral("x.visszaerkezett from tkiallitasi_tetel x join tpeldany p on p.peldanyazon=x.peldany"));
    query.add(QStringLiteral("left join tkonyvek k on k.konyvazon=p.konyv where x.kolcsonzes=:kolcsonzes"));
    query.add(QStringLiteral("order by p.leltariszam"));
    query.bindInteger(QStringLiteral("kolcsonzes"), loan);
    std::vector<ExhibitionCopyRow> copies;
    for (query.open(); !query.eof(); query.next()) {
        ExhibitionCopyRow copy{query.fieldInteger(QStringLiteral("leltariszam")),
                               query.fieldText(QStringLiteral("cim")),
                               std::nullopt,
                               query.fieldText(QStringLiteral("allapot_ki")),
                               query.fieldText(QStringLiteral("allapot_vissza")),
                               lentOn(query, QStringLiteral("visszaerkezett"))};
        // Set only when the column holds something, so that a missing value does not turn into 0.
        if (!query.isNull(QStringLiteral("biztositasi_ertek")))
            copy.insuranceValue = query.fieldInteger(QStringLiteral("biztositasi_ertek"));
        copies.push_back(std::move(copy));
    }
    query.close();
    return copies;
}

// The id picks at most one row, so there is no loop, only a test for an empty result before the
// fields are read.
std::optional<ExhibitionLoan> exhibitionLoan(db::Database& database, std::int32_t loan)
{
    db::Query query(QStringLiteral("kiallitas"), database.name());
    query.add(QStringLiteral("Select intezmeny,kiallitas,helyszin,kiadva,hatarido from tkiallitasi_kolcsonzes"));
    query.add(QStringLiteral("where kolcsonzesazon=:kolcsonzesazon"));
    query.bindInteger(QStringLiteral("kolcsonzesazon"), loan);
    query.open();
    std::optional<ExhibitionLoan> found;
    if (!query.eof())
        found =
            ExhibitionLoan{query.fieldText(QStringLiteral("intezmeny")), query.fieldText(QStringLiteral("kiallitas")),
                           query.fieldText(QStringLiteral("helyszin")), lentOn(query, QStringLiteral("kiadva")),
                           lentOn(query, QStringLiteral("hatarido"))};
    query.close();
    return found;
}

// Gives a row for each copy, not for each agreement: one with three copies of which two are still
// out gives two rows, each repeating the institution, the exhibition and the due day.
std::vector<OverdueExhibitionCopy> overdueExhibitionCopies(db::Database& database, QDate today)
{
    db::Query query(QStringLiteral("kiallitas_keses"), database.name());
    query.add(QStringLiteral("Select e.kolcsonzesazon,e.intezmeny,e.kiallitas,e.hatarido,p.leltariszam,k.cim,"));
    query.add(QStringLiteral("x.biztositasi_ertek from tkiallitasi_tetel x"));
    query.add(QStringLiteral("join tkiallitasi_kolcsonzes e on e.kolcsonzesazon=x.kolcsonzes"));
    query.add(QStringLiteral("join tpeldany p on p.peldanyazon=x.peldany left join tkonyvek k on k.konyvazon=p.konyv"));
    // The due day itself is not late yet: a copy due on 10 March appears from 11 March on. The
    // return date is tested as it stands now, so asking for an earlier day does not bring back
    // copies returned since.
    query.add(QStringLiteral("where x.visszaerkezett is null and e.hatarido<:ma"));
    query.add(QStringLiteral("order by e.hatarido,e.intezmeny,p.leltariszam"));
    query.bindText(QStringLiteral("ma"), loanDateValue(today));
    std::vector<OverdueExhibitionCopy> overdue;
    for (query.open(); !query.eof(); query.next()) {
        OverdueExhibitionCopy copy{query.fieldInteger(QStringLiteral("kolcsonzesazon")),
                                   query.fieldText(QStringLiteral("intezmeny")),
                                   query.fieldText(QStringLiteral("kiallitas")),
                                   lentOn(query, QStringLiteral("hatarido")),
                                   query.fieldInteger(QStringLiteral("leltariszam")),
                                   query.fieldText(QStringLiteral("cim")),
                                   std::nullopt};
        if (!query.isNull(QStringLiteral("biztositasi_ertek")))
            copy.insuranceValue = query.fieldInteger(QStringLiteral("biztositasi_ertek"));
        overdue.push_back(std::move(copy));
    }
    query.close();
    return overdue;
}

} // namespace rules
