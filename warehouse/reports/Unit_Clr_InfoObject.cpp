#include "reports/Unit_Clr_InfoObject.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_CardexPrice.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TForm_Clr_InfoObject::TForm_Clr_InfoObject(int object, int cellar, QWidget *parent)
    : TFormBase(parent), vObject(object), vCellar(cellar)
{
    setObjectName(QStringLiteral("Form_Clr_InfoObject"));
    setWindowTitle(QStringLiteral("گردش کالا"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    Label_Object = new QLabel(this);
    Label_Object->setObjectName(QStringLiteral("Label_Object"));
    Label_Cellar = new QLabel(this);
    Label_Cellar->setObjectName(QStringLiteral("Label_Cellar"));
    Label_Units = new QLabel(this);
    Label_Units->setObjectName(QStringLiteral("Label_Units"));
    auto *grid = new QGridLayout;
    const char *const columns[] = {"ابتداي دوره",         "وارده ها",
                                   "اماني ديگران نزد ما", "صادره ها",
                                   "اماني ما نزد ديگران", "مانده پايان دوره"};
    const char *const rows[] = {"انبار، واحد اصلي", "انبار، واحد فرعي", "در سطح شرکت، واحد اصلي",
                                "در سطح شرکت، واحد فرعي"};
    for (int c = 0; c < 6; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(columns[c]), this), 0, c + 1, Qt::AlignCenter);
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(QString::fromUtf8(rows[r]), this), r + 1, 0);
        for (int c = 0; c < 6; ++c) {
            Figures[r][c] = new QPushButton(this);
            Figures[r][c]->setFlat(true);
            connect(Figures[r][c], &QPushButton::clicked, this, [this, r, c] { pShowCardex(r, c); });
            grid->addWidget(Figures[r][c], r + 1, c + 1);
        }
    }
    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    header->addWidget(Label_Object, 1);
    header->addWidget(Label_Cellar, 1);
    header->addWidget(Label_Units, 1);
    layout->addLayout(header);
    layout->addLayout(grid);
    try {
        QSqlQuery name = fOpenQuery(
            QStringLiteral(
                "SELECT o.CodeObject || ' - ' || o.NameObject, (SELECT s.NameScruple FROM "
                "Tbl_Clr_DefineScruple s WHERE s.Company = o.Company AND s.RecNo = o.RNScruple), "
                "(SELECT s.NameScruple FROM Tbl_Clr_DefineScruple s WHERE s.Company = o.Company AND "
                "s.RecNo = o.RNSecScruple), (SELECT c.CodeCellar || ' - ' || c.NameCellar FROM "
                "Tbl_Clr_DefineCellar c WHERE c.Company = o.Company AND c.RecNo = ?) FROM "
                "Tbl_Clr_DefineObject o WHERE o.Company = ? AND o.RecNo = ?"),
            {cellar, Session.CompanyCode, object});
        if (name.next()) {
            Label_Object->setText(QStringLiteral("کــــد کالا : ") + name.value(0).toString());
            Label_Units->setText(QStringLiteral("واحد اصلي : ") + name.value(1).toString() +
                                 QStringLiteral("   واحد فرعي : ") + name.value(2).toString());
            Label_Cellar->setText(QStringLiteral("انبار : ") + name.value(3).toString());
        }
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT Level, Unit, Start, Import, ImpTrust, Export, ExpTrust FROM "
                                      "Clr.Fun_InfoObject(?, ?, ?)"),
                       {object, cellar, Session.FiscalYearStart});
        while (q.next()) {
            const int r = (q.value(0).toInt() - 1) * 2 + q.value(1).toInt() - 1;
            Money left;
            for (int c = 0; c < 5; ++c) {
                const Money figure = fStrToMoney(q.value(c + 2).toString());
                left += c < 3 ? figure : -figure;
                // Nothing is shown for zero.
                Figures[r][c]->setText(figure.isZero() ? QString() : fFormatNumber(figure));
            }
            Figures[r][5]->setText(fFormatNumber(left));
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Clr_InfoObject::pShowCardex(int row, int column)
{
    // A zero figure opens nothing, but what is left always opens the card.
    if (column < 5 && Figures[row][column]->text().isEmpty()) return;
    TForm_Clr_CardexPrice card(this);
    card.pLock();
    card.pSetObject(vObject);
    if (row < 2) card.pSetCellar(vCellar);
    const bool second = row % 2 == 1;
    if (second && card.RadioButton_Foreign->isEnabled()) card.RadioButton_Foreign->setChecked(true);
    card.pSetMoneyView(false);
    card.exec();
}

void pRegisterInfoObject()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Clr_InfoObject.pShowForRow"), [](const QVariantList &a) {
        if (a.value(1).toInt() <= 0) return QVariant();
        TForm_Clr_InfoObject view(a.value(1).toInt(), a.value(2).toInt(),
                                  qobject_cast<QWidget *>(a.value(0).value<QObject *>()));
        fShowFormModal(view);
        return QVariant();
    });
}
