#include "basedata/Unit_Cos_DefineMoeinCostcenterAction.h"
#include "basedata/Unit_Cos_DefineMoeinCostcenterActionData.h"
#include "common/Unit_Cos_Function.h"

#include "basedata/Unit_Acc_DefineTypeMoein.h"
#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Cos_DefineMoeinCostcenterAction::TForm_Cos_DefineMoeinCostcenterAction(QWidget *parent)
    : TForm_Cos_DefineMoeinCostcenterAction(parent, false)
{
}

TForm_Cos_DefineMoeinCostcenterAction::TForm_Cos_DefineMoeinCostcenterAction(QWidget *parent, bool budget)
    : TForm_Cos_StationLines(parent, budget ? 24 : 8, QStringLiteral("Tbl_Cos_CostFactorsBehavior"),
                             QStringLiteral("Id"),
                             {QStringLiteral("OverHeadTime"), QStringLiteral("OverHeadTime1")}),
      vBudget(budget)
{
    setObjectName(QStringLiteral("Form_Cos_DefineMoeinCostcenterAction"));
    pVersioned(QStringLiteral("cos.behaviour"), [this] { return QStringList{QString::number(vRNPeriod)}; });
    if (!budget) pStationList(6);
    setWindowTitle(QStringLiteral("تعيين نوع رفتار عوامل و هزينه"));
    pSetRight(Verb::New, RightSaveBehaviour, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightSaveBehaviour, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteBehaviour, QStringLiteral("حذف"));
    QAction *types = fAddAction("AclDefineTypeMoein", QStringLiteral("تعریف عوامل هزینه"), [this] {
        TForm_Acc_DefineTypeMoein form(this);
        fShowFormModal(form);
    });
    AclCopy = fAddAction("AclCopy", QStringLiteral("کپی اطلاعات"), [this] { pCopy(); });
    AclTransfer = fAddAction("AclTransfer", QStringLiteral("انتقال اطلاعات"), [this] { pTransfer(); });
    QToolBar *top = ToolBar_Station;
    top->addSeparator();
    top->addActions({types, AclCopy, AclTransfer});
    ComboBox_Behaviour = new QComboBox(this);
    ComboBox_Behaviour->setObjectName(QStringLiteral("ComboBox_Behaviour"));
    ComboBox_Behaviour->addItems({QStringLiteral("ثابت"), QStringLiteral("متغير"), QStringLiteral("مختلط")});
    ComboBox_Type = new QComboBox(this);
    ComboBox_Type->setObjectName(QStringLiteral("ComboBox_Type"));
    ComboBox_Type->setToolTip(QStringLiteral("لیست انواع عامل های هزینه"));
    auto *bulk = new QHBoxLayout;
    bulk->addWidget(new QLabel(QStringLiteral("نوع رفتار عامل :"), this));
    bulk->addWidget(ComboBox_Behaviour);
    auto *applyBehaviour = new QToolBar(this);
    applyBehaviour->addAction(
        fAddAction("AclApplyBehaviour", QStringLiteral("اعمال"), [this] { pApplyToLines(false); }));
    applyBehaviour->addAction(fAddAction("AclApplyBehaviourLine", QStringLiteral("ردیف جاری"),
                                         [this] { pSetBehaviour(ComboBox_Behaviour->currentIndex()); }));
    bulk->addWidget(applyBehaviour);
    bulk->addWidget(new QLabel(QStringLiteral("نوع عامل هزينه :"), this));
    bulk->addWidget(ComboBox_Type, 1);
    auto *applyType = new QToolBar(this);
    applyType->addAction(
        fAddAction("AclApplyType", QStringLiteral("اعمال"), [this] { pApplyToLines(true); }));
    bulk->addWidget(applyType);
    fLinesGrid({{QStringLiteral("Row"), QStringLiteral("ردیف")},
                {QStringLiteral("CodeObject"), QStringLiteral("کد معين")},
                {QStringLiteral("NameMoein"), QStringLiteral("سرفصل معين")},
                {QStringLiteral("TypeName"), QStringLiteral("عامل هزینه")},
                {QStringLiteral("NamePortion"), QStringLiteral("مبنای تسهیم")},
                {QStringLiteral("NameObject"), QStringLiteral("نوع رفتار عامل")},
                {QStringLiteral("OverHeadTime"), QStringLiteral("درصد ثابت")},
                {QStringLiteral("OverHeadTime1"), QStringLiteral("درصد متغیر")}});
    // Typed parts of a mixed behaviour are made whole once the line is written.
    connect(&ADO_TempOperation, &DataSet::currentChanged, this, [this] { pCorrectMixed(); });
    pLayOut({}, bulk,
            {fDeleteAllAction(budget ? QStringLiteral("RNStation1") : QStringLiteral("RNStation")),
             fExportAction(QStringLiteral("خروجی اکسل"))});
    addEditControls({ComboBox_Behaviour, ComboBox_Type, applyBehaviour, applyType});
    resize(1000, 600);
}

