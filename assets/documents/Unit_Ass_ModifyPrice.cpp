#include "documents/Unit_Ass_ModifyPrice.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_AssetSave.h"
#include "documents/Unit_Ass_DocumentSave.h"
#include "documents/Unit_Ass_DocumentsData.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_Controls.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

TForm_Ass_ModifyPrice::TForm_Ass_ModifyPrice(QWidget *parent) : TForm_Ass_DocumentForm(parent)
{
    setObjectName(QStringLiteral("Form_Ass_ModifyPrice"));
    setWindowTitle(QStringLiteral("افزايش و کاهش قيمت دارايي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3578);
    pSetRight(Verb::Edit, 3579);
    pSetRight(Verb::Delete, 3580);
    ADO_Modify = new DataSet(this);
    vList = ADO_Modify;
    MyDBGrid_Modify = fListGrid(ADO_Modify,
                                {{QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد")},
                                 {QStringLiteral("OperativeDate"), QStringLiteral("تاريخ موثر")},
                                 {QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک")},
                                 {QStringLiteral("NameAsset"), QStringLiteral("عنوان دارايي")},
                                 {QStringLiteral("NameStatus"), QStringLiteral("نوع اصلاح")},
                                 {QStringLiteral("Price"), QStringLiteral("مبلغ اصلاحي")}},
                                this);
    Edit_DocumentNo = fAssShown(this);
    Edit_NoPlaque = fAssShown(this);
    Edit_NameAsset = fAssShown(this);
    Edit_InitialMethod = fAssShown(this);
    MyEdit_DocumentDate = fAssDateEdit(this);
    MyEdit_OperativeDate = fAssDateEdit(this);
    MyEdit_Price = fAssAmountEdit(this);
    MyEdit_Value = new TMyEdit(this);
    MyEdit_Value->SetEditMode(edDigit);
    MyEdit_Value->setMaxLength(3);
    MyEdit_FullDes = new TMyEdit(this);
    MyEdit_FullDes->setMaxLength(300);
    ComboBox_Status = new QComboBox(this);
    int kind = 0;
    for (const char *caption : {"تعويض و نو سازي(با عمر جديد)", "تعويض و نو سازي(با عمر قبلي)",
                                "تجديد ارزيابي(دولتي)", "تجديد ارزيابي(خصوصي )", "کاهش ارزش دارايي"})
        ComboBox_Status->addItem(QString::fromUtf8(caption), ++kind);
    AclSelectPlaque = fAddAction("AclSelectPlaque", QStringLiteral("..."), [this] {
        TForm_MultiList list(this);
        list.ColumnClear();
        for (const auto &[field, caption] :
             {std::pair{"NameAsset", "عنوان دارایی"}, std::pair{"NoPlaque", "شماره پلاک"}})
            list.ColumnAdd(QString::fromUtf8(field), QString::fromUtf8(caption), QStringLiteral("200"),
                           QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("150"));
        const SqlStatement pick = fAssInServicePick();
        list.FormInit(pick.sql, QStringLiteral("لیست درایی ها"), QString(), pick.values, false, 0, 0, false,
                      true);
        list.ConfigForm(460);
        fShowFormModal(list);
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return;
        list.ADO_MultiList->setRecNo(chosen.first());
        pSetAsset(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
    });
    // An action's icon text drops a trailing ellipsis, which would leave the picker's button blank.
    AclSelectPlaque->setIconText(QStringLiteral("..."));
    auto *toolBar = new QToolBar(this);
    AclAccount = fAddAction("AclAccount", QStringLiteral("اطلاعات حسابها"), [this] {
        if (!ADO_Modify->isEmpty())
            pShowDocumentAccount(3543, ADO_Modify->value(QStringLiteral("RecNo")).toInt());
    });
    AclAccount->setVisible(!fAccessDenied(QString(), 3623));
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclAccount});
    // The list prints as it stands.
    toolBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Ass_DefineEdict"); }, ADO_Modify, AclPrinting));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        const QString title = QStringLiteral("لیست ") + windowTitle();
        pExportList(this, ADO_Modify, MyDBGrid_Modify, title, title);
    });
    toolBar->addAction(AclExportTo);
    toolBar->addAction(AclExit);
    auto *plaque = new QHBoxLayout;
    plaque->addWidget(Edit_NoPlaque);
    auto *button = new QToolButton(this);
    button->setDefaultAction(AclSelectPlaque);
    plaque->addWidget(button);
    auto *fields = vFields = new QFormLayout;
    fields->addRow(QStringLiteral("شماره رسيد :"), Edit_DocumentNo);
    fields->addRow(QStringLiteral("تاريخ رسيد :"), MyEdit_DocumentDate);
    fields->addRow(QStringLiteral("تاريخ موثر :"), MyEdit_OperativeDate);
    fields->addRow(QStringLiteral("شماره پلاک :"), plaque);
    fields->addRow(QStringLiteral("عنوان دارايي :"), Edit_NameAsset);
    fields->addRow(QStringLiteral("نـــوع اصــــــلاح :"), ComboBox_Status);
    fields->addRow(QStringLiteral("مبلغ اصلاحي :"), MyEdit_Price);
    fields->addRow(QStringLiteral("نرخ جديد :"), MyEdit_Value);
    fields->addRow(QStringLiteral("نرخ و روش اوليه :"), Edit_InitialMethod);
    fields->addRow(QStringLiteral("توضيحات :"), MyEdit_FullDes);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Modify, 1);
    layout->addLayout(fields);
    addEditControls({MyEdit_DocumentDate, MyEdit_OperativeDate, ComboBox_Status, MyEdit_Price, MyEdit_Value,
                     MyEdit_FullDes});
    addBrowseControls({MyDBGrid_Modify});
    connect(AclOk, &QAction::enabledChanged, AclSelectPlaque, &QAction::setEnabled);
    // Another kind chosen while entering starts the asset and amounts again.
    connect(ComboBox_Status, &QComboBox::activated, this, [this] {
        vAsset = 0;
        for (QLineEdit *e :
             {Edit_NoPlaque, Edit_NameAsset, Edit_InitialMethod, static_cast<QLineEdit *>(MyEdit_Price)})
            e->clear();
        MyEdit_Value->setText(QStringLiteral("0"));
    });
    connect(ComboBox_Status, &QComboBox::currentIndexChanged, this, [this] { pShowRate(); });
    pOpenAssPriceChanges(*ADO_Modify);
    setDataSet(ADO_Modify);
    resize(900, 640);
    AclSearchExecute();
}

