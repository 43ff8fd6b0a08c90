#include "master/Unit_Sal_DefineSaleCenter.h"

#include "Unit_DM_Sale.h"
#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_CodeNames.h"
#include "master/Unit_Sal_MasterListData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QToolBar>
#include <QToolButton>

namespace {
// The supplementary-data window of a centre: (RecNo, code, name, -, -, the window over which it shows).
const QString BaseInfoHook = QStringLiteral("TForm_Sal_BaseInfo.SaleCenter");
} // namespace

TForm_Sal_DefineSaleCenter::TForm_Sal_DefineSaleCenter(QWidget *parent)
    : TForm_Sal_MasterList(
          {{"Form_Sal_DefineSaleCenter", QStringLiteral("مراکز فروش"),
            QStringLiteral("Sal.Tbl_DefineSaleCenter"), 3036, 3037, 3038,
            QStringLiteral("Rep_Sal_DefineSaleCenter"), true},
           QStringLiteral("SaleCenter"),
           &DM_Sale().ADO_DefineSaleCenter,
           [] { DM_Sale().CADO_DefineSaleCenter(false, false); },
           SalSession.SalLenCenter,
           QStringLiteral("SaleCenterCode"),
           QStringLiteral("کد مرکز فروش"),
           {{"tbl_definesalecenter_code", QStringLiteral("کد مرکز فروش"), QStringLiteral("MyEdit_Code")},
            {"tbl_definesalecenter_formal", QStringLiteral("مرکز فروش"),
             QStringLiteral("MyEdit_FormalCode")}}},
          parent)
{
    MyEdit_FormalCode = new TMyEdit(this);
    MyEdit_FormalCode->setObjectName(QStringLiteral("MyEdit_FormalCode"));
    MyEdit_FormalCode->setReadOnly(true);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setReadOnly(true);
    MyEdit_Name->setPlaceholderText(QStringLiteral("عنوان مرکز مسئولیت انتخابی"));
    MyEdit_NameEN = new TMyEdit(this);
    MyEdit_NameEN->setReadOnly(true);
    AclSelectFormal =
        fAddAction("AclSelectFormal", QStringLiteral("..."), [this] { AclSelectFormalExecute(); });
    auto *formal = new QHBoxLayout;
    formal->addWidget(MyEdit_FormalCode);
    auto *picker = new QToolButton(this);
    picker->setDefaultAction(AclSelectFormal);
    formal->addWidget(picker);
    ComboBox_Server = new QComboBox(this);
    vFieldsLayout->addRow(QStringLiteral("کد تفضيلي :"), formal);
    vFieldsLayout->addRow(QStringLiteral("عــنــــــوان :"), MyEdit_Name);
    vFieldsLayout->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameEN);
    vFieldsLayout->addRow(QStringLiteral("کد مرکز فروش :"), MyEdit_Code);
    vFieldsLayout->addRow(QStringLiteral(" فعال در سرور :"), ComboBox_Server);
    if (Session.MultiServerMode) {
        for (const IdName &server : fSalServers())
            ComboBox_Server->addItem(server.name, server.key);
        vFields.bindLookup(ComboBox_Server, QStringLiteral("ServerCodeOwner"));
    } else {
        vFieldsLayout->setRowVisible(ComboBox_Server, false);
    }
    vKeptFields = {picker, ComboBox_Server};
    addEditControls({picker});

    AclBaseInfo =
        fAddAction("AclBaseInfo", QStringLiteral("اطلاعات تکميلي"), [this] { AclBaseInfoExecute(); });
    AclBaseInfo->setVisible(Registry::fHasHook(BaseInfoHook) && !fAccessDenied(QString(), 3039));
    vToolBar->insertAction(AclPrinting, AclBaseInfo);

    QList<QPair<QString, QString>> columns{
        {QStringLiteral("SaleCenterCode"), QStringLiteral("کد مرکز فروش")},
        {QStringLiteral("SaleCenterName"), QStringLiteral("عنوان")},
        {QStringLiteral("SaleCenterNameEN"), QStringLiteral("عنوان لاتين")},
        {QStringLiteral("FormalCode"), QStringLiteral("کد تفضيلي")}};
    if (Session.MultiServerMode)
        columns.append({QStringLiteral("ServerDes"), QStringLiteral("فعال در سرور")});

    // The warehouses of the centre on screen.
    GroupBox_Cellar = new QGroupBox(QStringLiteral("انبارهای مرکز فروش"), this);
    ADO_Cellar = new DataSet(this);
    MyDBGrid_Cellar = fListGrid(ADO_Cellar,
                                {{QStringLiteral("SaleCenterName"), QStringLiteral("عنوان مرکز فروش")},
                                 {QStringLiteral("CodeCellar"), QStringLiteral("کد انبار")},
                                 {QStringLiteral("NameCellar"), QStringLiteral("عنوان انبار")}},
                                GroupBox_Cellar);
    AclAddCellar = fAddAction(
        "AclAddCellar", QStringLiteral("افزودن انبار به مرکز فروش انتخابي"),
        [this] { AclAddCellarExecute(); }, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Insert));
    AclDeleteCellar = fAddAction(
        "AclDeleteCellar", QStringLiteral("حذف انبار انتخابي"), [this] { AclDeleteCellarExecute(); },
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Delete));
    AclEditCellar = fAddAction(
        "AclEditCellar", QStringLiteral("ويرايش انبار انتخابي"), [this] { AclEditCellarExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_F3));
    auto *cellarBar = new QToolBar(GroupBox_Cellar);
    cellarBar->addActions({AclAddCellar, AclEditCellar, AclDeleteCellar});
    auto *cellarLayout = new QVBoxLayout(GroupBox_Cellar);
    cellarLayout->addWidget(cellarBar);
    cellarLayout->addWidget(MyDBGrid_Cellar);
    MyDBGrid_Cellar->setMaximumHeight(160);

    pFinish(columns);
    layout()->addWidget(GroupBox_Cellar);
    GroupBox_Cellar->setVisible(Session.MultiServerMode);
    addBrowseControls({GroupBox_Cellar});
    resize(720, Session.MultiServerMode ? 651 : 435);
    connect(ADO_List, &DataSet::currentChanged, this, [this] {
        if (!fEditing()) pReadCellars();
    });
    pReadCellars();
}

