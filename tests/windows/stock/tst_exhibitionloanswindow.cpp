#include "scriptedanswerer.h"
#include "shown.h"
#include "testregister.h"
#include "useractions.h"

#include "db/database.h"
#include "rules/copies.h"
#include "rules/lending.h"
#include "stock/exhibitionloanswindow.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

void replaceText(ui::Edit& edit, const QString& text)
{
    user::clickInto(edit);
    edit.selectAll();
    user::pressKey(edit, Qt::Key_Backspace);
    user::type(edit, text);
}

} // namespace

class ExhibitionLoansWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // Copies 1–2 of "Az arany ember", copy 1 lent to Kiss Anna. An agreement refused
    // for its days, then opened; the lent copy refused, the other added with its value
    // and condition, then back with its condition; what was typed stays where refused.
    void agreementOpenedItsCopyOutAndBack_data() { dbtest::addEngineRows(); }

    void agreementOpenedItsCopyOutAndBack()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 2, std::nullopt, {}})));
        QVERIFY(std::holds_alternative<rules::lent::Recorded>(rules::lend(reg.database(), {1, 1, 0, false})));
        ScriptedAnswerer boxes;

        stock::ExhibitionLoansWindow window(reg.database(), QDate(2027, 2, 1));
        window.show();
        user::settle();
        QCOMPARE(window.kiadva->text(), QStringLiteral("2027-02-01"));
        QVERIFY(!window.hozzaadButton->isEnabled());
        user::type(*window.intezmeny, QStringLiteral("Ferenczy Múzeum"));
        user::type(*window.kiallitas, QStringLiteral("Régi könyvek"));
        user::type(*window.hatarido, QStringLiteral("2027-01-31"));
        user::click(*window.ujButton);
        QCOMPARE(window.intezmeny->text(), QStringLiteral("Ferenczy Múzeum"));
        replaceText(*window.hatarido, QStringLiteral("2027-05-02"));
        user::click(*window.ujButton);
        QCOMPARE(gridRows(*window.kolcsonzesek),
                 QStringList{"1|Ferenczy Múzeum|Régi könyvek||2027. 02. 01.|2027. 05. 02.|0|0"});
        QCOMPARE(window.intezmeny->text(), QString());

        user::type(*window.szam, QStringLiteral("1"));
        user::click(*window.hozzaadButton);
        QCOMPARE(window.szam->text(), QStringLiteral("1"));
        replaceText(*window.szam, QStringLiteral("2"));
        user::type(*window.ertek, QStringLiteral("250000"));
        user::type(*window.allapot, QStringLiteral("jó"));
        user::click(*window.hozzaadButton);
        QCOMPARE(gridRows(*window.peldanyok), QStringList{"2|Az arany ember|250000 Ft|jó||"});
        QCOMPARE(gridRows(*window.kolcsonzesek),
                 QStringList{"1|Ferenczy Múzeum|Régi könyvek||2027. 02. 01.|2027. 05. 02.|1|1"});

        user::clickCell(*window.peldanyok, 0, 1);
        user::type(*window.allapot, QStringLiteral("a sarka sérült"));
        user::click(*window.visszaButton);
        QCOMPARE(gridRows(*window.peldanyok),
                 QStringList{"2|Az arany ember|250000 Ft|jó|a sarka sérült|2027. 02. 01."});
        user::clickCell(*window.peldanyok, 0, 1);
        user::click(*window.visszaButton);
        QCOMPARE(boxes.log(),
                 (QStringList{"error: A visszahozatal napja nem lehet korábbi a kiadás napjánál.",
                              "error: A(z) 1 leltári számú példány ki van kölcsönözve (Kiss Anna): előbb vegye vissza.",
                              "error: A(z) 2 leltári számú példány már visszaérkezett."}));
    }

    // The window grows with its frame, and its lists with it.
    void growsWithItsFrame()
    {
        TestRegister reg(Engine::Sqlite);
        stock::ExhibitionLoansWindow window(reg.database(), QDate(2027, 2, 1));
        window.show();
        user::settle();
        const QSize before = window.peldanyok->size();
        window.resize(window.size() + QSize(200, 100));
        user::settle();
        QCOMPARE(window.peldanyok->width(), before.width() + 200);
        QVERIFY(window.peldanyok->height() > before.height());
    }
};

QTEST_MAIN(ExhibitionLoansWindowTest)
#include "tst_exhibitionloanswindow.moc"