void TForm_Cos_DefineMoeinCostcenterAction::showEvent(QShowEvent *event)
{
    ComboBox_Type->clear();
    for (const auto &[type, name] : fCosCostFactorTypes())
        ComboBox_Type->addItem(name, type.toInt());
    TForm_Cos_StationLines::showEvent(event);
}

void TForm_Cos_DefineMoeinCostcenterAction::pBeforeSave()
{
    pCorrectMixed();
}

// A line a station allocation uses is refused before the question; the server refuses its delete as well.
bool TForm_Cos_DefineMoeinCostcenterAction::fInUse()
{
    if (!fCosBehaviourInSharing(vRNPeriod, vRNStation,
                                ADO_TempOperation.value(QStringLiteral("RNMoeinType")).toInt(),
                                ADO_TempOperation.value(QStringLiteral("RNPortion")).toInt()))
        return false;
    pMsgError(QStringLiteral("از ردیف انتخابی در اطلاعات تسهیم استفاده شده"));
    return true;
}

void TForm_Cos_DefineMoeinCostcenterAction::pSaveLines()
{
    pCosSaveBehaviour(vRNPeriod, vRNStation, vBudget, fLinesVersion());
}

void TForm_Cos_DefineMoeinCostcenterAction::pAddAccounts(const QList<int> &accounts)
{
    pCosAddBehaviourAccounts(Window, fNextRow(), vRNPeriod, vRNStation, fAccountTable(), accounts);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
}

void TForm_Cos_DefineMoeinCostcenterAction::pSetBehaviour(int index, double fix, double variable)
{
    if (ADO_TempOperation.isEmpty() || index < 0 || index > 2) return;
    if (index == 0) {
        fix = 100;
        variable = 0;
    } else if (index == 1) {
        fix = 0;
        variable = 100;
    } else {
        pCosMixedPercents(fix, variable);
    }
    static const QStringList names = {QStringLiteral("ثابت"), QStringLiteral("متغیر"),
                                      QStringLiteral("مختلط")};
    ADO_TempOperation.edit();
    ADO_TempOperation.setValue(QStringLiteral("TimeWage"), index);
    ADO_TempOperation.setValue(QStringLiteral("NameObject"), names.at(index));
    ADO_TempOperation.setValue(QStringLiteral("OverHeadTime"), fix);
    ADO_TempOperation.setValue(QStringLiteral("OverHeadTime1"), variable);
    ADO_TempOperation.post();
}

void TForm_Cos_DefineMoeinCostcenterAction::pForEachLine(bool unsavedOnly, const std::function<void()> &apply)
{
    const int at = ADO_TempOperation.recNo();
    for (int row = 1; row <= ADO_TempOperation.recordCount(); ++row) {
        ADO_TempOperation.setRecNo(row);
        if (!unsavedOnly || ADO_TempOperation.value(QStringLiteral("RecNo")).toInt() == 0) apply();
    }
    if (at > 0) ADO_TempOperation.setRecNo(at);
}

// The bulk panel: the type goes to every line not saved yet, the behaviour to every line (the budget's: to
// those not saved yet as well, a saved row keeping what it was given).
void TForm_Cos_DefineMoeinCostcenterAction::pApplyToLines(bool type)
{
    if (type)
        pForEachLine(true, [this] { pSetType(ComboBox_Type->currentData().toInt()); });
    else
        pForEachLine(vBudget, [this] { pSetBehaviour(ComboBox_Behaviour->currentIndex()); });
}