TForm_Ass_ModifyPrice::~TForm_Ass_ModifyPrice()
{
    setDataSet(nullptr);
}

void TForm_Ass_ModifyPrice::pSetAsset(int asset)
{
    vAsset = asset;
    const auto [plaque, name] = fAssPlaqueAndName(asset);
    Edit_NoPlaque->setText(plaque);
    Edit_NameAsset->setText(name);
    Edit_InitialMethod->setText(fAssStateMethod(asset));
}

void TForm_Ass_ModifyPrice::pShowRate()
{
    const int kind = ComboBox_Status->currentData().toInt();
    const bool rate = kind == 1 || kind == 3 || kind == 4;
    vFields->setRowVisible(MyEdit_Value, rate);
    vFields->setRowVisible(Edit_InitialMethod, rate);
}

void TForm_Ass_ModifyPrice::AclClearExecute()
{
    for (QLineEdit *e : {Edit_DocumentNo, Edit_NoPlaque, Edit_NameAsset, Edit_InitialMethod,
                         static_cast<QLineEdit *>(MyEdit_Price), static_cast<QLineEdit *>(MyEdit_Value),
                         static_cast<QLineEdit *>(MyEdit_FullDes)})
        e->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    MyEdit_OperativeDate->setText(Session.TodaySolar.left(8) + QStringLiteral("01"));
    ComboBox_Status->setCurrentIndex(0);
    vAsset = 0;
}

void TForm_Ass_ModifyPrice::AclFetchExecute()
{
    AclClearExecute();
    const DataSet &d = *ADO_Modify;
    Edit_DocumentNo->setText(d.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(d.asString(QStringLiteral("DocumentDate")));
    MyEdit_OperativeDate->setText(d.asString(QStringLiteral("OperativeDate")));
    ComboBox_Status->setCurrentIndex(std::max(0, d.value(QStringLiteral("IndexStatus")).toInt() - 1));
    MyEdit_Price->setText(fAssWhole(fAssMoney(d.asString(QStringLiteral("Price")))));
    MyEdit_Value->setText(d.asString(QStringLiteral("NewValue")));
    MyEdit_FullDes->setText(d.asString(QStringLiteral("FullDes")));
    vAsset = d.value(QStringLiteral("RNAsset")).toInt();
    Edit_NoPlaque->setText(d.asString(QStringLiteral("NoPlaque")));
    Edit_NameAsset->setText(d.asString(QStringLiteral("NameAsset")));
    Edit_InitialMethod->setText(fAssStateMethod(vAsset));
}

void TForm_Ass_ModifyPrice::AclEditExecute()
{
    TFormBase::AclEditExecute();
    // A saved change keeps its kind.
    if (fEditing()) ComboBox_Status->setEnabled(false);
}

void TForm_Ass_ModifyPrice::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (fEditing()) AclClearExecute();
}

QVariantMap TForm_Ass_ModifyPrice::fChange() const
{
    return {{QStringLiteral("RecNo"), vNew ? 0 : ADO_Modify->value(QStringLiteral("RecNo")).toInt()},
            {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
            {QStringLiteral("OperativeDate"), MyEdit_OperativeDate->text()},
            {QStringLiteral("IndexStatus"), ComboBox_Status->currentData()},
            {QStringLiteral("Price"), MyEdit_Price->MainValue()},
            {QStringLiteral("NewValue"), MyEdit_Value->text().toInt()},
            {QStringLiteral("RNAsset"), vAsset},
            {QStringLiteral("FullDes"), MyEdit_FullDes->text()}};
}

void TForm_Ass_ModifyPrice::pSave()
{
    vSaved = fAssSavePriceChange(fChange(), fEditVersion()).recNo;
}

void TForm_Ass_ModifyPrice::AclDeleteExecute()
{
    pDeleteDocument(ADO_Modify->isEmpty() ? 0 : ADO_Modify->value(QStringLiteral("RecNo")).toInt(),
                    pAssDeletePriceChange);
}

void pRegisterAssModifyPriceForms()
{
    Registry::pRegisterFormClass<TForm_Ass_ModifyPrice>("TForm_Ass_ModifyPrice");
}