TForm_Sal_DefineSaleCenter::~TForm_Sal_DefineSaleCenter() = default;

void TForm_Sal_DefineSaleCenter::AclSearchExecute()
{
    TForm_Sal_MasterList::AclSearchExecute();
    const bool any = ADO_List->isOpen() && !ADO_List->isEmpty();
    vRefFormal = any ? ADO_List->value(QStringLiteral("RefFormal")).toInt() : 0;
    MyEdit_FormalCode->setText(any ? ADO_List->value(QStringLiteral("FormalCode")).toString() : QString());
    MyEdit_Name->setText(any ? ADO_List->value(QStringLiteral("SaleCenterName")).toString() : QString());
    MyEdit_NameEN->setText(any ? ADO_List->value(QStringLiteral("SaleCenterNameEN")).toString() : QString());
    AclBaseInfo->setEnabled(any);
    if (Session.MultiServerMode) pReadCellars();
}

void TForm_Sal_DefineSaleCenter::AclNewExecute()
{
    TForm_Sal_MasterList::AclNewExecute();
    if (!fEditing()) return;
    vRefFormal = 0;
    MyEdit_FormalCode->clear();
    MyEdit_Name->clear();
    MyEdit_NameEN->clear();
    pLockNames();
    fSetFocus(MyEdit_Code);
}

void TForm_Sal_DefineSaleCenter::AclEditExecute()
{
    TForm_Sal_MasterList::AclEditExecute();
    pLockNames();
}

// The names are the chosen revenue centre's, never typed here (a typed one would not be kept).
void TForm_Sal_DefineSaleCenter::pLockNames()
{
    for (TMyEdit *edit : {MyEdit_FormalCode, MyEdit_Name, MyEdit_NameEN})
        edit->setReadOnly(true);
}

bool TForm_Sal_DefineSaleCenter::fErrorInsert()
{
    if (vRefFormal == 0) {
        pMsgEnter(QStringLiteral("مرکز فروش"));
        fSetFocus(MyEdit_FormalCode);
        return true;
    }
    if (MyEdit_Code->text().trimmed().isEmpty()) {
        pMsgDigitFormat(QStringLiteral("کد مرکز فروش"));
        fSetFocus(MyEdit_Code);
        return true;
    }
    if (TForm_Sal_MasterList::fErrorInsert()) return true;
    if (Session.MultiServerMode && ComboBox_Server->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("سرور"));
        fSetFocus(ComboBox_Server);
        return true;
    }
    return false;
}

void TForm_Sal_DefineSaleCenter::pPostFields(DataSet &row)
{
    row.setValue(QStringLiteral("RefFormal"), vRefFormal);
    if (!Session.MultiServerMode)
        row.setValue(QStringLiteral("ServerCodeOwner"), QVariant(QMetaType(QMetaType::Int)));
}