void TForm_Cos_DefineMoeinCostcenterAction::pCorrectMixed()
{
    if (vCorrecting || !ADO_TempOperation.isOpen() || ADO_TempOperation.isEmpty()) return;
    vCorrecting = true;
    // The line just left or still current: every mixed line whose parts are not whole.
    for (int row = 1; row <= ADO_TempOperation.recordCount(); ++row) {
        const int at = ADO_TempOperation.recNo();
        ADO_TempOperation.setRecNo(row);
        // Numbers come as exact text: "2.00000000".
        if (!ADO_TempOperation.value(QStringLiteral("TimeWage")).isNull() &&
            ADO_TempOperation.value(QStringLiteral("TimeWage")).toDouble() == 2) {
            double fix = ADO_TempOperation.value(QStringLiteral("OverHeadTime")).toDouble();
            double variable = ADO_TempOperation.value(QStringLiteral("OverHeadTime1")).toDouble();
            if (fix + variable != 100) pSetBehaviour(2, fix, variable);
        }
        ADO_TempOperation.setRecNo(at);
    }
    vCorrecting = false;
}

void TForm_Cos_DefineMoeinCostcenterAction::pSetType(int type)
{
    if (ADO_TempOperation.isEmpty()) return;
    ADO_TempOperation.edit();
    ADO_TempOperation.setValue(QStringLiteral("RNMoeinType"), type);
    ADO_TempOperation.setValue(QStringLiteral("TypeName"),
                               ComboBox_Type->itemText(ComboBox_Type->findData(type)));
    ADO_TempOperation.post();
}

void TForm_Cos_DefineMoeinCostcenterAction::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    if (vRNPeriod == 0 || vRNStation == 0) {
        pMsgError(QStringLiteral("اطلاعات ایستگاه مبدا یا مرکز انتخاب نشده"));
        return;
    }
    QVariantList values{Session.UserCode, Window};
    const QString condition =
        QStringLiteral(" AND Active = 1 AND RecNo NOT IN (SELECT coalesce(RNMoein, 0) FROM "
                       "Tbl_Cos_TempOperation WHERE UserID = ? AND WindowTag = ?)") +
        fAccountCondition(values);
    const QList<QVariantMap> rows = fCosPick(
        this, fAccountTable(), QStringLiteral("ليست حسابهاي کل"), QStringLiteral("CodeMoein"),
        QStringLiteral("کد"), QStringLiteral("NameMoein"), QStringLiteral("عنوان"), condition, values, true);
    QList<int> accounts;
    for (const QVariantMap &row : rows)
        accounts << row.value(QStringLiteral("recno")).toInt();
    try {
        pAddAccounts(accounts);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pUnlock(true);
}

QString TForm_Cos_DefineMoeinCostcenterAction::fAccountTable() const
{
    return vBudget ? QStringLiteral("Tbl_Bud_DefineMoein") : QStringLiteral("Tbl_Acc_DefineMoein");
}

QString TForm_Cos_DefineMoeinCostcenterAction::fAccountCondition(QVariantList &) const
{
    return {};
}

void TForm_Cos_DefineMoeinCostcenterAction::pCopy()
{
    if (ADO_TempOperation.isEmpty()) return;
    vCopyPeriod = vRNPeriod;
    vCopyStation = vRNStation;
    pMsgInfo(QStringLiteral("اطلاعات انتخاب شد"));
}

void TForm_Cos_DefineMoeinCostcenterAction::pTransfer()
{
    if (!vCopyPeriod || !vCopyStation || !vRNPeriod || !vRNStation) {
        pMsgError(QStringLiteral("اطلاعات ایستگاه مبدا یا مرکز انتخاب نشده"));
        return;
    }
    if (vCopyStation == vRNStation) {
        pMsgError(QStringLiteral("ایستگاه و دوره انتخابی مبدا و مقصد با هم یکسان هستند"));
        return;
    }
    if (fCosStationHasBehaviour(vRNPeriod, vRNStation) &&
        fMsgYesNo(QStringLiteral(
            "در ایستگاه انتخاب شده اطلاعات ثبت شده آیا اطلاعات انتخابی جایگزین شوند؟")) != mrYes)
        return;
    if (!fInTransaction([this] { pCosCopyBehaviour(vCopyPeriod, vCopyStation, vRNPeriod, vRNStation); }))
        return;
    pMsgInfo(QStringLiteral("اطلاعات کپی شد!"));
    fReload();
}
