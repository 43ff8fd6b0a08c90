#include "services/Unit_Buy_DetailBuy.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_DetailBuyData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm_Buy_DetailBuy::TForm_Buy_DetailBuy(int document, QWidget *parent) : QDialog(parent), vDocument(document)
{
    setObjectName(QStringLiteral("Form_Buy_DetailBuy"));
    setWindowTitle(QStringLiteral("محصولات مرتبط"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    ADO_DetailBuy = new DataSet(this);
    // Each row with the version its save sends back.
    const SqlStatement rows = fBuyDetailBuyRows(vDocument);
    ADO_DetailBuy->setSql(rows.sql, rows.values);
    MyDBGrid_DetailBuy = fListGrid(ADO_DetailBuy,
                                   {{QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                    {QStringLiteral("PriValue"), QStringLiteral("مقدار")},
                                    {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")}},
                                   this);
    MyDBGrid_DetailBuy->setObjectName(QStringLiteral("MyDBGrid_DetailBuy"));
    layout->addWidget(MyDBGrid_DetailBuy, 1);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("انتخاب کالا :"), this), 0, 0);
    MyEdit_NameObject = new TMyEdit(this);
    MyEdit_NameObject->setObjectName(QStringLiteral("MyEdit_NameObject"));
    MyEdit_NameObject->setReadOnly(true);
    fields->addWidget(MyEdit_NameObject, 0, 1);
    BitBtn_Object = fNamedButton("BitBtn_Object", QStringLiteral("..."), this);
    BitBtn_Object->setToolTip(QStringLiteral("لیست کالاها"));
    fields->addWidget(BitBtn_Object, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("مقدار :"), this), 1, 0);
    MyEdit_Value = new TMyEdit(this);
    MyEdit_Value->setObjectName(QStringLiteral("MyEdit_Value"));
    fields->addWidget(MyEdit_Value, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("واحد سنجش :"), this), 2, 0);
    MyEdit_NameScruple = new TMyEdit(this);
    MyEdit_NameScruple->setObjectName(QStringLiteral("MyEdit_NameScruple"));
    MyEdit_NameScruple->setReadOnly(true);
    fields->addWidget(MyEdit_NameScruple, 2, 1);
    layout->addLayout(fields);

    auto *bar = new QHBoxLayout;
    AclNew = fNamedButton("AclNew", QStringLiteral("جديد"), this);
    AclEdit = fNamedButton("AclEdit", QStringLiteral("ويرايش"), this);
    AclDelete = fNamedButton("AclDelete", QStringLiteral("حذف"), this);
    AclOk = fNamedButton("AclOk", QStringLiteral("تاييد"), this);
    AclUndo = fNamedButton("AclUndo", QStringLiteral("لغو"), this);
    AclPrint = fNamedButton("AclPrint", QStringLiteral("چاپ"), this);
    AclPreview = fNamedButton("AclPreview", QStringLiteral("نمايش"), this);
    AclDesign = fNamedButton("AclDesign", QStringLiteral("طراحي"), this);
    auto *exit = fNamedButton("AclExit", QStringLiteral("خروج"), this);
    for (QPushButton *button :
         {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclPrint, AclPreview, AclDesign, exit})
        bar->addWidget(button);
    layout->addLayout(bar);
    resize(640, 420);

    connect(AclNew, &QPushButton::clicked, this, &TForm_Buy_DetailBuy::AclNewExecute);
    connect(AclEdit, &QPushButton::clicked, this, &TForm_Buy_DetailBuy::AclEditExecute);
    connect(AclDelete, &QPushButton::clicked, this, &TForm_Buy_DetailBuy::AclDeleteExecute);
    connect(AclOk, &QPushButton::clicked, this, [this] { AclOkExecute(); });
    connect(AclUndo, &QPushButton::clicked, this, &TForm_Buy_DetailBuy::AclUndoExecute);
    connect(BitBtn_Object, &QPushButton::clicked, this, &TForm_Buy_DetailBuy::pSelectObject);
    connect(AclPrint, &QPushButton::clicked, this, [this] { pPrint(1); });
    connect(AclPreview, &QPushButton::clicked, this, [this] { pPrint(2); });
    connect(AclDesign, &QPushButton::clicked, this, [this] { pPrint(3); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(ADO_DetailBuy, &DataSet::currentChanged, this, [this] {
        if (!vEditing) pShowRow();
    });
    pOpen();
}

void TForm_Buy_DetailBuy::pOpen(const QVariant &locate)
{
    ADO_DetailBuy->close();
    ADO_DetailBuy->open();
    if (locate.isValid())
        ADO_DetailBuy->locate({QStringLiteral("DRecNo")}, {locate});
    else if (!ADO_DetailBuy->isEmpty())
        ADO_DetailBuy->setRecNo(ADO_DetailBuy->rowCount());
    pBrowse(true);
    pShowRow();
}

void TForm_Buy_DetailBuy::pShowRow()
{
    const bool any = ADO_DetailBuy->isOpen() && !ADO_DetailBuy->isEmpty();
    const auto value = [&](const char *field) {
        return any ? ADO_DetailBuy->value(QLatin1String(field)) : QVariant();
    };
    vDRecNo = value("DRecNo").toInt();
    vVersion = value("RecordVersion");
    vObject = value("RNObject");
    MyEdit_NameObject->setText(value("NameObject").toString());
    MyEdit_Value->setText(value("PriValue").toString());
    MyEdit_NameScruple->setText(value("NameScruple").toString());
}

void TForm_Buy_DetailBuy::pBrowse(bool browse)
{
    vEditing = !browse;
    const bool any = !ADO_DetailBuy->isEmpty();
    AclNew->setEnabled(browse);
    AclEdit->setEnabled(browse && any);
    AclDelete->setEnabled(browse && any);
    AclOk->setEnabled(!browse);
    AclUndo->setEnabled(!browse);
    for (QPushButton *button : {AclPrint, AclPreview, AclDesign})
        button->setEnabled(browse);
    BitBtn_Object->setEnabled(!browse);
    MyDBGrid_DetailBuy->setEnabled(browse);
}

void TForm_Buy_DetailBuy::pPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportQuery(mode, QLatin1String(PrintTemplate), windowTitle(), *ADO_DetailBuy);
}

void TForm_Buy_DetailBuy::AclNewExecute()
{
    vDRecNo = 0;
    vObject = QVariant();
    MyEdit_NameObject->clear();
    MyEdit_NameScruple->clear();
    pBrowse(false);
    MyEdit_Value->setFocus();
}

void TForm_Buy_DetailBuy::AclEditExecute()
{
    if (ADO_DetailBuy->isEmpty()) return;
    pBrowse(false);
    MyEdit_Value->setFocus();
}

void TForm_Buy_DetailBuy::pSelectObject()
{
    if (!BitBtn_Object->isEnabled()) return;
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Clr_DefineObject"));
    list.FormInit(QStringLiteral("Tbl_Clr_DefineObject"), QStringLiteral("لیست کالاها"),
                  QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("NameObject"),
                  QStringLiteral("عنوان کالا"), fBuyActiveObjectsCondition(), false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    pChooseObject(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

void TForm_Buy_DetailBuy::pChooseObject(int recNo)
{
    vObject = recNo;
    MyEdit_NameObject->setText(fBuyObjectName(recNo));
    MyEdit_NameScruple->setText(fBuyObjectMainUnitName(recNo));
}

bool TForm_Buy_DetailBuy::AclOkExecute()
{
    if (!vEditing) return false;
    bool ok = false;
    const double number = MyEdit_Value->text().trimmed().toDouble(&ok);
    Q_UNUSED(number);
    if (MyEdit_Value->text().trimmed().isEmpty() || !ok) {
        pMsgInvalid(QStringLiteral("تعداد حمل شده"));
        MyEdit_Value->setFocus();
        return false;
    }
    QVariant key;
    try {
        key = fBuySaveDetailBuy(vDocument, vDRecNo,
                                vObject.isValid() && !vObject.isNull() ? vObject : QVariant(),
                                MyEdit_Value->text().trimmed(), vVersion);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    pOpen(key);
    MyDBGrid_DetailBuy->setFocus();
    return true;
}

void TForm_Buy_DetailBuy::AclUndoExecute()
{
    pBrowse(true);
    pShowRow();
    MyDBGrid_DetailBuy->setFocus();
}

void TForm_Buy_DetailBuy::AclDeleteExecute()
{
    if (ADO_DetailBuy->isEmpty() || fMsgDelete() != mrYes) return;
    try {
        pBuyDeleteDetailBuy(ADO_DetailBuy->value(QStringLiteral("DRecNo")));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    const int row = ADO_DetailBuy->recNo();
    pOpen();
    if (!ADO_DetailBuy->isEmpty()) ADO_DetailBuy->setRecNo(std::min(row, ADO_DetailBuy->rowCount()));
    pBalloonStatus(8);
}

void pManageBuyDetailBuyAction(TForm_Buy_BuyDocuments *window)
{
    if (auto *related = window->findChild<QAction *>(QStringLiteral("AclDetailBuy")))
        related->setEnabled(!window->fEditing() && window->vTag == 1 && window->vRecNo != 0);
}

void pAddBuyDetailBuyAction(TForm_Buy_BuyDocuments *window)
{
    auto *related = window->findChild<QAction *>(QStringLiteral("AclDetailBuy"));
    if (!related) return;
    window->vCompanions.removeAll(related);
    related->setVisible(true);
    QObject::disconnect(related, &QAction::triggered, nullptr, nullptr);
    QObject::connect(related, &QAction::triggered, window, [window] {
        if (window->vRecNo == 0) return;
        TForm_Buy_DetailBuy form(window->vRecNo, window);
        form.move(window->x() + 20, window->y() + 227);
        form.exec();
    });
    pManageBuyDetailBuyAction(window);
}