void TForm_Sal_DefineSaleCenter::AclSelectFormalExecute()
{
    if (!fEditing() || vLockBox) return;
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Acc_DefineCostCenter"), 421);
    // A centre added from here is a revenue centre, which this list offers.
    list.pNewRowValue(QStringLiteral("IndexTypeTask"), 1);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeCostCenter"), QStringLiteral("کد"), QStringLiteral("70"),
                   QStringLiteral("Char"), QStringLiteral("edDigit"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameCostCenter"), QStringLiteral("عنوان"), QStringLiteral("215"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("TypeTask"), QStringLiteral("نوع مسئولیت"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    // The company's revenue centres that no other sale centre is.
    list.FormInit(fSalFreeRevenueCentres(vNew ? 0 : fRecNo()), QStringLiteral("لیست مراکز مسئولیت"), QString(), false, 0, 0, false);
    // A sale centre stands on a revenue centre: a new company has none until one is made.
    list.pSetEmptyReason(
        QStringLiteral(
            "مرکز درآمدی نیست که مرکز فروش دیگری نباشد؛ مرکز فروش بر یک مرکز مسئولیت از نوع «مراکز "
            "درآمد» بنا می شود: ") +
        TForm_MultiList::fWhereMade(QStringLiteral("«حسابداري» → «سرفصل حسابها» → «مراکز مسئوليت»"), 421));
    list.ConfigForm(436);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    vRefFormal = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    MyEdit_FormalCode->setText(list.ADO_MultiList->value(QStringLiteral("CodeCostCenter")).toString());
    MyEdit_Name->setText(list.ADO_MultiList->value(QStringLiteral("NameCostCenter")).toString());
    MyEdit_NameEN->setText(list.ADO_MultiList->value(QStringLiteral("NameCostCenterEN")).toString());
}

void TForm_Sal_DefineSaleCenter::pReadCellars()
{
    ADO_Cellar->close();
    const SqlStatement cellars = fSalCentreCellarRows(fRecNo());
    ADO_Cellar->setSql(cellars.sql, cellars.values);
    ADO_Cellar->setUniqueTable(QStringLiteral("Sal.Tbl_CellarOfSaleCenter"));
    try {
        ADO_Cellar->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    const bool centre = fRecNo() != 0;
    AclAddCellar->setEnabled(centre);
    AclDeleteCellar->setEnabled(centre && ADO_Cellar->isOpen() && !ADO_Cellar->isEmpty());
    AclEditCellar->setEnabled(AclDeleteCellar->isEnabled());
}

QVariant TForm_Sal_DefineSaleCenter::fPickCellar()
{
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Clr_DefineCellar"));
    // The company's active warehouses that no centre holds.
    list.FormInit(
        fSalFreeCellars(), QStringLiteral("لیست انبارها"), QStringLiteral("CodeCellar"), QStringLiteral("کد"),
        QStringLiteral("NameCellar"), QStringLiteral("عنوان"), QString(), false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return {};
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->value(QStringLiteral("RecNo"));
}

void TForm_Sal_DefineSaleCenter::AclAddCellarExecute()
{
    if (fRecNo() == 0 || fEditing() || fAccessDenied(QStringLiteral("اضافه"), 3036, 0, true)) return;
    const QVariant cellar = fPickCellar();
    if (!cellar.isValid()) return;
    const int centre = fRecNo();
    if (fInTransaction([&] { pSalAddCentreCellar(centre, cellar); }))
        pReadCellars();
}

void TForm_Sal_DefineSaleCenter::AclEditCellarExecute()
{
    if (!ADO_Cellar->isOpen() || ADO_Cellar->isEmpty() || fEditing()) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), 3037, fRecNo(), true,
                      QStringLiteral("[Sal].[Tbl_DefineSaleCenter]")))
        return;
    // A centre in use keeps its warehouses.
    if (fInUse()) return;
    const QVariant cellar = fPickCellar();
    if (!cellar.isValid()) return;
    const QVariant recNo = ADO_Cellar->value(QStringLiteral("RecNo"));
    if (fInTransaction([&] { pSalChangeCentreCellar(recNo, cellar); }))
        pReadCellars();
}

void TForm_Sal_DefineSaleCenter::AclDeleteCellarExecute()
{
    if (!ADO_Cellar->isOpen() || ADO_Cellar->isEmpty() || fEditing()) return;
    if (fAccessDenied(QStringLiteral("حذف"), 3038, fRecNo(), true,
                      QStringLiteral("[Sal].[Tbl_DefineSaleCenter]")))
        return;
    if (fSalCentreCellarUsed(fRecNo(), ADO_Cellar->value(QStringLiteral("RefCellar")))) {
        pMsgError(QStringLiteral("از انبار و مرکز فروش انتخابی در اسناد فروش استفاده شده است."));
        return;
    }
    if (fMsgDelete() != mrYes) return;
    const QVariant recNo = ADO_Cellar->value(QStringLiteral("RecNo"));
    if (fInTransaction([&] { pSalDeleteCentreCellar(recNo); })) {
        pReadCellars();
        pBalloonStatus(8);
    }
}

void TForm_Sal_DefineSaleCenter::AclBaseInfoExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    Registry::fCallHook(BaseInfoHook, {fRecNo(), ADO_List->value(QStringLiteral("SaleCenterCode")),
                                       ADO_List->value(QStringLiteral("SaleCenterName")), QVariant(),
                                       QVariant(), QVariant::fromValue<QObject *>(this)});
}

void pRegisterSalCentreForms()
{
    Registry::pRegisterFormClass<TForm_Sal_DefineSaleCenter>("TForm_Sal_DefineSaleCenter");
    for (const auto &[name, kind] : {std::pair{"TForm_Sal_DefineDeliverySite", &fSalDeliverySiteKind},
                                     std::pair{"TForm_Sal_DefineSaleMethod", &fSalSaleMethodKind}})
        Registry::pRegisterForm(QLatin1String(name), [kind](QWidget *owner) {
            auto *form = new TForm_Sal_CodeNames(kind(), owner);
            return RegisteredForm{form, form->windowTitle()};
        });
}
