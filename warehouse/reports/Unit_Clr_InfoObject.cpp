#include "reports/Unit_Clr_InfoObject.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_CardexPrice.h"
#include "reports/Unit_Clr_ReportsData.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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
        ClrItemHeading heading;
        if (fClrItemHeading(object, cellar, &heading)) {
            Label_Object->setText(QStringLiteral("کــــد کالا : ") + heading.item);
            Label_Units->setText(QStringLiteral("واحد اصلي : ") + heading.mainUnit +
                                 QStringLiteral("   واحد فرعي : ") + heading.secondUnit);
            Label_Cellar->setText(QStringLiteral("انبار : ") + heading.cellar);
        }
        for (const ClrItemBalance &balance : fClrItemBalances(object, cellar)) {
            const int r = (balance.level - 1) * 2 + balance.unit - 1;
            Money left;
            for (int c = 0; c < 5; ++c) {
                const Money figure = fStrToMoney(balance.figures.at(c));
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
